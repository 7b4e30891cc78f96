/*
 * Creates the registry on first use and returns that same object to the one thread admitted, until
 * Finaliser frees it.
 */
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include <atomic>
#include <thread>
#include <utility>

namespace {

TDictionnaireExtensions* GInstance = nullptr;
// Atomic so that a foreign thread reads it safely before being refused.
std::atomic<std::thread::id> GThreadProprietaire;

}  // namespace

TDictionnaireExtensions* TSingletonDictionnaireExtensions::GetDictionnaireExtensions() {
  const std::thread::id Thread = std::this_thread::get_id();
  std::thread::id Proprietaire;
  // On failure the exchange loads the stored owner into Proprietaire, so the owner's later calls,
  // which also fail the exchange, still pass the second test.
  if (!GThreadProprietaire.compare_exchange_strong(Proprietaire, Thread) && Proprietaire != Thread)
    throw Exception(RS_ExtensionsPlusieursThreads);
  if (!GInstance) {
    GInstance = new TDictionnaireExtensions;
    RecenserFinalisation<TSingletonDictionnaireExtensions>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return GInstance;
}

void TSingletonDictionnaireExtensions::Finaliser() {
  if (GInstance) std::exchange(GInstance, nullptr)->Free();
}
