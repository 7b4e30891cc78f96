/*
 * Checks that the communication declarations make services findable by GUID and exceptions by
 * class name; a global test environment is given the declaring function, so the test itself only
 * does lookups.
 */
#include "communication/DeclarationsMetaInfos.h"

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/interlocuteur/ServicesInterlocuteur.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "support/EnvironnementMetaInfos.h"

#include <gtest/gtest.h>

namespace {

// Registered during static initialisation, hence before the tests run; googletest takes ownership
// of the object.
[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosCommunication>);

// The exceptions of the interlocutors are re-created from their names, the services are declared.
TEST(DeclarerMetaInfosCommunication, DeclareLesExceptionsEtLesServicesDesInterlocuteurs) {
  for (const TGUID& Guid :
       {IAbonneInterlocuteur::IID, IServiceGestionProxies::IID, IServiceVerificationContraintesApplicatives::IID,
        IAbonneDeconnexions::IID, IAbonneGestionRetablissementConnexion_::IID})
    EXPECT_TRUE(TrouverServiceInvocable(Guid)) << GUIDToString(Guid).toStdString();
  // Held until the end of the test, so it covers each lookup by name below.
  TSingletonMetaInfo::TVerrou Verrou;
  for (const QString& Nom : {u"ERoutageImpossible"_s, u"ERoutageImpossibleSilencieux"_s,
                             u"EExceptionDeconnexionClient"_s, u"EInterruptionAttenteReponse"_s})
    EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(Nom))) << Nom.toStdString();
}

}  // namespace
