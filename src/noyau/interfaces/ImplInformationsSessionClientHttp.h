#pragma once
// The text of IInformationsSessionClientHttp, fixed at creation; the user-session layer attaches one to the
// data of each HTTP client session.

#include "noyau/interfaces/I_InformationsSessionClientHttp.h"
#include "noyau/modele/ObjetInterfacable.h"

class TInformationsSessionClientHttp final : public TImplemente<TObjetInterfacable, IInformationsSessionClientHttp> {
  NORVIK_CLASSE(TInformationsSessionClientHttp, TObjetInterfacable);

  explicit TInformationsSessionClientHttp(const String& AInformations)
      : TImplemente(true), FInformations(AInformations) {}

  String GetInformations() override { return FInformations; }

private:
  String FInformations;
};
