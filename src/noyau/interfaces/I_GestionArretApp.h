#pragma once
// Stops the application.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGestionArretApp : IInterface {
  static constexpr TGUID IID = TGUID::De("{1E8FDCDD-E2BF-4A7D-8F96-6420105F3C6B}");

protected:
  ~IGestionArretApp() = default;
};
