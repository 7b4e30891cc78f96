#include "noyau/modele/DictionnaireExtensions.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct IUn : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555501}");

protected:
  ~IUn() = default;
};
struct IDeux : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555502}");

protected:
  ~IDeux() = default;
};
struct ITrois : IInterface {
  static constexpr TGUID IID = TGUID::De("{11111111-2222-4333-8444-555555555503}");

protected:
  ~ITrois() = default;
};

class TService final : public TImplemente<TObjetInterfacable, IUn, IDeux, ITrois> {
  NORVIK_CLASSE(TService, TObjetInterfacable);
  explicit TService(bool* ADetruit) : TImplemente(true), FDetruit(ADetruit) {}
  ~TService() override { *FDetruit = true; }

private:
  bool* FDetruit;
};

struct TDictionnaire : TPossede<TDictionnaireExtensions> {
  TDictionnaire() : TPossede(new TDictionnaireExtensions(false)) {}
};

TEST(TDictionnaireExtensions, GetNonTypeDonneNilOuLeveAvecLeGuid) {
  TDictionnaire LDictionnaire;
  EXPECT_FALSE(LDictionnaire->GetNonType(IUn::IID, true));
  EXPECT_LEVE(LDictionnaire->GetNonType(IUn::IID, false), EExtensionNonSupportee_GraveNePasIgnorer,
              u"Extension non recensée {11111111-2222-4333-8444-555555555501}"_s);
  EXPECT_THROW(LDictionnaire->Get<IDeux>(), EExtensionNonSupportee_GraveNePasIgnorer);
}

TEST(TDictionnaireExtensions, RepondParQueryInterfaceEtNonParLaReferenceStockee) {
  bool LDetruit = false;
  TDictionnaire LDictionnaire;
  const IRef<IUn> LUn = Creer<TService>(&LDetruit);
  LDictionnaire->AjouterExtension(IDeux::IID, LUn);
  const IRef<IDeux> LDeux = LDictionnaire->Get<IDeux>();
  EXPECT_EQ(LDeux, Interroger<IDeux>(LUn));
  IRef<IInterface> LNonType;
  ASSERT_TRUE(LDictionnaire->TryGetNonType(IDeux::IID, LNonType));
  EXPECT_EQ(LNonType, IRef<IInterface>(LDeux));

  // Registered under a GUID that the object does not implement: known, but not found.
  const TGUID LInconnu = TGUID::De("{11111111-2222-4333-8444-5555555555FF}");
  LDictionnaire->AjouterExtension(LInconnu, LUn);
  EXPECT_TRUE(LDictionnaire->Connait(LInconnu));
  EXPECT_FALSE(LDictionnaire->TryGetNonType(LInconnu, LNonType));
  EXPECT_FALSE(LNonType);
  EXPECT_THROW(LDictionnaire->GetNonType(LInconnu, false), EExtensionNonSupportee_GraveNePasIgnorer);
}

TEST(TDictionnaireExtensions, SupprimerRetireToutesLesInscriptionsDeLaMemeReference) {
  bool LDetruit = false;
  TDictionnaire LDictionnaire;
  IRef<IUn> LUn = Creer<TService>(&LDetruit);
  LDictionnaire->AjouterExtensions({IUn::IID, IDeux::IID, ITrois::IID}, LUn);
  // Same object, another interface reference: a registration of its own.
  const TGUID LAutre = TGUID::De("{11111111-2222-4333-8444-555555555504}");
  LDictionnaire->AjouterExtension(LAutre, Interroger<IDeux>(LUn));
  LUn = nullptr;

  LDictionnaire->SupprimerExtension(IDeux::IID);
  EXPECT_FALSE(LDictionnaire->Connait(IUn::IID));
  EXPECT_FALSE(LDictionnaire->Connait(IDeux::IID));
  EXPECT_FALSE(LDictionnaire->Connait(ITrois::IID));
  EXPECT_TRUE(LDictionnaire->Connait(LAutre));
  EXPECT_FALSE(LDetruit);
  LDictionnaire->SupprimerExtension(IUn::IID);
  LDictionnaire->SupprimerExtension(LAutre);
  EXPECT_TRUE(LDictionnaire->EstVide());
  EXPECT_TRUE(LDetruit);
}

TEST(TDictionnaireExtensions, NilIgnoreEtDoublonRefuseApresLesPremiers) {
  bool LDetruit = false;
  TDictionnaire LDictionnaire;
  LDictionnaire->AjouterExtension(IUn::IID, nullptr);
  EXPECT_TRUE(LDictionnaire->EstVide());

  const IRef<IUn> LUn = Creer<TService>(&LDetruit);
  LDictionnaire->AjouterExtension(IDeux::IID, LUn);
  EXPECT_LEVE(LDictionnaire->AjouterExtensions({IUn::IID, IDeux::IID, ITrois::IID}, LUn), EListError,
              u"Doublons non autorisés"_s);
  EXPECT_TRUE(LDictionnaire->Connait(IUn::IID));
  EXPECT_FALSE(LDictionnaire->Connait(ITrois::IID));
  LDictionnaire->Vider();
  EXPECT_TRUE(LDictionnaire->EstVide());
}

TEST(TSingletonDictionnaireExtensions, UnSeulThreadEtRecreeApresFinalisation) {
  bool LDetruit = false;
  TSingletonDictionnaireExtensions::AjouterExtensions({IUn::IID}, IRef<IUn>(Creer<TService>(&LDetruit)));
  EXPECT_TRUE(TSingletonDictionnaireExtensions::Get<IUn>());

  TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  EXPECT_TRUE(LDetruit);
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IUn::IID));
  EXPECT_TRUE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->EstVide());

  std::thread([] {
    EXPECT_LEVE(TSingletonDictionnaireExtensions::GetDictionnaireExtensions(), Exception,
                u"On ne doit pas accéder aux extensions plusieurs threads."_s);
  }).join();
}

}  // namespace
