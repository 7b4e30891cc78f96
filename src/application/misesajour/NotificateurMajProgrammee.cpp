/*
 * Turns an hour of update into announcements for one subscriber. SetProchaineMaj computes a
 * deadline, and an idle service calls Executer, which compares the time left with two thresholds
 * and announces each nature of delay once per schedule. Cancellation only raises a flag, delivered
 * by the next Executer, so the subscriber hears nothing from inside SetProchaineMaj or AnnulerMaj.
 * MajProgrammee answers the same question on request, without touching the announcement state.
 */
#include "application/misesajour/NotificateurMajProgrammee.h"

#include "noyau/dates/HorlogeApplication.h"

#include <cmath>

namespace {

class TServiceNorvikNotificateurMajProgrammee final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceNorvikNotificateurMajProgrammee, TServiceNorvikNonReentrant);

  explicit TServiceNorvikNotificateurMajProgrammee(TNotificateurMajProgrammee* ANotificateur)
      : TServiceNorvikNonReentrant(true), FNotificateur(ANotificateur) {}

  bool Executer() override {
    FNotificateur->Executer();
    return true;
  }

protected:
  ~TServiceNorvikNotificateurMajProgrammee() override = default;

private:
  // A plain pointer that keeps nothing alive: the notifier's destructor must withdraw this service
  // first.
  TNotificateurMajProgrammee* FNotificateur;
};

}  // namespace

TNotificateurMajProgrammee::TNotificateurMajProgrammee(const IRef<IAbonneClientSvcMaj>& AAbonne)
    : FAbonne(AAbonne), FServiceNorvik(Creer<TServiceNorvikNotificateurMajProgrammee>(this)) {
  TServicesApplication::Ajouter(FServiceNorvik.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
}

TNotificateurMajProgrammee::~TNotificateurMajProgrammee() {
  // Deactivated and removed before the members go, since a later idle run would call Executer on a
  // destroyed object.
  FServiceNorvik->SetActif(false);
  TServicesApplication::Enlever(FServiceNorvik.Get());
}

void TNotificateurMajProgrammee::SetProchaineMaj(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenreApp,
                                                 const TypeVersion& AVersion, Integer AHeureMaj) {
  // Stored before the early return, so repeating the same hour refreshes the version while keeping
  // the deadline and the announcements already made.
  FVersion = AVersion;
  if (AHeureMaj == FHeureMaj) return;
  AnnulerMaj();
  FProduit = AProduit;
  FGenreApp = AGenreApp;
  FHeureMaj = AHeureMaj;
  const TDateTime Maintenant = THorlogeApplication::Now();
  // AHeureMaj counts minutes since midnight: 150 is 02:30. Set at 23:00, that moment has already
  // passed today, so one day is added and the deadline lies 3.5 hours ahead, or 12,600,000 ms.
  TDateTime Echeance = TDateTime(std::floor(Maintenant.Valeur())) + double(AHeureMaj) / 1440.0;
  if (Echeance <= Maintenant) Echeance = Echeance + 1.0;
  FTickcountProchaineMaj = THorlogeApplication::Maintenant() + std::llround((Echeance - Maintenant) * MSecsPerDay);
}

// -1 marks the absence of a schedule. Clearing the flags lets the next schedule announce both
// natures afresh.
void TNotificateurMajProgrammee::AnnulerMaj() {
  FHeureMaj = -1;
  for (bool& Notifie : FNotifieDeMajProgrammee) {
    // A schedule never announced is dropped silently: arming cancels the former one first.
    if (Notifie) FNotifierMajAnnulee = true;
    Notifie = false;
  }
}

// In milliseconds, negative once the deadline has passed.
Int64 TNotificateurMajProgrammee::Restant() const { return FTickcountProchaineMaj - THorlogeApplication::Maintenant(); }

bool TNotificateurMajProgrammee::NatureDe(Int64 ARestant, TypeNatureDelaiAvantMaj& ANature) {
  // Tested first, so a time within both thresholds counts as short. An overdue deadline does too,
  // being negative. When neither threshold is reached, ANature is left untouched.
  if (DelaiCourt >= ARestant) {
    ANature = TypeNatureDelaiAvantMaj::ndmDelaiCourt;
    return true;
  }
  if (DelaiLong >= ARestant) {
    ANature = TypeNatureDelaiAvantMaj::ndmDelaiLong;
    return true;
  }
  return false;
}

void TNotificateurMajProgrammee::Executer() {
  if (FHeureMaj != -1) {
    const Int64 Reste = Restant();
    TypeNatureDelaiAvantMaj Nature;
    // An overdue schedule survives until it is late by RetardAnnulation, then is dropped.
    if (Reste <= -RetardAnnulation) {
      AnnulerMaj();
    } else if (NatureDe(Reste, Nature) && !FNotifieDeMajProgrammee[size_t(Nature)]) {
      FNotifieDeMajProgrammee[size_t(Nature)] = true;
      // A new announcement replaces a pending cancellation. If the new deadline is still too far
      // off to announce, the flag stays and the cancellation goes out below.
      FNotifierMajAnnulee = false;
      // The division drops the fraction: 90,500 ms is announced as 90 seconds.
      FAbonne->SurMajProgrammee(FProduit, FGenreApp, FVersion, Integer(Reste / 1000), Nature);
    }
  }
  if (FNotifierMajAnnulee) {
    // Cleared before the call, so that a cancellation raised during the callback is not lost.
    FNotifierMajAnnulee = false;
    FAbonne->SurMajAnnulee();
  }
}

bool TNotificateurMajProgrammee::MajProgrammee(TypeMajProgrammee& AMaj) {
  AMaj = TypeMajProgrammee();
  if (FHeureMaj == -1) return false;
  const Int64 Reste = Restant();
  // Depends on the time left alone, not on whether Executer has already announced the update.
  if (Reste <= -RetardAnnulation || !NatureDe(Reste, AMaj.NatureDelai)) {
    AMaj.NatureDelai = TypeNatureDelaiAvantMaj::ndmDelaiLong;
    return false;
  }
  AMaj.Produit = FProduit;
  AMaj.GenreApp = FGenreApp;
  AMaj.Version = FVersion;
  AMaj.NbSecondesAvantMaj = Integer(Reste / 1000);
  return true;
}
