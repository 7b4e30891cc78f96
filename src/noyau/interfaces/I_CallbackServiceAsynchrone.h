#pragma once
// Called back when an asynchronous service call ends.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct ICallbackServiceAsynchrone : IInterface {
  static constexpr TGUID IID = TGUID::De("{76E94CC4-7B56-4BDF-B658-983786818A35}");

protected:
  ~ICallbackServiceAsynchrone() = default;
};
