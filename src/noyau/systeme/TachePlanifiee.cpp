#include "noyau/systeme/TachePlanifiee.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// How far past its due time a task must be to run (about 86 ms).
constexpr double ToleranceEcheance = 0.000001;
constexpr Int64 DelaiParDefaut = 1000;
constexpr Int64 MargeMaximale = 60000;

// The first point of the grid ADepart + k x APeriode after AMoment.
double ProchainPointGrille(double ADepart, double APeriode, double AMoment) {
  return ADepart + std::trunc((AMoment - ADepart) / APeriode + 1) * APeriode;
}

}  // namespace

// Reaches its task without keeping it alive: the task owns the delegate, which the service may still hold
// after the task has gone.
class TTachePlanifiee::TDelegue final : public TImplemente<TObjetInterfacable, ITachePlanifieeMin> {
  NORVIK_CLASSE(TDelegue, TObjetInterfacable);

  explicit TDelegue(TRefFaible<TTachePlanifiee> ATache) : TImplemente(true), FTache(std::move(ATache)) {}

  void ExecuterSiEchue() override {
    if (const IRef<ITachePlanifiee> Tache = FTache.Get()) Tache->ExecuterSiEchue();
  }

private:
  const TRefFaible<TTachePlanifiee> FTache;
};

Int64 IntervalleTimerTachePlanifiee(TDateTime ADateDepart, TDateTime APeriode, TDateTime AProchaineExecution,
                                    TDateTime AMaintenant) {
  Int64 Delai = DelaiParDefaut;
  if (APeriode.Valeur() != 0 && AProchaineExecution.Valeur() != 0) {
    const double LPoint = AMaintenant > ADateDepart
                              ? ProchainPointGrille(ADateDepart.Valeur(), APeriode.Valeur(), AMaintenant.Valeur())
                              : ADateDepart.Valeur();
    Delai = std::llround((LPoint - AMaintenant.Valeur()) * MSecsPerDay);
    if (Delai == 0) Delai = DelaiParDefaut;
  }
  return Delai + std::min(Delai / 100 * 5, MargeMaximale);
}

TTachePlanifiee::TTachePlanifiee(bool AParService, bool ALibererAutomatiquement,
                                 TypeDeclenchementServiceNorvik ADeclenchement)
    : TImplemente(ALibererAutomatiquement), FDeclenchement(ADeclenchement), FParService(AParService) {
  if (FParService) {
    FService = TSingletonDictionnaireExtensions::Get<IServiceTachesPlanifiees>();
    FDelegue = Creer<TDelegue>(FCible.Ref());
    FService->Ajouter(FDelegue.Get(), FDeclenchement);
  } else {
    FTimer = std::make_unique<QTimer>();
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), [this] { SurTimer(); });
  }
}

TTachePlanifiee::~TTachePlanifiee() {
  if (FDelegue) FService->Enlever(FDelegue.Get(), FDeclenchement);
}

void TTachePlanifiee::ExecuterSiEchue() {
  if (!FActif) return;
  FProchaineExecution = std::max(FProchaineExecution, FDateDepart);
  const TDateTime Maintenant = THorlogeApplication::Now();
  if (Maintenant - FProchaineExecution <= ToleranceEcheance) return;
  try {
    ExecuterTache();
  } catch (const Exception& E) {
    SurErreur(E);
  }
  if (FPeriode.Valeur() == 0)
    SetActif(false);
  else
    FProchaineExecution =
        TDateTime(ProchainPointGrille(FProchaineExecution.Valeur(), FPeriode.Valeur(), Maintenant.Valeur()));
}

void TTachePlanifiee::SetDateDepart(TDateTime ADateDepart) {
  FDateDepart = ADateDepart;
  FProchaineExecution = ADateDepart;
}

void TTachePlanifiee::SetActif(bool AActif) {
  FActif = AActif;
  if (FActif)
    ProgrammerTimer();
  else if (FTimer)
    FTimer->stop();
}

void TTachePlanifiee::SetExecutionImmediate(bool AExecutionImmediate) {
  FExecutionImmediate = AExecutionImmediate;
  if (!FExecutionImmediate) return;
  // The start date first: arming the timer needs it, or a fresh task would never run.
  SetDateDepart(THorlogeApplication::Now());
  SetExecutionUnique(true);
}

void TTachePlanifiee::SetExecutionUnique(bool AExecutionUnique) {
  FExecutionUnique = AExecutionUnique;
  if (!FExecutionUnique) return;
  FPeriode = TDateTime(0);
  SetActif(true);
}

Int64 TTachePlanifiee::IntervalleTimer() const { return FTimer && FTimer->isActive() ? FTimer->interval() : 0; }

void TTachePlanifiee::SurErreur(const Exception&) {}

void TTachePlanifiee::ProgrammerTimer() {
  if (FParService || !FActif || FDateDepart.Valeur() <= 0) return;
  const Int64 Intervalle =
      IntervalleTimerTachePlanifiee(FDateDepart, FPeriode, FProchaineExecution, THorlogeApplication::Now());
  // A longer delay than QTimer takes ticks early: the task is not due yet and the timer is armed again.
  FTimer->stop();
  FTimer->setInterval(int(std::min<Int64>(Intervalle, std::numeric_limits<int>::max())));
  FTimer->start();
}

void TTachePlanifiee::SurTimer() {
  ExecuterSiEchue();
  ProgrammerTimer();
}
