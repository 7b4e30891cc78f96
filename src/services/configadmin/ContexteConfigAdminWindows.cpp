#include "services/configadmin/ContexteConfigAdminWindows.h"

#include "serveurs/servicesnt/GestionServicesNTSystemd.h"

TContexteConfigAdminWindows TContexteConfigAdminWindows::Machine() {
  return {AdministrateurMachine(), TAppelAideAdmin(), TStockConfigHttp(),
          IRef<IGestionServicesNT>(Creer<TGestionServicesNTSystemd>(u"/etc/systemd/system"_s))};
}
