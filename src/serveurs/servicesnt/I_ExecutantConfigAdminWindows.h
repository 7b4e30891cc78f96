#pragma once
// Who carries out a machine-administration request for the program: the window of machine administration,
// which sends every change to the administration helper and tells the user how it went. The application
// registers it in the extension registry; the caller learns nothing back.

#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

struct IExecutantConfigAdminWindows : IInterface {
  static constexpr TGUID IID = TGUID::De("{6B0D3E52-8F1A-4C27-9E44-1A7C5B2D90F3}");

  // Returns when the work is over, attached to the application's main form.
  virtual void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande) = 0;

protected:
  ~IExecutantConfigAdminWindows() = default;
};
