/*
 * Checks that one call to DeclarerMetaInfosSecurite makes classes findable by name with a usable
 * instantiator; a global test environment is also registered with that same function.
 */
#include "securite/DeclarationsMetaInfos.h"

#include "support/EnvironnementMetaInfos.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosSecurite>);

// The library's call declares the objets library's classes as well as its own.
TEST(DeclarerMetaInfosSecurite, DeclareAussiLaBibliothequeObjets) {
  // Clearing the registry first makes the result depend on the call below, not on what the global
  // environment declared.
  TSingletonMetaInfo::Finaliser();
  DeclarerMetaInfosSecurite();
  TSingletonMetaInfo::TVerrou Verrou;
  for (const QString& Nom : {u"TChiffreurAESSerialisable"_s, u"EResultat"_s, u"TInfoServiceInvocable"_s,
                             u"TParametresDelegationOidc"_s, u"TDelegationWsFedAS"_s})
    EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(Nom))) << Nom.toStdString();
}

}  // namespace
