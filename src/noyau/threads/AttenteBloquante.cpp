#include "noyau/threads/AttenteBloquante.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/SuspensionThreads.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

TAttenteBloquante::~TAttenteBloquante() {
  if (FReveilDescripteur >= 0) close(FReveilDescripteur);
}

void TAttenteBloquante::Reveiller(TThread*) {
  // Notified under the lock: a sleeper that sees the event may return and release the object, which the
  // unlock is then the last thing to touch.
  const std::lock_guard Verrou(FVerrou);
  FEvenement = true;
  if (FDortSurDescripteur) {
    const std::uint64_t Un = 1;
    [[maybe_unused]] const ssize_t Ecrit = write(FReveilDescripteur, &Un, sizeof Un);
  } else {
    FCondition.notify_one();
  }
}

bool TAttenteBloquante::SurveillerDescripteur(int ADescripteur, int& AAncien) {
  AAncien = FDescripteurSurveille;
  if (ADescripteur >= 0 && FReveilDescripteur < 0) {
    FReveilDescripteur = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (FReveilDescripteur < 0) return false;
  }
  // Only the waiting thread reads it, and it is not asleep now.
  FDescripteurSurveille = ADescripteur;
  return true;
}

void TAttenteBloquante::DemanderArret() {
  FArret = true;
  Reveiller(nullptr);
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
  while (!ACondition->EstAtteinte(FArret.load(), false)) {
    // A safe point: a developer's stop dialog holds the workers here.
    PointDeSuspension();
    bool LDormir = true;
    bool VerifierInactif = false;
    PreparerAttente(LDormir, VerifierInactif);
    if (VerifierInactif && ACondition->EstAtteinte(FArret.load(), true)) break;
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
  if (FDescripteurSurveille >= 0) {
    if (!FEvenement) {
      FDortSurDescripteur = true;
      Verrou.unlock();
      pollfd Descripteurs[2] = {{FReveilDescripteur, POLLIN, 0}, {FDescripteurSurveille, POLLIN, 0}};
      poll(Descripteurs, 2, ADelai <= 0 ? -1 : int(std::min<Int64>(ADelai, INT32_MAX)));
      Verrou.lock();
      FDortSurDescripteur = false;
      // A wake-up written after poll returned is read at the next sleep, which it ends for nothing.
      if ((Descripteurs[0].revents & POLLIN) != 0) {
        std::uint64_t Compte = 0;
        [[maybe_unused]] const ssize_t Lu = read(FReveilDescripteur, &Compte, sizeof Compte);
      }
    }
  } else if (ADelai <= 0) {
    FCondition.wait(Verrou, EvenementPose);
  } else {
    FCondition.wait_for(Verrou, std::chrono::milliseconds(ADelai), EvenementPose);
  }
  FEvenement = false;
}

bool TAttenteBloquante::EstEnAttente() { return FCompteurAttentesEnCours > 0; }

void* TAttenteBloquante::DesactiverFenetres() { return nullptr; }

void TAttenteBloquante::ReactiverFenetres(void*) {}

void TAttenteBloquante::PreparerAttente(bool& ADormir, bool& AVerifierInactif) {
  ADormir = true;
  AVerifierInactif = false;
}
