#include "noyau/threads/AttenteBloquante.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/SuspensionThreads.h"

#include <chrono>

void TAttenteBloquante::Reveiller(TThread*) {
  // Notified under the lock: a sleeper that sees the event may return and release the object, which the
  // unlock is then the last thing to touch.
  const std::lock_guard Verrou(FVerrou);
  FEvenement = true;
  FCondition.notify_one();
}

void TAttenteBloquante::ActiverReveilSurInactiviteLongue() { ++FCompteurActivationsReveilSurInactiviteLongue; }

void TAttenteBloquante::DesactiverReveilSurInactiviteLongue() { --FCompteurActivationsReveilSurInactiviteLongue; }

void TAttenteBloquante::Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) {
  ++FCompteurAttentesEnCours;
  // The counters of the wait are restored on every way out.
  const TALaSortie Restaurer([this, DelaiSauve = FDelaiMaxAvantVerif] {
    --FCompteurAttentesEnCours;
    FDelaiMaxAvantVerif = DelaiSauve;
  });
  if (ADelaiMaxAvantVerif != 0 && (FDelaiMaxAvantVerif == 0 || ADelaiMaxAvantVerif < FDelaiMaxAvantVerif))
    FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
  while (!ACondition->EstAtteinte(false, false)) {
    // A safe point: a developer's stop dialog holds the workers here.
    PointDeSuspension();
    bool LDormir = true;
    bool VerifierInactif = false;
    PreparerAttente(LDormir, VerifierInactif);
    if (VerifierInactif && ACondition->EstAtteinte(false, true)) break;
    if (!LDormir) continue;
    Dormir(DelaiSommeil());
  }
}

Int64 TAttenteBloquante::DelaiSommeil() const {
  Int64 Delai = FDelaiMaxAvantVerif;
  if (FCompteurActivationsReveilSurInactiviteLongue > 0 && (Delai == 0 || Delai > DelaiReveilSurInactiviteLongue))
    Delai = DelaiReveilSurInactiviteLongue;
  return Delai;
}

void TAttenteBloquante::Dormir(Int64 ADelai) {
  std::unique_lock Verrou(FVerrou);
  const auto EvenementPose = [this] { return FEvenement; };
  if (ADelai <= 0)
    FCondition.wait(Verrou, EvenementPose);
  else
    FCondition.wait_for(Verrou, std::chrono::milliseconds(ADelai), EvenementPose);
  FEvenement = false;
}

bool TAttenteBloquante::EstEnAttente() { return FCompteurAttentesEnCours > 0; }

void* TAttenteBloquante::DesactiverFenetres() { return nullptr; }

void TAttenteBloquante::ReactiverFenetres(void*) {}

void TAttenteBloquante::PreparerAttente(bool& ADormir, bool& AVerifierInactif) {
  ADormir = true;
  AVerifierInactif = false;
}
