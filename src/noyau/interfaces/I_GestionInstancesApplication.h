#pragma once
// Manages the running instances of the application.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGestionInstancesApplication : IInterface {
  static constexpr TGUID IID = TGUID::De("{F8D63F24-72CB-4558-9E87-E9A09D0FEA02}");

protected:
  ~IGestionInstancesApplication() = default;
};
