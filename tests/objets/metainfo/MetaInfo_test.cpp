/*
 * These tests pin the contract of the process-wide meta-information registry: interfaces are keyed
 * by GUID, classes by their class pointer, and both can be looked up by name without regard to
 * case. Small local classes supply an inheritance chain, a pair with the same name, and a factory
 * attached to a class entry as an extension. Entries persist from one test to the next, since the
 * registry is shared. The last test finalises it, so it must declare the start-up entries again
 * before it ends.
 */
#include "objets/metainfo/MetaInfo.h"

#include "objets/DeclarationsMetaInfos.h"
#include "objets/metainfo/Instanciateur.h"
#include "objets/metainfo/ListeMetaInfo.h"

#include <gtest/gtest.h>

namespace {

// Three levels below TObject, so that the walk through the parents has more than one step to get
// right.
class TNiveau1 : public TObject {
  NORVIK_CLASSE(TNiveau1, TObject);
};
class TNiveau2 : public TNiveau1 {
  NORVIK_CLASSE(TNiveau2, TNiveau1);
};
class TNiveau3 final : public TNiveau2 {
  NORVIK_CLASSE(TNiveau3, TNiveau2);
};

namespace unite_a {
class TDoublon final : public TObject {
  NORVIK_CLASSE(TDoublon, TObject);
};
}  // namespace unite_a
namespace unite_b {
class TDoublon final : public TObject {
  NORVIK_CLASSE(TDoublon, TObject);
};
}  // namespace unite_b

TEST(TSingletonMetaInfo, UneInterfaceGardeSesPremiersNomsEtSeTrouveSansCasse) {
  const TGUID Guid = TGUID::De("{3E0C1D2B-5A47-4F86-9B21-C4D8E7F60A13}");
  const IRef<IMetaInfo> LMetaInfo = TSingletonMetaInfo::GetMetaInfo(Guid, u"IServiceEchantillon"_s, {u"IAncienNom"_s});
  EXPECT_EQ(LMetaInfo->GetNom(), u"IServiceEchantillon"_s);
  // The GUID alone identifies the entry: a second request with another name returns the first
  // entry, and the new name is not recorded, as the next lookup shows.
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(Guid, u"IAutreNom"_s), LMetaInfo);
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(u"IAutreNom"_s));
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(u"iserviceechantillon"_s), LMetaInfo);
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(u"IANCIENNOM"_s), LMetaInfo);
  // Case folding must go beyond ASCII: É in the registered name has to match é in the lookup.
  const IRef<IMetaInfo> Accentue =
      TSingletonMetaInfo::GetMetaInfo(TGUID::De("{A664AAF8-770B-407F-A93F-BDA33DEF5138}"), u"IÉtatRéseau"_s);
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(u"iétatréseau"_s), Accentue);

  const IRef<ICacheGuid> Cache = Interroger<ICacheGuid>(LMetaInfo);
  ASSERT_TRUE(Cache);
  EXPECT_EQ(Cache->GetGuid(), Guid);
  EXPECT_TRUE(Cache->GetGuidConnu());
  EXPECT_FALSE(Interroger<IMetaInfoClasse>(LMetaInfo));
}

TEST(TSingletonMetaInfo, UneClasseRecenseSesAncetresJusquALaRacine) {
  // A null class gives an empty reference rather than an exception.
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
  const IRef<IMetaInfoClasse> LMetaInfo = TSingletonMetaInfo::GetMetaInfoClasse(&TNiveau3::Classe);
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(&TNiveau3::Classe), LMetaInfo);
  // A class entry reports its name in upper case, whereas the interface entry above kept the case
  // it was given.
  EXPECT_EQ(LMetaInfo->GetNom(), u"TNIVEAU3"_s);

  const TClass Chaine[] = {&TNiveau3::Classe, &TNiveau2::Classe, &TNiveau1::Classe, &TObject::Classe};
  IRef<IMetaInfoClasse> Courante = LMetaInfo;
  for (const TClass LClasse : Chaine) {
    ASSERT_TRUE(Courante);
    EXPECT_EQ(Courante->GetClasse(), LClasse);
    // The test requested only TNiveau3, yet each ancestor is found by name: recording a class
    // records its parents too.
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(LClasse->ClassName()), IRef<IMetaInfo>(Courante));
    Courante = Courante->GetMetaInfoParent();
  }
  // TObject has no parent, so the walk ends on an empty reference.
  EXPECT_FALSE(Courante);
}

TEST(TSingletonMetaInfo, DeuxClassesDeMemeNomRendentLeNomAmbigu) {
  const IRef<IMetaInfoClasse> LA = TSingletonMetaInfo::GetMetaInfoClasse(&unite_a::TDoublon::Classe);
  const IRef<IMetaInfoClasse> LB = TSingletonMetaInfo::GetMetaInfoClasse(&unite_b::TDoublon::Classe);
  EXPECT_NE(LA, LB);
  EXPECT_EQ(LA->GetClasse(), &unite_a::TDoublon::Classe);
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(&unite_b::TDoublon::Classe), LB);
  // With two candidates the name lookup returns nothing instead of picking one; lookup by class
  // pointer still tells them apart.
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom(u"TDoublon"_s));
}

struct IEchantillon : IInterface {
  static constexpr TGUID IID = TGUID::De("{C2D4E6F8-1A3B-4C5D-8E7F-90A1B2C3D4E5}");

protected:
  // Protected and non-virtual: nobody can delete an object through this interface.
  ~IEchantillon() = default;
};

class TEchantillon final : public TImplemente<TObjetInterfacable, IEchantillon> {
  NORVIK_CLASSE(TEchantillon, TObjetInterfacable);
  explicit TEchantillon(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}
};

// The factory reports its own destruction through a flag owned by the test, which must therefore
// outlive it.
class TInstanciateurEchantillon final : public TCustomInstanciateur {
  NORVIK_CLASSE(TInstanciateurEchantillon, TCustomInstanciateur);
  explicit TInstanciateurEchantillon(bool* ADetruit)
      : TCustomInstanciateur(&TEchantillon::Classe), FDetruit(ADetruit) {}
  ~TInstanciateurEchantillon() override { *FDetruit = true; }
  // Created with automatic release off, so the caller has to free the object, as the test does
  // with Free.
  TObject* Instancier() override { return Creer<TEchantillon>(false); }

private:
  bool* FDetruit;
};

TEST(TSingletonMetaInfo, UnObjetSeRecreeParLeNomDeSaClasse) {
  bool InstanciateurDetruit = false;
  {
    // The lock is held for the block, and the block also drops LMetaInfo. A reference surviving to
    // Finaliser would keep the entry and its factory alive.
    TSingletonMetaInfo::TVerrou Verrou;
    const IRef<IMetaInfoClasse> LMetaInfo = TSingletonMetaInfo::GetMetaInfoClasse(&TEchantillon::Classe);
    ASSERT_TRUE(
        LMetaInfo->AjouterExtension(IInstanciateur::IID, Creer<TInstanciateurEchantillon>(&InstanciateurDetruit)));
  }
  {
    TSingletonMetaInfo::TVerrou Verrou;
    const IRef<IInstanciateur> LInstanciateur =
        Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(u"TEchantillon"_s));
    ASSERT_TRUE(LInstanciateur);
    TObject* const Objet = LInstanciateur->Instancier();
    EXPECT_EQ(Objet->ClassType(), &TEchantillon::Classe);
    Objet->Free();
    const IRef<IEchantillon> LInterface = Interroger<IEchantillon>(LInstanciateur->InstancierInterface());
    EXPECT_TRUE(LInterface);
    static_cast<TEchantillon*>(LInterface.Get())->Liberer();
  }
  // The registry's early finalisation frees the meta-information and so its factory.
  TSingletonMetaInfo::Finaliser();
  EXPECT_TRUE(InstanciateurDetruit);
  // Once finalised, the name no longer leads to a factory.
  EXPECT_FALSE(Interroger<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(u"TEchantillon"_s)));
  // Back to the start-up declarations, which the tests run after this one in the process rely on.
  DeclarerMetaInfosObjets();
}

}  // namespace
