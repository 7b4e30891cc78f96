#pragma once
// Called back when an asynchronous service call ends.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct ICallbackServiceAsynchrone : IInterface {
  static constexpr TGUID IID = TGUID::De("{76E94CC4-7B56-4BDF-B658-983786818A35}");

  // The remote-invocation layer can no longer reach the callback: its peer released it (not interrupted) or
  // the connection closed (interrupted, with the reason).
  virtual void SignalerEchecAppel(bool AInterrompu, const String& AMessage) = 0;

protected:
  ~ICallbackServiceAsynchrone() = default;
};
