/*
 * Parks threads on a condition variable while a nesting count is above zero. Constructors raise
 * the count and destructors lower it; the outermost object also records the spared threads and
 * wakes the parked ones. One mutex guards this shared state.
 */
#include "plateforme/SuspensionThreads.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex Verrou;
std::condition_variable Reprise;
Integer Imbrications = 0;
// Read without the lock by every wait of every thread: almost always false.
std::atomic<bool> SuspensionEnCours = false;
Integer Arretes = 0;
const QThread* Suspendeur = nullptr;
const QThread* Afficheur = nullptr;

}  // namespace

TSuspensionThreads::TSuspensionThreads() {
  const std::lock_guard LVerrou(Verrou);
  FActive = Imbrications == 0;
  ++Imbrications;
  if (!FActive) return;
  SuspensionEnCours = true;
  Suspendeur = QThread::currentThread();
  const QCoreApplication* const Application = QCoreApplication::instance();
  Afficheur = Application ? Application->thread() : nullptr;
}

TSuspensionThreads::~TSuspensionThreads() {
  {
    const std::lock_guard LVerrou(Verrou);
    --Imbrications;
    if (!FActive) return;
    Suspendeur = Afficheur = nullptr;
    SuspensionEnCours = false;
  }
  Reprise.notify_all();
}

Integer TSuspensionThreads::Imbrication() {
  const std::lock_guard LVerrou(Verrou);
  return Imbrications;
}

Integer TSuspensionThreads::ThreadsArretes() {
  const std::lock_guard LVerrou(Verrou);
  return Arretes;
}

void PointDeSuspension() {
  // A relaxed read is enough: a stale value costs one more turn or one needless lock, and the
  // count is tested again under the mutex.
  if (!SuspensionEnCours.load(std::memory_order_relaxed)) return;
  const QThread* const Appelant = QThread::currentThread();
  std::unique_lock LVerrou(Verrou);
  const auto Libre = [Appelant] { return Imbrications == 0 || Appelant == Suspendeur || Appelant == Afficheur; };
  if (Libre()) return;
  ++Arretes;
  // The condition is tested again at each wake-up, so a suspension begun meanwhile keeps the
  // thread parked.
  Reprise.wait(LVerrou, Libre);
  --Arretes;
}
