#pragma once
// The end of a short wait that lets the deferred treatments take their turn: met once something is queued on
// the deferred-treatment service, once the wait service says the application stops, or 2000 ms after its
// creation (THorlogeApplication); a met condition stays met. Main thread only.

#include "application/GestionTraitementDiffere.h"
#include "noyau/threads/I_Attente.h"

inline constexpr Int64 DelaiAttenteTraitementDiffere = 2000;

class TConditionAttenteTraitementDiffere final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteTraitementDiffere, TObjetInterfacable);

  explicit TConditionAttenteTraitementDiffere(const IRef<IGestionTraitementDiffere>& ATraitementDiffere);

  bool EstAtteinte(bool AArret, bool AInactif) override;

private:
  IRef<IGestionTraitementDiffere> FTraitementDiffere;
  Int64 FEcheance;
  bool FAtteinte = false;
};
