/*
 * Checks that the declarations of the object units can be run again, both after the registry was
 * emptied and on top of themselves. The test looks up a sample of interfaces and classes by name,
 * keeps what it finds, declares everything once more and expects the very same objects.
 */
#include "objets/DeclarationsMetaInfos.h"

#include "support/EnvironnementMetaInfos.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Registered during static initialisation, before the tests run; the framework owns the
// environment and deletes it.
[[maybe_unused]] testing::Environment* const GMetaInfos =
    testing::AddGlobalTestEnvironment(new TEnvironnementMetaInfos<&DeclarerMetaInfosObjets>);

// After the registry was finalised, one call declares every unit again: interfaces known by name, classes
// re-creatable. A repeat neither duplicates a name (it would no longer be found) nor replaces a factory.
TEST(DeclarerMetaInfosObjets, DeclareChaqueUniteEtTolereLaRepetition) {
  TSingletonMetaInfo::Finaliser();
  DeclarerMetaInfosObjets();
  const QString CInterfaces[] = {u"IFSTout"_s, u"IFSSerialisationGeneriqueV1SousParametre"_s,
                                 u"IInstanciateurObjetSerialisable"_s, u"IFSSerialisableXml"_s};
  const QString CClasses[] = {
      u"EExceptionSerialisable"_s, u"EExceptionRendueSerialisable"_s, u"EResultat"_s,
      u"TErreurAnnulation"_s,      u"TInfoServiceInvocable"_s,        u"TSerialisateurFabriqueProgression"_s};
  // These references keep the first objects alive, so a replacement could not reuse their address
  // and pass for the same object.
  std::map<QString, IRef<IMetaInfo>> MetaInfos;
  std::map<QString, IRef<IInstanciateur>> Instanciateurs;
  {
    // The lock covers the lookups only; the inner block releases it before the declarations run
    // again.
    TSingletonMetaInfo::TVerrou Verrou;
    for (const QString& Nom : CInterfaces) {
      MetaInfos[Nom] = TSingletonMetaInfo::GetMetaInfoParNom(Nom);
      EXPECT_TRUE(MetaInfos[Nom]) << Nom.toStdString();
    }
    for (const QString& Nom : CClasses) {
      MetaInfos[Nom] = TSingletonMetaInfo::GetMetaInfoParNom(Nom);
      // For a class, being found is not enough: its description must also offer the factory that
      // creates instances.
      Instanciateurs[Nom] = Interroger<IInstanciateur>(MetaInfos[Nom]);
      EXPECT_TRUE(Instanciateurs[Nom]) << Nom.toStdString();
    }
  }
  DeclarerMetaInfosObjets();
  TSingletonMetaInfo::TVerrou Verrou;
  for (const auto& [LNom, LMetaInfo] : MetaInfos) {
    const IRef<IMetaInfo> Apres = TSingletonMetaInfo::GetMetaInfoParNom(LNom);
    EXPECT_EQ(Apres.Get(), LMetaInfo.Get()) << LNom.toStdString();
    if (Instanciateurs.contains(LNom)) {
      EXPECT_EQ(Interroger<IInstanciateur>(Apres).Get(), Instanciateurs[LNom].Get()) << LNom.toStdString();
    }
  }
}

}  // namespace
