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
  static int Argc = 1;
  static char Nom[] = "bench_application";
  static char* Argv[] = {Nom, nullptr};
  static QCoreApplication LApplication(Argc, Argv);
  return LApplication;
}

class TServiceOisif final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceOisif, TServiceNorvikNonReentrant);

  TServiceOisif() : TServiceNorvikNonReentrant(true) {}
  bool Executer() override { return true; }
};

void BM_PasseInactiviteVingtServices(benchmark::State& AEtat) {
  std::vector<IRef<IServiceNorvik>> Services;
  for (int I = 0; I < 20; ++I) {
    Services.emplace_back(Creer<TServiceOisif>());
    TServicesApplication::Ajouter(Services.back().Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                  TypePrioriteServiceNorvik(I % 3), true);
  }
  for (auto _ : AEtat)
    benchmark::DoNotOptimize(TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle));
  for (const IRef<IServiceNorvik>& Service : Services)
    TServicesApplication::Enlever(Service.Get());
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
  const IRef<IServiceNorvik> Passerelle = Creer<TPasserelle>([&] {
    if (LDemande.exchange(false)) LGestion->AjouterCallback([&] { LFait = true; }, false);
  });
  TServicesApplication::Ajouter(Passerelle.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  for (auto _ : AEtat) {
    LFait = false;
    std::thread Travailleur([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      LReveil = std::chrono::steady_clock::now();
      LDemande = true;
      TBoucleMessages::ReveillerThreadPrincipal();
    });
    LApplication.Attendre([&](bool, bool) { return LFait; }, 0);
    const auto LFin = std::chrono::steady_clock::now();
    Travailleur.join();
    AEtat.SetIterationTime(std::chrono::duration<double>(LFin - LReveil).count());
  }
  LGestion->Arreter();
  TServicesApplication::Enlever(Passerelle.Get());
}
BENCHMARK(BM_LatenceReveilVersTraitementDiffere)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
