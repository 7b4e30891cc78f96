#pragma once
// The value of IInformationsSessionApi, fixed at creation; what it stands for is the session layer's business.

#include "noyau/interfaces/I_InformationsSessionApi.h"
#include "noyau/modele/ObjetInterfacable.h"

class TInformationsSessionApi final : public TImplemente<TObjetInterfacable, IInformationsSessionApi> {
  NORVIK_CLASSE(TInformationsSessionApi, TObjetInterfacable);

  explicit TInformationsSessionApi(Integer AValeur) : TImplemente(true), FValeur(AValeur) {}

  Integer GetValeur() override { return FValeur; }

private:
  Integer FValeur;
};
