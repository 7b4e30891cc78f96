#include "ApplicationConsoleRelaisKiv.h"

#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"

void TApplicationConsoleRelaisKiv::Initialiser() {
  // Before the set of servers, whose proxies need the mail services' descriptions.
  DeclarerMetaInfosMessagerie();
  TApplicationAdminRelaisKiv::Initialiser();
  TGestionProfilsMessagerieServeur::Declarer();
}

void TApplicationConsoleRelaisKiv::Finaliser() {
  TGestionProfilsMessagerieServeur::Retirer();
  TApplicationAdminRelaisKiv::Finaliser();
}
