#include "communication/DeclarationsMetaInfos.h"

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "communication/services/I_ServiceCommunication.h"
#include "securite/DeclarationsMetaInfos.h"

void DeclarerMetaInfosCommunication() {
  DeclarerMetaInfosSecurite();
  DeclarerMetaInfosInterlocuteur();
  DeclarerMetaInfosServicesInterlocuteur();
  DeclarerMetaInfosGestionnaireInterlocuteurs();
  DeclarerMetaInfosServicesCommunication();
}
