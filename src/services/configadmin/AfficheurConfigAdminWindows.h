#pragma once
// The machine-administration window shown for the console's configuration menu, over the application's main
// form (AfficherConfigAdminWindows.h).

#include "serveurs/servicesnt/I_AfficheurConfigAdminWindows.h"

class TAfficheurConfigAdminWindows final : public TImplemente<TObjetInterfacable, IAfficheurConfigAdminWindows> {
  NORVIK_CLASSE(TAfficheurConfigAdminWindows, TObjetInterfacable);

public:
  TAfficheurConfigAdminWindows() : TImplemente(true) {}

  void AfficherConfigAdminWindows(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions) override;

protected:
  ~TAfficheurConfigAdminWindows() override = default;
};
