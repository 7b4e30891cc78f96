/*
 * Registers the relay's invocable interfaces, including INotifInfosClients, which
 * IServiceInfosServeur takes as a parameter in SetNotifInfosClients.
 */
#include "serveurs/relais/ServicesAdministrationRelais.h"

void DeclarerServicesAdministrationRelais() {
  DeclarerServiceInvocable<IServiceASConnexionServeurSecondaire>();
  DeclarerServiceInvocable<IServiceASAdministrationDistance>();
  DeclarerServiceInvocable<IServiceASConfigMaj>();
  DeclarerServiceInvocable<IServiceInfosServeur>();
  DeclarerServiceInvocable<INotifInfosClients>();
}
