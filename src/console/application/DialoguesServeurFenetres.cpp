/*
 * Passes the server objects' questions and messages to the global dialog functions, reducing a
 * question's answer to true or false.
 */
#include "console/application/DialoguesServeurFenetres.h"

#include "gui/authentification/DlgVerificationMDP.h"
#include "vcl/formes/I_MessageSimple.h"

bool TDialoguesServeurFenetres::DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) {
  // ALogin is also the output, so the starting value is copied first.
  const String Initial = ALogin;
  return ::DemanderLoginMotDePasse({}, {}, Initial, ALogin, AMotDePasse);
}

void TDialoguesServeurFenetres::AfficherErreur(const String& AMessage) { ::AfficherErreur(AMessage, {}); }

void TDialoguesServeurFenetres::AfficherInformation(const String& AMessage, const String& ATitre) {
  AfficherInformationAvecTitre(AMessage, ATitre);
}

bool TDialoguesServeurFenetres::PoserQuestion(const String& AMessage, const String& ATitre) {
  // Any answer other than mrYes counts as no.
  return ::PoserQuestion(AMessage, ATitre) == mrYes;
}
