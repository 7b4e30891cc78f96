/*
 * Runs Execute on a std::thread and keeps an exception that escapes it for the controlling thread
 * to take once the run has ended.
 */
#include "plateforme/Thread.h"

namespace {

std::atomic<TThread::TReveilThreadPrincipal> ReveilThreadPrincipal{nullptr};

}  // namespace

TThread::TThread() = default;

TThread::~TThread() {
  Terminate();
  WaitFor();
}

void TThread::Start() {
  if (!FThread.joinable() && !FFinished) FThread = std::thread(&TThread::Executer, this);
}

void TThread::WaitFor() {
  // A thread cannot join itself, so a call made from its own code returns at once.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

std::unique_ptr<Exception> TThread::PrendreExceptionFatale() { return std::move(FExceptionFatale); }

void TThread::ReveillerControleur() {
  if (const TReveilThreadPrincipal Gestionnaire = ReveilThreadPrincipal.load()) Gestionnaire(this);
}

void TThread::SetReveilThreadPrincipal(TReveilThreadPrincipal AGestionnaire) { ReveilThreadPrincipal = AGestionnaire; }

void TThread::Executer() {
  try {
    Execute();
  } catch (const Exception& E) {
    FExceptionFatale = E.Cloner();
  } catch (const std::exception& E) {
    FExceptionFatale = std::make_unique<Exception>(String::fromUtf8(E.what()));
  }
  // Set after the exception is stored, so whoever sees Finished can take it; DoTerminate may still
  // be running.
  FFinished = true;
  DoTerminate();
}
