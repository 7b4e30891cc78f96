/*
 * Passes of the application services drive the scheduled tasks. Each of the two triggers has its
 * own service with its own task list, so a task must be removed under the trigger it was added
 * with. The extension object only forwards to the static methods, so both ways in reach the same
 * lists.
 */
#include "application/TachesPlanifiees.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Exceptions.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

class TServiceTachesPlanifiees final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceTachesPlanifiees, TServiceNorvikNonReentrant);

  TServiceTachesPlanifiees() : TServiceNorvikNonReentrant(true) {}

  // Duplicates are kept: a task added twice is checked twice per pass, and one EnleverTache takes
  // out one entry.
  void AjouterTache(ITachePlanifieeMin* ATache) { FTaches.emplace_back(ATache); }
  void EnleverTache(ITachePlanifieeMin* ATache) {
    const auto Position = std::find(FTaches.begin(), FTaches.end(), ATache);
    if (Position != FTaches.end()) FTaches.erase(Position);
  }

  bool Executer() override {
    // Walking a copy lets a task add or remove tasks, itself included, while it runs. One removed
    // during the pass is still checked in it; one added waits for the next.
    const std::vector<IRef<ITachePlanifieeMin>> Instantane = FTaches;
    for (const IRef<ITachePlanifieeMin>& Tache : Instantane) {
      // Caught per task, so that one failure does not keep the following tasks from being checked.
      try {
        Tache->ExecuterSiEchue();
      } catch (const Exception&) {
      }
    }
    return true;
  }

private:
  std::vector<IRef<ITachePlanifieeMin>> FTaches;
};

// One service per trigger, registered for as long as the singleton lives.
struct TServicesTachesPlanifiees {
  TServicesTachesPlanifiees() {
    for (const auto Declenchement :
         {TypeDeclenchementServiceNorvik::dsiBouclePrincApp, TypeDeclenchementServiceNorvik::dsiIdle}) {
      TServiceTachesPlanifiees* const LService = Creer<TServiceTachesPlanifiees>();
      FServices[int(Declenchement)] = LService;
      TServicesApplication::Ajouter(LService, Declenchement, TypePrioriteServiceNorvik::psiIndifferent, true);
    }
  }
  // TServicesApplication holds references of its own, so dropping FServices alone would leave both
  // services running.
  ~TServicesTachesPlanifiees() {
    for (const IRef<IServiceNorvik>& LService : FServices)
      TServicesApplication::Enlever(LService.Get());
  }
  TServiceTachesPlanifiees& Service(TypeDeclenchementServiceNorvik ADeclenchement) {
    // The downcast relies on the constructor, which stores nothing but TServiceTachesPlanifiees
    // here.
    return *static_cast<TServiceTachesPlanifiees*>(FServices[int(ADeclenchement)].Get());
  }

  std::array<IRef<IServiceNorvik>, 2> FServices;
};

std::unique_ptr<TServicesTachesPlanifiees> GServices;

class TExtensionTachesPlanifiees final : public TImplemente<TObjetInterfacable, IServiceTachesPlanifiees> {
  NORVIK_CLASSE(TExtensionTachesPlanifiees, TObjetInterfacable);

  TExtensionTachesPlanifiees() : TImplemente(true) {}

  void Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) override {
    TSingletonTachesPlanifiees::Ajouter(ATache, ADeclenchement);
  }
  void Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) override {
    TSingletonTachesPlanifiees::Enlever(ATache, ADeclenchement);
  }
};

}  // namespace

void TSingletonTachesPlanifiees::Ajouter(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) {
  if (!GServices) {
    GServices = std::make_unique<TServicesTachesPlanifiees>();
    RecenserFinalisation<TSingletonTachesPlanifiees>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  GServices->Service(ADeclenchement).AjouterTache(ATache);
}

void TSingletonTachesPlanifiees::Enlever(ITachePlanifieeMin* ATache, TypeDeclenchementServiceNorvik ADeclenchement) {
  if (GServices) GServices->Service(ADeclenchement).EnleverTache(ATache);
}

void TSingletonTachesPlanifiees::RecenserExtension() {
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IServiceTachesPlanifiees::IID}, IRef<IServiceTachesPlanifiees>(Creer<TExtensionTachesPlanifiees>()));
}

// May come before or after the finalisation of TServicesApplication: once its lists are gone, the
// Enlever calls made by the destructor just return false.
void TSingletonTachesPlanifiees::Finaliser() { GServices.reset(); }
