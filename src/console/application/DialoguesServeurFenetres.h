#pragma once
// The windows through which the server objects ask the administrator: the login dialog and the message
// boxes of the application's stack. Main thread only.

#include "serveurs/dialogues/I_DialoguesServeur.h"

#include "noyau/modele/ObjetInterfacable.h"

class TDialoguesServeurFenetres final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialoguesServeurFenetres, TObjetInterfacable);

  TDialoguesServeurFenetres() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override;
  void AfficherErreur(const String& AMessage) override;
  void AfficherInformation(const String& AMessage, const String& ATitre) override;
  bool PoserQuestion(const String& AMessage, const String& ATitre) override;
};
