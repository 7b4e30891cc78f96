#pragma once
// The console's user session on a server: made current on the server object's session manager once a login
// succeeds, and a log-out sent to the server when the entry is locked. Once a server's user base comes up
// after the console logged in (a relay that joins its data server), the console logs in again with the
// credentials kept, so that its session carries the user base's rights. Main thread.

#include "serveurs/serveur/GestionServeurAdministre.h"

class TGestionCreationSessionUtilisateur final
    : public TImplemente<TObjetInterfacable, IAbonneEvenementLoginServeurAdministre> {
  NORVIK_CLASSE(TGestionCreationSessionUtilisateur, TObjetInterfacable);

  // Subscribes to AServeur's login events until Detacher; AServeur outlives it.
  explicit TGestionCreationSessionUtilisateur(TGestionServeurAdministre* AServeur);

  void SurMemorisationLogin(const TypeLoginOffusque&) override {}
  void SurServeurBaseUtilisateursPret() override;
  void SurReussiteLogin(const TypeLoginOffusque& ALogin, const TypeIdSession& AIdSession,
                        Cardinal AIdentUtilisateur) override;
  void SurDeLogin(bool ASurVerrouillage) override;

  void Detacher();

private:
  TGestionServeurAdministre* FServeur;
};
