// The cost of one idle pass with 20 services that have nothing to do, and the latency from a worker's
// wake-up to the main thread running the deferred treatment it asked for.

#include "application/BoucleApplication.h"
#include "application/GestionTraitementDiffere.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QCoreApplication& Application() {
  static int LArgc = 1;
  static char LNom[] = "bench_application";
  static char* LArgv[] = {LNom, nullptr};
  static QCoreApplication LApplication(LArgc, LArgv);
  return LApplication;
}

class TServiceOisif final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceOisif, TServiceNorvikNonReentrant);

  TServiceOisif() : TServiceNorvikNonReentrant(true) {}
  bool Executer() override { return true; }
};

void BM_PasseInactiviteVingtServices(benchmark::State& AEtat) {
  std::vector<IRef<IServiceNorvik>> LServices;
  for (int I = 0; I < 20; ++I) {
    LServices.emplace_back(Creer<TServiceOisif>());
    TServicesApplication::Ajouter(LServices.back().Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik(I % 3), true);
  }
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle));
  for (const IRef<IServiceNorvik>& LService : LServices)
    TServicesApplication::Enlever(LService.Get());
}
BENCHMARK(BM_PasseInactiviteVingtServices);

class TPasserelle final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TPasserelle, TServiceNorvikNonReentrant);

  explicit TPasserelle(std::function<void()> AAction) : TServiceNorvikNonReentrant(true), FAction(std::move(AAction)) {}
  bool Executer() override {
    FAction();
    return true;
  }

private:
  std::function<void()> FAction;
};

// The worker sets a flag and wakes the main thread; an idle service then queues the deferred treatment,
// which runs in the same or the next pass. Measured with the manual time: wake-up to treatment.
void BM_LatenceReveilVersTraitementDiffere(benchmark::State& AEtat) {
  Application();
  TBoucleApplication LApplication;
  IRef<IGestionTraitementDiffere> LGestion = Creer<TGestionTraitementDiffere>([] { return false; });
  std::atomic<bool> LDemande{false};
  std::chrono::steady_clock::time_point LReveil;
  bool LFait = false;
  const IRef<IServiceNorvik> LPasserelle = Creer<TPasserelle>([&] {
    if (LDemande.exchange(false)) LGestion->AjouterCallback([&] { LFait = true; }, false);
  });
  TServicesApplication::Ajouter(LPasserelle.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  for (auto _ : AEtat) {
    LFait = false;
    std::thread LTravailleur([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      LReveil = std::chrono::steady_clock::now();
      LDemande = true;
      TBoucleMessages::ReveillerThreadPrincipal();
    });
    LApplication.Attendre([&](bool, bool) { return LFait; }, 0);
    const auto LFin = std::chrono::steady_clock::now();
    LTravailleur.join();
    AEtat.SetIterationTime(std::chrono::duration<double>(LFin - LReveil).count());
  }
  LGestion->Arreter();
  TServicesApplication::Enlever(LPasserelle.Get());
}
BENCHMARK(BM_LatenceReveilVersTraitementDiffere)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
