#include "objets/DeclarationsMetaInfos.h"

#include "support/EnvironnementMetaInfos.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

#include <map>

namespace {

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
  std::map<QString, IRef<IMetaInfo>> LMetaInfos;
  std::map<QString, IRef<IInstanciateur>> LInstanciateurs;
  {
    TSingletonMetaInfo::TVerrou LVerrou;
    for (const QString& LNom : CInterfaces) {
      LMetaInfos[LNom] = TSingletonMetaInfo::GetMetaInfoParNom(LNom);
      EXPECT_TRUE(LMetaInfos[LNom]) << LNom.toStdString();
    }
    for (const QString& LNom : CClasses) {
      LMetaInfos[LNom] = TSingletonMetaInfo::GetMetaInfoParNom(LNom);
      LInstanciateurs[LNom] = Interroger<IInstanciateur>(LMetaInfos[LNom]);
      EXPECT_TRUE(LInstanciateurs[LNom]) << LNom.toStdString();
    }
  }
  DeclarerMetaInfosObjets();
  TSingletonMetaInfo::TVerrou LVerrou;
  for (const auto& [LNom, LMetaInfo] : LMetaInfos) {
    const IRef<IMetaInfo> LApres = TSingletonMetaInfo::GetMetaInfoParNom(LNom);
    EXPECT_EQ(LApres.Get(), LMetaInfo.Get()) << LNom.toStdString();
    if (LInstanciateurs.contains(LNom)) {
      EXPECT_EQ(Interroger<IInstanciateur>(LApres).Get(), LInstanciateurs[LNom].Get()) << LNom.toStdString();
    }
  }
}

}  // namespace
