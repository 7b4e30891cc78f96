/*
 * Drives a QTimer from the enabled flag and the interval; every change goes through Mettre, which
 * restarts the full interval or stops.
 */
#include "vcl/systeme/Timer.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    if (OnTimer) OnTimer(this);
  });
  Mettre();
}

void TTimer::SetEnabled(bool AValeur) {
  FEnabled = AValeur;
  Mettre();
}

void TTimer::SetInterval(Cardinal AValeur) {
  FInterval = AValeur;
  Mettre();
}

void TTimer::Mettre() {
  if (FEnabled && FInterval > 0)
    FTimer.start(int(FInterval));
  else
    FTimer.stop();
}
