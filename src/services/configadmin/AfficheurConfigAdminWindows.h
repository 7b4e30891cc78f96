#pragma once
// The machine-administration window shown over the application's main form (AfficherConfigAdminWindows.h), for
// the console's configuration menu and for the service requests of the servers and of the update settings.

#include "serveurs/servicesnt/I_AfficheurConfigAdminWindows.h"
#include "services/configadmin/ContexteConfigAdminWindows.h"

#include <functional>

class TAfficheurConfigAdminWindows final : public TImplemente<TObjetInterfacable, IAfficheurConfigAdminWindows> {
  NORVIK_CLASSE(TAfficheurConfigAdminWindows, TObjetInterfacable);

public:
  // Each window works on what AContexte gives: the machine's unless a test gives its own.
  explicit TAfficheurConfigAdminWindows(
      std::function<TContexteConfigAdminWindows()> AContexte = &TContexteConfigAdminWindows::Machine)
      : TImplemente(true), FContexte(std::move(AContexte)) {}

  void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& AParam) override;

protected:
  ~TAfficheurConfigAdminWindows() override = default;

private:
  const std::function<TContexteConfigAdminWindows()> FContexte;
};
