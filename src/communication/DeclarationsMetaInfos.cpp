/*
 * Runs the declaration functions of the security library and then those of the communication
 * modules in one fixed sequence, so that a program that communicates has a single call to make at
 * start-up.
 */
#include "communication/DeclarationsMetaInfos.h"

#include "application/sessions/NotifieursSession.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "communication/services/I_ServiceCommunication.h"
#include "communication/sessions/GestionDonneesAnnexesSession.h"
#include "securite/DeclarationsMetaInfos.h"

void DeclarerMetaInfosCommunication() {
  DeclarerMetaInfosSecurite();
  DeclarerMetaInfosInterlocuteur();
  DeclarerMetaInfosServicesInterlocuteur();
  DeclarerMetaInfosGestionnaireInterlocuteurs();
  DeclarerMetaInfosServicesCommunication();
  DeclarerMetaInfosNotifieursSession();
  DeclarerMetaInfosGestionDonneesAnnexesSession();
}
