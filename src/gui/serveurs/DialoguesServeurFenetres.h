#pragma once
// The windows that the administered servers ask for through IDialoguesServeur: the login dialog, the first
// super-administrator's form, the labels dialog and the message boxes. The window level registers one in the extension registry. Main thread only.

#include "serveurs/dialogues/I_DialoguesServeur.h"

#include "noyau/modele/ObjetInterfacable.h"

class TDialoguesServeurFenetres final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialoguesServeurFenetres, TObjetInterfacable);

  TDialoguesServeurFenetres() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override;
  bool SaisirNouvelUtilisateur(const String& ACaption, const String& AExplication,
                               TypeOptionsGenerationMotDePasse AOptions, Integer ATailleMinMotDePasse,
                               IInformationApplication* AInformationApplication, String& ANom, String& APrenom,
                               TypeLoginOffusque& ALogin, TypeMotDePasseOffusque& AMotDePasse) override;
  bool SaisirLibelles(String& ANom, String& ADescriptif) override;
  void AfficherErreur(const String& AMessage) override;
  void AfficherInformation(const String& AMessage, const String& ATitre) override;
  bool PoserQuestion(const String& AMessage, const String& ATitre) override;
};
