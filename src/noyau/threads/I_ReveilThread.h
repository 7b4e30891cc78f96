#pragma once
// Wakes the thread that waits on this object; called from the worker threads that it controls.

#include "plateforme/Interface.h"

class TThread;

struct IReveilThread : IInterface {
  static constexpr TGUID IID = TGUID::De("{7A54F219-AD74-47D7-8DFD-568CED38C47A}");

  // AThread is the thread that asks; implementations may ignore it. Safe from any thread.
  virtual void Reveiller(TThread* AThread) = 0;
  // Adds one to, and removes one from, the count of requests for periodic wake-ups.
  virtual void ActiverReveilSurInactiviteLongue() = 0;
  virtual void DesactiverReveilSurInactiviteLongue() = 0;

protected:
  ~IReveilThread() = default;
};
