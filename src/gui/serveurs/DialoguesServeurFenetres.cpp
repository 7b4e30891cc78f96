/*
 * Passes the servers' dialog requests on to the application's window functions, keeping no state,
 * and turns their answers into what the interface expects.
 */
#include "gui/serveurs/DialoguesServeurFenetres.h"

#include "gui/authentification/DlgVerificationMDP.h"
#include "gui/authentification/FicheCreationNouvelUtilisateur.h"
#include "gui/serveurs/FicheSaisieLibellesServeurAdministre.h"

#include "application/I_MessageSimple.h"

// ALogin goes in as the login to propose. The answers arrive in local strings and are copied only
// on acceptance, so a cancelled dialog leaves both of the caller's values as they were.
bool TDialoguesServeurFenetres::DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) {
  String Login;
  String MotDePasse;
  if (!::DemanderLoginMotDePasse(String(), String(), ALogin, Login, MotDePasse)) return false;
  ALogin = Login;
  AMotDePasse = MotDePasse;
  return true;
}

bool TDialoguesServeurFenetres::SaisirNouvelUtilisateur(const String& ACaption, const String& AExplication,
                                                        TypeOptionsGenerationMotDePasse AOptions,
                                                        Integer ATailleMinMotDePasse,
                                                        IInformationApplication* AInformationApplication, String& ANom,
                                                        String& APrenom, TypeLoginOffusque& ALogin,
                                                        TypeMotDePasseOffusque& AMotDePasse) {
  // The leading :: matters here and in the other methods that share a name with the function they
  // call: without it, the name would find the member itself.
  return ::SaisirNouvelUtilisateur(ACaption, AExplication, AOptions, ATailleMinMotDePasse, AInformationApplication,
                                   ANom, APrenom, ALogin, AMotDePasse);
}

bool TDialoguesServeurFenetres::SaisirLibelles(String& ANom, String& ADescriptif) {
  return SaisirLibellesServeur(ANom, ADescriptif);
}

void TDialoguesServeurFenetres::AfficherErreur(const String& AMessage) { ::AfficherErreur(AMessage, String()); }

void TDialoguesServeurFenetres::AfficherInformation(const String& AMessage, const String& ATitre) {
  AfficherInformationAvecTitre(AMessage, ATitre);
}

bool TDialoguesServeurFenetres::PoserQuestion(const String& AMessage, const String& ATitre) {
  // Only mrYes counts as a yes; another way of closing the question is a no.
  return ::PoserQuestion(AMessage, ATitre) == mrYes;
}
