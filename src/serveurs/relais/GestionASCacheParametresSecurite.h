#pragma once
// The security cache of an administered server, reached through its interlocutor of a role.

#include "serveurs/relais/GestionCacheParametresSecurite.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

// Created without automatic freeing: registered on its server object, which frees it.
class TGestionASCacheParametresSecurite final : public TGestionCacheParametresSecurite {
  NORVIK_CLASSE(TGestionASCacheParametresSecurite, TGestionCacheParametresSecurite);

  TGestionASCacheParametresSecurite(TGestionServeurAdministre* AServeur, Cardinal ARole)
      : TGestionCacheParametresSecurite(false), FServeur(AServeur), FRole(ARole) {}

  // None while the server is locked: its services refuse every call then.
  bool GetInterlocuteurServeur(IRef<IInterlocuteur>& AInterlocuteur) override;
  bool ServeurDeCetteMachine() const override { return FServeur->EstLocal(); }

protected:
  ~TGestionASCacheParametresSecurite() override = default;

private:
  TGestionServeurAdministre* FServeur;
  Cardinal FRole;
};
