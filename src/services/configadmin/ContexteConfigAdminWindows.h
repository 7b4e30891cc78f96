#pragma once
// What the Windows-administration page works on: whether the user is the machine's administrator, the
// helper that changes the relays' listening settings, those settings and the backend that reads the
// product's services. The machine's own, or the tests' (a helper run as root with its test configuration,
// a folder of units).

#include "serveurs/confighttp/StockConfigHttp.h"
#include "serveurs/servicesnt/AppelAideAdmin.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

struct TContexteConfigAdminWindows {
  bool Administrateur = false;
  TAppelAideAdmin Aide;
  TStockConfigHttp Stock;
  IRef<IGestionServicesNT> Services;

  // Polkit's verdict, pkexec and the installed helper, the machine folder, systemd.
  static TContexteConfigAdminWindows Machine();
};
