/*
 * Runs the main loop and the nested waits on one TBoucleMessages, with services fed in when it
 * falls idle or is about to block. One timer serves all the waits: its interval is worked out
 * again whenever a delay, an activation count or the end of the loop changes it.
 */
#include "application/BoucleApplication.h"

#include "application/ServicesApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Thread.h"

#include <QTimer>

bool TConditionAttenteBouclePrincipale::EstAtteinte(bool, bool AAvantBlocage) {
  // Outside the moment before blocking, the short circuit leaves the services uncalled.
  return AAvantBlocage && !TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiBouclePrincApp);
}

TBoucleApplication::TBoucleApplication() : FTimer(std::make_unique<QTimer>()) {
  FBoucle.SetSurInactivite([](bool& ATermine) {
    // Invoked before the && so that the services run even when ATermine is already false.
    const bool ServicesTermines = TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
    ATermine = ATermine && ServicesTermines;
  });
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  TThread::SetReveilThreadPrincipal([](TThread*) { TBoucleMessages::ReveillerThreadPrincipal(); });
}

TBoucleApplication::~TBoucleApplication() {
  TThread::SetReveilThreadPrincipal(nullptr);
  TServicesApplication::SetBouclePrincipaleDisponible(false);
}

void TBoucleApplication::Derouler() {
  const IRef<IConditionFinDAttente> LConditionPrincipale = Creer<TConditionAttenteBouclePrincipale>();
  const TConditionBoucle Condition = [&](bool ATerminee, bool AAvantBlocage) {
    return LConditionPrincipale->EstAtteinte(ATerminee, AAvantBlocage);
  };
  FBoucle.Executer(Condition);
  // Both flags are true so that the main-loop services get their last pass; the answer no longer
  // matters.
  LConditionPrincipale->EstAtteinte(true, true);
}

void TBoucleApplication::Terminer() {
  FBoucle.Terminer();
  MettreAJourTimer();
}

void TBoucleApplication::Attendre(const TConditionBoucle& ACondition, Int64 ADelaiMaxAvantVerif) {
  const Int64 DelaiSauve = FDelaiMaxAvantVerif;
  // With 500 in force, a nested wait asking for 200 lowers it to 200, while one asking for 0 or
  // 800 leaves 500. The saved value comes back on exit, even through an exception.
  if (ADelaiMaxAvantVerif != 0 && (FDelaiMaxAvantVerif == 0 || ADelaiMaxAvantVerif < FDelaiMaxAvantVerif))
    FDelaiMaxAvantVerif = ADelaiMaxAvantVerif;
  MettreAJourTimer();
  ++FCompteurAttentesEnCours;
  const TALaSortie Restaurer([this, DelaiSauve] {
    --FCompteurAttentesEnCours;
    FDelaiMaxAvantVerif = DelaiSauve;
    MettreAJourTimer();
  });
  // Asked before any message is handled, so a condition already met returns at once.
  while (!ACondition(FBoucle.EstTerminee(), false))
    FBoucle.TraiterMessage(ACondition);
}

void TBoucleApplication::ActiverReveilSurInactiviteLongue() {
  // Activations are counted: only the first and the matching last one touch the timer.
  if (++FCompteurActivationsReveilSurInactiviteLongue == 1) MettreAJourTimer();
}

void TBoucleApplication::DesactiverReveilSurInactiviteLongue() {
  if (--FCompteurActivationsReveilSurInactiviteLongue == 0) MettreAJourTimer();
}

Int64 TBoucleApplication::IntervalleTimer() const {
  if (FBoucle.EstTerminee()) return 0;
  if (FCompteurActivationsReveilSurInactiviteLongue == 0) return FDelaiMaxAvantVerif;
  // With both delays in play the shorter wins; a delay of 0 means none, so it must not count as
  // the shorter.
  return FDelaiMaxAvantVerif != 0 && FDelaiMaxAvantVerif <= DelaiReveilSurInactiviteLongue
             ? FDelaiMaxAvantVerif
             : DelaiReveilSurInactiviteLongue;
}

// Its ticks do nothing: they only bring the loop back so that the conditions are asked again.
void TBoucleApplication::MettreAJourTimer() {
  const Int64 Intervalle = IntervalleTimer();
  // A running timer with the right interval is left alone, because start() would begin its
  // countdown again and put off the next check.
  if (Intervalle == 0) {
    FTimer->stop();
  } else if (!FTimer->isActive() || FTimer->interval() != Intervalle) {
    FTimer->start(int(Intervalle));
  }
}
