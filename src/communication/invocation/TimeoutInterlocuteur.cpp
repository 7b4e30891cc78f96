/*
 * Turns the maximum duration into an absolute deadline when activated, and interrupts the
 * exchanges at the first check made after it.
 */
#include "communication/invocation/TimeoutInterlocuteur.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"

#include <limits>

namespace {

constexpr Int64 CSansEcheance = std::numeric_limits<Int64>::max();

}  // namespace

TTimeoutInterlocuteur::TTimeoutInterlocuteur()
    : FDureeMax(OptionsLibrairies().Interlocuteur.DelaiAttenteMax), FEcheance(CSansEcheance) {}

void TTimeoutInterlocuteur::Activer() {
  TGestionAttenteMaxInterlocuteur::Activer();
  // A zero or negative duration gives the sentinel, for which the check does not even read the
  // clock.
  FEcheance = FDureeMax > 0 ? THorlogeApplication::Maintenant() + FDureeMax : CSansEcheance;
}

void TTimeoutInterlocuteur::VerifierEchanges() {
  if (FEcheance != CSansEcheance && THorlogeApplication::Maintenant() > FEcheance)
    InterrompreEchanges(RS_DureeMaxDepassee);
}
