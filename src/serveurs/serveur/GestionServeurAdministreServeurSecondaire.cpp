/*
 * Once built, the server gives its console sessions their who-objects and fillers, then creates a
 * session creator tied to itself until destruction.
 */
#include "serveurs/serveur/GestionServeurAdministreServeurSecondaire.h"

#include "application/sessions/RemplisseursSessionAdminServeur.h"

TGestionServeurAdministreServeurSecondaire::~TGestionServeurAdministreServeurSecondaire() {
  // Null if construction failed before AfterConstruction created it; detached because another
  // reference could keep it alive after this server.
  if (FCreationSession) FCreationSession->Detacher();
}

void TGestionServeurAdministreServeurSecondaire::AfterConstruction() {
  TGestionServeurAdministreSignale::AfterConstruction();
  // Virtual: called here, not from a constructor, so a derived class's override runs.
  DeclarerRemplisseursSession();
  FCreationSession = Creer<TGestionCreationSessionUtilisateur>(this);
}

void TGestionServeurAdministreServeurSecondaire::DeclarerRemplisseursSession() {
  const IRef<IGestionSessionsUtilisateurs> Sessions = GetGestionSessions();
  Sessions->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdministratifAS>());
  Sessions->AjouterRemplisseur(Creer<TRemplisseurSessionAdministratifAS>());
  Sessions->AjouterInstanciateurQui(Creer<TInstanciateurQuiAdminServeurAnonyme>());
  Sessions->AjouterRemplisseur(Creer<TRemplisseurSessionAdminServeurAnonyme>());
}
