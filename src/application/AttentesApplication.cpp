/*
 * Gives the main thread two ways to wait. One passes the condition to the application's nested
 * loop; the other serves the idle services between checks of a blocking wait and installs itself
 * as the target of TThread's wake-up hook.
 */
#include "application/AttentesApplication.h"

#include "application/ServicesApplication.h"
#include "plateforme/Thread.h"

#include <atomic>

namespace {

// The hook is a plain function without an object, so it finds the live wait here; atomic because
// other threads read it.
std::atomic<TAttenteApplicationConsole*> GAttenteConsole{nullptr};

void ReveillerAttenteConsole(TThread* AThread) {
  if (TAttenteApplicationConsole* const Attente = GAttenteConsole.load()) Attente->Reveiller(AThread);
}

}  // namespace

void TAttenteApplicationVcl::Reveiller(TThread*) { TBoucleMessages::ReveillerThreadPrincipal(); }

void TAttenteApplicationVcl::Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) {
  // Holds the condition for the whole wait, since the lambda uses it at each check.
  const IRef<IConditionFinDAttente> LCondition = ACondition;
  FApplication.Attendre(
      [&](bool ATerminee, bool AAvantBlocage) { return LCondition->EstAtteinte(ATerminee, AAvantBlocage); },
      ADelaiMaxAvantVerif);
}

TAttenteApplicationConsole::TAttenteApplicationConsole() {
  // Set before the hook is installed, and cleared after the hook is removed.
  GAttenteConsole = this;
  TThread::SetReveilThreadPrincipal(&ReveillerAttenteConsole);
}

TAttenteApplicationConsole::~TAttenteApplicationConsole() {
  TServicesApplication::Arreter(TypeDeclenchementServiceNorvik::dsiIdle);
  TThread::SetReveilThreadPrincipal(nullptr);
  GAttenteConsole = nullptr;
}

void TAttenteApplicationConsole::PreparerAttente(bool& ADormir, bool& AVerifierInactif) {
  // While work remains this is false, so the wait neither sleeps nor checks as idle.
  const bool Termine = TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  ADormir = Termine;
  AVerifierInactif = Termine;
}
