/*
 * Gathers the class registrations of the remote-call layer in one function: service descriptions,
 * parameter serialisers, the generic proxy, the annex-data managers and two exceptions. Each call
 * declares one class and passes nothing on to the next.
 */
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"

#include "objets/invocation/ExceptionDeconnexionClient.h"
#include "objets/invocation/GestionDonneesAnnexes.h"
#include "objets/invocation/GestionDonneesAnnexesPreferencesLinguistiques.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "objets/invocation/SerialisateurParametreCallback.h"
#include "objets/invocation/SerialisateurParametreCompose.h"

// A class of this folder that a peer may send as an object needs its own call here, in the
// receiving program as well as in the sending one.
void DeclarerMetaInfosInvocation() {
  TInfoParametreServiceInvocable::DeclarerMetaInfoClasse();
  TInfoMethodeServiceInvocable::DeclarerMetaInfoClasse();
  TInfoServiceInvocable::DeclarerMetaInfoClasse();
  TSerialisateurParametreFlottant::DeclarerMetaInfoClasse();
  TSerialisateurParametreInterface::DeclarerMetaInfoClasse();
  TSerialisateurParametreCallback::DeclarerMetaInfoClasse();
  TSerialisateurParametreObject::DeclarerMetaInfoClasse();
  TSerialisateurParametreRaw::DeclarerMetaInfoClasse();
  TSerialisateurParametreRecord::DeclarerMetaInfoClasse();
  TSerialisateurParametreString::DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauDynamique::DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauOuvert::DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauTailleFixe::DeclarerMetaInfoClasse();
  TSerialisateurParametreTickCountRel::DeclarerMetaInfoClasse();
  TSerialisateurFabriqueProgression::DeclarerMetaInfoClasse();
  TProxyGeneriqueServiceInvocable::DeclarerMetaInfoClasse();
  // The composite reads its managers back with LireObjet, so the class of a manager nested in it,
  // such as the language one below, must be declared as well as the composite itself.
  TGestionDonneesAnnexesComposee::DeclarerMetaInfoClasse();
  TGestionDonneesAnnexesPreferencesLinguistiques::DeclarerMetaInfoClasse();
  EInterruptionAttenteReponse::DeclarerMetaInfoClasse();
  EExceptionDeconnexionClient::DeclarerMetaInfoClasse();
}
