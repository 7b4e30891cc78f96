/*
 * Runs the transport's declarations, then adds the services' own deferred-request interface.
 */
#include "communication/services/I_ServiceCommunication.h"

void DeclarerMetaInfosServicesCommunication() {
  DeclarerMetaInfosTransport();
  DeclarerServiceInvocable<IAbonneServiceAvecDemandesDifferees>();
}
