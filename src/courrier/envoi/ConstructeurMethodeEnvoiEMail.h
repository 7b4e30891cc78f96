#pragma once
// Base of the constructors of sending methods, which their manager keeps for its lifetime.

#include "courrier/envoi/I_ConstructeurMethodeEnvoiEMail.h"
#include "noyau/modele/ObjetInterfacable.h"

class TConstructeurMethodeEnvoiEMail : public TImplemente<TObjetInterfacable, IConstructeurMethodeEnvoiEMail> {
  NORVIK_CLASSE(TConstructeurMethodeEnvoiEMail, TObjetInterfacable);

  // Freed with its last reference.
  TConstructeurMethodeEnvoiEMail() : TImplemente(true) {}

protected:
  ~TConstructeurMethodeEnvoiEMail() override = default;
};
