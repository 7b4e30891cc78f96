#pragma once
// Base of the right objects that sessions carry; freed at their last release.

#include "noyau/modele/ObjetInterfacable.h"

class TDroit : public TObjetInterfacable {
  NORVIK_CLASSE(TDroit, TObjetInterfacable);

protected:
  TDroit() : TObjetInterfacable(true) {}
  ~TDroit() override = default;
};
