/*
 * Registers the relay's client/server security interface as a service that can be invoked.
 */
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"

void DeclarerServiceSecuriteServeurTCP() { DeclarerServiceInvocable<IServiceSecuriteServeurTCP>(); }
