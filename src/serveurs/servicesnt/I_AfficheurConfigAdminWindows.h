#pragma once
// Who shows the machine-administration window in this process: the program that has the window registers it
// in the extension registry; the configuration menu offers the window only then, and the service requests go
// through it (ExecuterDemandeConfigAdminWindows). Main thread only.

#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

struct IAfficheurConfigAdminWindows : IInterface {
  static constexpr TGUID IID = TGUID::De("{673B22A5-447B-4863-817B-AE761F8922CC}");

  // Over the application's main form; returns once the window is closed.
  virtual void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& AParam) = 0;

protected:
  ~IAfficheurConfigAdminWindows() = default;
};
