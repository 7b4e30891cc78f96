/*
 * Checks that declaring the servers' meta-information makes error classes findable by name, and
 * services and notification interfaces by GUID.
 */
#include "serveurs/DeclarationsMetaInfos.h"

#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "support/EnvironnementMetaInfos.h"

#include <gtest/gtest.h>

namespace {

// The initialiser registers the environment before the tests run, and GoogleTest takes ownership
// of the object; the pointer itself is not read.
[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosServeurs>);

// A refusal of a server is rebuilt with its class; the services and notifications are known by GUID.
TEST(DeclarerMetaInfosServeurs, ErreursEtServices) {
  // Finalises before declaring again, so the lookups follow a fresh declaration rather than only
  // the environment's.
  TSingletonMetaInfo::Finaliser();
  DeclarerMetaInfosServeurs();
  {
    // Held for the lookups by name and released at the end of the block, before the services are
    // queried.
    TSingletonMetaInfo::TVerrou Verrou;
    for (const QString& Nom : {u"EErreurArretMiseEnServiceClientsConnectesOrx"_s,
                               u"EErreurMiseEnServiceEmplacementBaseInaproprie"_s, u"EResultat"_s})
      EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(Nom)) << Nom.toStdString();
  }
  for (const TGUID& Guid : {IServiceASConfCommunication::IID, IServiceASConnexionServeurSecondaire::IID,
                            IAbonneGestionServeurAdministre::IID, IAbonneEvenementLoginServeurAdministre::IID})
    EXPECT_TRUE(ServiceInvocable(Guid).Description);
}

}  // namespace
