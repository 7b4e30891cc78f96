#pragma once
// Rights of server administration fixed at creation: bits 0 to 4 of the value, higher bits ignored. Freed
// at the last release.

#include "noyau/types/IDroitAdministrationServeur.h"
#include "noyau/modele/ObjetInterfacable.h"

class TDroitAdministrationServeur : public TImplemente<TObjetInterfacable, IDroitAdministrationServeur> {
  NORVIK_CLASSE(TDroitAdministrationServeur, TObjetInterfacable);

  explicit TDroitAdministrationServeur(Integer ADroits);

  bool GetDroit0() const override { return Bit(0); }
  bool GetDroit1() const override { return Bit(1); }
  bool GetDroit2() const override { return Bit(2); }
  bool GetDroit3() const override { return Bit(3); }
  bool GetDroit4() const override { return Bit(4); }

protected:
  ~TDroitAdministrationServeur() override = default;

private:
  bool Bit(int ANumero) const { return (FDroits >> ANumero) & 1u; }

  Cardinal FDroits;
};

// Rights 0 to 3; not right 4.
class TDroitAdministrationServeurSuperAdministrateur final : public TDroitAdministrationServeur {
  NORVIK_CLASSE(TDroitAdministrationServeurSuperAdministrateur, TDroitAdministrationServeur);

  TDroitAdministrationServeurSuperAdministrateur();

private:
  ~TDroitAdministrationServeurSuperAdministrateur() override = default;
};
