#pragma once
// The application's main loop: the idle step serves the idle services, and the main-loop services run
// only once those are done, from the main-loop condition asked just before blocking; the loop blocks
// only when both report done. Also the wait of the main thread: a nested loop with its own end condition,
// re-checked at least every re-check delay by a timer. Main thread only, except ReveillerThreadPrincipal.

#include "application/BoucleMessages.h"
#include "noyau/threads/I_Attente.h"

#include <memory>

class QTimer;

// Before blocking, true (do not block) while a main-loop service has work; false otherwise.
class TConditionAttenteBouclePrincipale final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteBouclePrincipale, TObjetInterfacable);

  TConditionAttenteBouclePrincipale() : TImplemente(true) {}
  bool EstAtteinte(bool ATerminee, bool AAvantBlocage) override;
};

class TBoucleApplication final {
public:
  // Needs the QCoreApplication; makes the main-loop trigger available.
  TBoucleApplication();
  ~TBoucleApplication();
  TBoucleApplication(const TBoucleApplication&) = delete;
  TBoucleApplication& operator=(const TBoucleApplication&) = delete;

  TBoucleMessages& Boucle() { return FBoucle; }

  // Runs the main loop until Terminer, then the last pass of the main-loop services. Stopping the
  // services is the application's (TApplicationNorvikVcl), around the release of its main window.
  void Derouler();
  // The loops come back, every wait ends, the timer stops.
  void Terminer();
  bool EstTerminee() const { return FBoucle.EstTerminee(); }

  // Returns when ACondition is met, asked with the terminating flag (so a stopping application ends every
  // wait: the caller then raises the silent abort). ADelaiMaxAvantVerif (ms, 0 = none) is the longest delay
  // between two checks; nested waits keep the smallest.
  void Attendre(const TConditionBoucle& ACondition, Int64 ADelaiMaxAvantVerif);
  bool EstEnAttente() const { return FCompteurAttentesEnCours > 0; }
  void ActiverReveilSurInactiviteLongue();
  void DesactiverReveilSurInactiviteLongue();
  // The timer's interval; 0 when off.
  Int64 IntervalleTimer() const;

private:
  void MettreAJourTimer();

  TBoucleMessages FBoucle;
  std::unique_ptr<QTimer> FTimer;
  Integer FCompteurAttentesEnCours = 0;
  Integer FCompteurActivationsReveilSurInactiviteLongue = 0;
  Int64 FDelaiMaxAvantVerif = 0;
};
