/*
 * Runs the handler from a restartable single-shot timer, or early on request.
 */
#include "fenetres/fenetres/RedimensionnementDiffere.h"

TRedimensionnementDiffere::TRedimensionnementDiffere(std::function<void()> AGestionnaire)
    : FGestionnaire(std::move(AGestionnaire)) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(1);
  QObject::connect(&FTimer, &QTimer::timeout, [this] { FGestionnaire(); });
}

void TRedimensionnementDiffere::Precipiter() {
  if (!FTimer.isActive()) return;
  // Stopped first, so that the timeout cannot run the handler again for the same change; a change
  // signalled by the handler itself starts a new wait.
  FTimer.stop();
  FGestionnaire();
}
