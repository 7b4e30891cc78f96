/*
 * Runs the declaration functions of the communication library and of the server modules through a
 * single entry point. It keeps no state of its own, so a second call runs every declaration again.
 */
#include "serveurs/DeclarationsMetaInfos.h"

#include "communication/DeclarationsMetaInfos.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/erreurs/ErreursMiseEnService.h"
#include "serveurs/misesajour/ClientBasNiveauSvcMaj.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"
#include "serveurs/relais/services/ServiceFournisseurJournalEvenements.h"
#include "serveurs/relais/services/ServiceSecuriteServeurTCP.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

void DeclarerMetaInfosServeurs() {
  // Communication is declared ahead of everything specific to servers; new server declarations go
  // below it.
  DeclarerMetaInfosCommunication();
  DeclarerMetaInfosServeurAdministre();
  DeclarerMetaInfosGestionServeursAdministres();
  DeclarerMetaInfosErreursMiseEnService();
  DeclarerServicesAdministrationRelais();
  DeclarerServiceSecuriteServeurTCP();
  DeclarerServiceFournisseurJournalEvenements();
  // The update service's interfaces, and the subscriber that its client publishes.
  DeclarerServicesClientSvcMaj();
}
