/*
 * Latches the end of a wait on the first of three events: stop, queued work or deadline.
 */
#include "application/ConditionAttenteTraitementDiffere.h"

#include "noyau/dates/HorlogeApplication.h"

TConditionAttenteTraitementDiffere::TConditionAttenteTraitementDiffere(
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere)
    : TImplemente(true),
      FTraitementDiffere(ATraitementDiffere),
      FEcheance(THorlogeApplication::Maintenant() + DelaiAttenteTraitementDiffere) {}

bool TConditionAttenteTraitementDiffere::EstAtteinte(bool AArret, bool) {
  // Once met, neither the service nor the clock is consulted again; a null service leaves stop and
  // deadline.
  if (!FAtteinte)
    FAtteinte = AArret || (FTraitementDiffere && FTraitementDiffere->ContientTraitements()) ||
                THorlogeApplication::Maintenant() >= FEcheance;
  return FAtteinte;
}
