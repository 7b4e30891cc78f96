#include "ApplicationConsoleRelaisKiv.h"

#include "assistance/actions/FournisseursActionsAssistance.h"
#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"

void TApplicationConsoleRelaisKiv::Initialiser() {
  // Before the set of servers, whose proxies need the mail services' descriptions.
  DeclarerMetaInfosMessagerie();
  TApplicationAdminRelaisKiv::Initialiser();
  TGestionProfilsMessagerieServeur::Declarer();
  // The support-mail wizard is not offered yet: the banners' providers leave out the mail to support.
  TFabriqueFournisseursAssistance::Declarer({});
}

void TApplicationConsoleRelaisKiv::Finaliser() {
  TFabriqueFournisseursAssistance::Retirer();
  TGestionProfilsMessagerieServeur::Retirer();
  TApplicationAdminRelaisKiv::Finaliser();
}
