/*
 * Assembles the real machine's context; the values follow the declaration order of the structure's
 * fields, which the braces rely on.
 */
#include "services/configadmin/ContexteConfigAdminWindows.h"

#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "serveurs/servicesnt/GestionServicesNTSystemd.h"

TContexteConfigAdminWindows TContexteConfigAdminWindows::Machine() {
  TAppelAideAdmin Aide;
  Aide.SetFabriqueProgression(CreerFabriqueMerePatience(false));
  return {AdministrateurMachine(), std::move(Aide), TStockConfigHttp(),
          IRef<IGestionServicesNT>(Creer<TGestionServicesNTSystemd>(u"/etc/systemd/system"_s))};
}
