/*
 * Checks that one call to the mail library's declaration function makes classes creatable by name,
 * including those of the libraries beneath it.
 */
#include "messagerie/DeclarationsMetaInfos.h"

#include "support/EnvironnementMetaInfos.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosMessagerie>);

// The library's call declares the lower libraries' classes as well as its own.
TEST(DeclarerMetaInfosMessagerie, DeclareAussiLesBibliothequesInferieures) {
  // The global environment has already made the same declarations, so the registry is finalised
  // first: the names found must come from the call below.
  TSingletonMetaInfo::Finaliser();
  DeclarerMetaInfosMessagerie();
  TSingletonMetaInfo::TVerrou Verrou;
  for (const QString& Nom : {u"TResultatEnvoiCourriersHtml"_s, u"TResultatEnvoiMailServeur"_s,
                             u"TResultatEnvoiCourrier"_s, u"TErreur"_s, u"TChiffreurAESSerialisable"_s})
    EXPECT_TRUE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(Nom))) << Nom.toStdString();
}

}  // namespace
