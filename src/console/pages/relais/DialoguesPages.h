#pragma once
// The boxes the relay's pages show, through the windows that the console registers for its servers: without
// them nothing is shown and a question answers no.

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"

inline void AfficherErreurPage(const String& AMessage) {
  if (const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true))
    Dialogues->AfficherErreur(AMessage);
}

inline bool PoserQuestionPage(const String& AMessage) {
  const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true);
  return Dialogues && Dialogues->PoserQuestion(AMessage, String());
}
