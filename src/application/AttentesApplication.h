#pragma once
// The application's wait services. TAttenteApplicationVcl, on the main thread of the GUI variants: a
// nested message loop (TBoucleApplication::Attendre), woken from other threads through the event
// dispatcher. TAttenteApplicationConsole, for the console variants: the blocking wait, serving the idle
// services between two checks, and the process-wide main-thread wake-up while it lives.
// Both are created with new and held through IRef; their count is atomic, since the workers they control
// hold them from their own threads.

#include "application/BoucleApplication.h"
#include "noyau/threads/AttenteBloquante.h"

class TAttenteApplicationVcl final : public TCompteAtomique<IAttente, IReveilThread> {
public:
  explicit TAttenteApplicationVcl(TBoucleApplication& AApplication) : FApplication(AApplication) {}

  // Any thread: wakes the main thread's loop.
  void Reveiller(TThread* AThread) override;
  void ActiverReveilSurInactiviteLongue() override { FApplication.ActiverReveilSurInactiviteLongue(); }
  void DesactiverReveilSurInactiviteLongue() override { FApplication.DesactiverReveilSurInactiviteLongue(); }
  void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) override;
  bool EstEnAttente() override { return FApplication.EstEnAttente(); }
  // No window layer in this library: nothing to disable.
  void* DesactiverFenetres() override { return nullptr; }
  void ReactiverFenetres(void*) override {}

private:
  ~TAttenteApplicationVcl() override = default;

  TBoucleApplication& FApplication;
};

class TAttenteApplicationConsole final : public TAttenteBloquante {
public:
  // Becomes the process-wide main-thread wake-up.
  TAttenteApplicationConsole();

protected:
  // Stops the idle services and gives the main-thread wake-up back.
  ~TAttenteApplicationConsole() override;
  // Runs the idle services; their all-done answer decides both: sleep, and check the condition as idle.
  void PreparerAttente(bool& ADormir, bool& AVerifierInactif) override;
};
