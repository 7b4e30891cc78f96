/*
 * Wraps one strategy value, received at construction and not changed afterwards, behind the
 * calculator interface, so that each call to GetStrategie gives the same answer without consulting
 * anything else.
 */
#pragma once
// An application's fixed way of sending support requests.

#include "application/assistance/I_CalculateurStrategieApplicativeMethodeEnvoiCA.h"
#include "noyau/modele/ObjetInterfacable.h"

class TCalculateurStrategieApplicativeMethodeEnvoiCAStatique final
    : public TImplemente<TObjetInterfacable, ICalculateurStrategieApplicativeMethodeEnvoiCA> {
  NORVIK_CLASSE(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique, TObjetInterfacable);

  explicit TCalculateurStrategieApplicativeMethodeEnvoiCAStatique(TypeStrategieMethodeEnvoiCA AStrategie)
      : TImplemente(true), FStrategie(AStrategie) {}

  TypeStrategieMethodeEnvoiCA GetStrategie() override { return FStrategie; }

protected:
  // Protected, so code outside the class can neither delete an instance directly nor place one on
  // the stack.
  ~TCalculateurStrategieApplicativeMethodeEnvoiCAStatique() override = default;

private:
  TypeStrategieMethodeEnvoiCA FStrategie;
};
