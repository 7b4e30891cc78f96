#pragma once
// The console's carrier of machine-administration requests: each request goes to the administration helper
// (through pkexec, so polkit decides and may ask for a password); a refusal or a failure is shown with the
// helper's own words, since the caller learns nothing back.

#include "serveurs/servicesnt/AppelAideAdmin.h"
#include "serveurs/servicesnt/I_ExecutantConfigAdminWindows.h"

class TExecutantConfigAdminAide final : public TImplemente<TObjetInterfacable, IExecutantConfigAdminWindows> {
  NORVIK_CLASSE(TExecutantConfigAdminAide, TObjetInterfacable);

public:
  // The calls wait behind a wait window.
  explicit TExecutantConfigAdminAide(TAppelAideAdmin AAide = {});

  void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande) override;

protected:
  ~TExecutantConfigAdminAide() override = default;

private:
  TAppelAideAdmin FAide;
};
