#pragma once
// The VCL's timer component: OnTimer every Interval ms while Enabled and an interval is set.

#include "vcl/composants/Component.h"

#include <QTimer>

class TTimer final : public TComponent {
  NORVIK_CLASSE(TTimer, TComponent);

  explicit TTimer(TComponent* AOwner);

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValeur);
  Cardinal GetInterval() const { return FInterval; }
  void SetInterval(Cardinal AValeur);

  TNotifyEvent OnTimer;

private:
  void Mettre();

  QTimer FTimer;
  bool FEnabled = true;
  Cardinal FInterval = 1000;
};
