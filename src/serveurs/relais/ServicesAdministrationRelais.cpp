#include "serveurs/relais/ServicesAdministrationRelais.h"

void DeclarerServicesAdministrationRelais() {
  DeclarerServiceInvocable<IServiceASConnexionServeurSecondaire>();
  DeclarerServiceInvocable<IServiceASAdministrationDistance>();
}
