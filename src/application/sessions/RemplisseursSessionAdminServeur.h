#pragma once
// The who-instantiators and fillers that an administered server kind registers on its session manager, in
// this order: administrative, then anonymous administrator. They decide which rights the console's own
// session on a server carries after login: a logged-in administrator gets the super-administrator rights,
// the anonymous administrator right 8 only. The relay enforces rights itself; these only guide the user.

#include "application/sessions/I_RemplisseurSessionUtilisateur.h"
#include "noyau/modele/ObjetInterfacable.h"

class TInstanciateurQuiAdministratifAS final : public TImplemente<TObjetInterfacable, IInstanciateurQui> {
  NORVIK_CLASSE(TInstanciateurQuiAdministratifAS, TObjetInterfacable);

  TInstanciateurQuiAdministratifAS() : TImplemente(true) {}

  // A client-executable or HTTP session, Indicateur 0, a user that is neither reserved identifier.
  bool Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte, Byte AIndicateur,
               Cardinal AIdentUtilisateur) override;
  TQui* CreerQui(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte, Byte AIndicateur,
                 Cardinal AIdentUtilisateur, Integer AParametreCreation) override;
};

class TRemplisseurSessionAdministratifAS final
    : public TImplemente<TObjetInterfacable, IRemplisseurSessionUtilisateur> {
  NORVIK_CLASSE(TRemplisseurSessionAdministratifAS, TObjetInterfacable);

  TRemplisseurSessionAdministratifAS() : TImplemente(true) {}

  // An administrator who-object of a real user (not 0), option bit 0 clear.
  bool EstConcerne(ISessionUtilisateur* ASession) override;
  bool EstPret(ISessionUtilisateur*) override { return true; }
  // The super-administrator rights under IDroitAdministrationServeur.
  void Remplir(ISessionUtilisateur* ASession) override;
};

class TInstanciateurQuiAdminServeurAnonyme final : public TImplemente<TObjetInterfacable, IInstanciateurQui> {
  NORVIK_CLASSE(TInstanciateurQuiAdminServeurAnonyme, TObjetInterfacable);

  TInstanciateurQuiAdminServeurAnonyme() : TImplemente(true) {}

  // A client-executable or HTTP session, Indicateur 0, the anonymous administrator.
  bool Accepte(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte, Byte AIndicateur,
               Cardinal AIdentUtilisateur) override;
  TQui* CreerQui(TypeGenreSessionUtilisateur AGenre, const TypeIdSession& AIdSession, void* AContexte, Byte AIndicateur,
                 Cardinal AIdentUtilisateur, Integer AParametreCreation) override;
};

class TRemplisseurSessionAdminServeurAnonyme final
    : public TImplemente<TObjetInterfacable, IRemplisseurSessionUtilisateur> {
  NORVIK_CLASSE(TRemplisseurSessionAdminServeurAnonyme, TObjetInterfacable);

  TRemplisseurSessionAdminServeurAnonyme() : TImplemente(true) {}

  // The anonymous administrator's who-object, option bit 0 clear.
  bool EstConcerne(ISessionUtilisateur* ASession) override;
  bool EstPret(ISessionUtilisateur*) override { return true; }
  // Rights value 8 under IDroitAdministrationServeur.
  void Remplir(ISessionUtilisateur* ASession) override;
};
