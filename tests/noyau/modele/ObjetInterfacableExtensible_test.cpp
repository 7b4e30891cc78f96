#include "noyau/modele/ObjetInterfacableExtensible.h"

#include <gtest/gtest.h>

namespace {

struct IService : IInterface {
  static constexpr TGUID IID = TGUID::De("{5B8E1F20-6A3C-4D7E-9F41-2C0D8B7A6E53}");
  virtual Integer Numero() = 0;

protected:
  ~IService() = default;
};

struct IHote : IInterface {
  static constexpr TGUID IID = TGUID::De("{A41C7D39-0E2B-4F86-B5D3-97E6C1F08A24}");

protected:
  ~IHote() = default;
};

class THote final : public TImplemente<TObjetInterfacableExtensible, IHote> {
  NORVIK_CLASSE(THote, TObjetInterfacableExtensible);
  explicit THote(bool ALibererAutomatiquement) : TImplemente(ALibererAutomatiquement) {}
};

class TService final : public TImplemente<TObjetInterfacable, IService> {
  NORVIK_CLASSE(TService, TObjetInterfacable);
  TService(Integer ANumero, bool* ADetruit) : TImplemente(true), FNumero(ANumero), FDetruit(ADetruit) {}
  ~TService() override { *FDetruit = true; }
  Integer Numero() override { return FNumero; }

private:
  Integer FNumero;
  bool* FDetruit;
};

TEST(TObjetInterfacableExtensible, LExtensionRepondEtRepondCommeLHote) {
  bool LServiceDetruit = false;
  THote* const LHote = Creer<THote>(true);
  IRef<IHote> LRefHote = LHote;
  ASSERT_TRUE(LHote->AjouterExtension(IService::IID, Creer<TService>(1, &LServiceDetruit)));
  EXPECT_EQ(LHote->RefCount(), 1);

  const IRef<IService> LService = Interroger<IService>(LRefHote);
  ASSERT_TRUE(LService);
  EXPECT_EQ(LService->Numero(), 1);
  EXPECT_EQ(Interroger<IHote>(LService), LRefHote);
  EXPECT_EQ(LHote->RefCount(), 2);

  // The extension keeps its host alive.
  LRefHote = nullptr;
  EXPECT_FALSE(LServiceDetruit);
  EXPECT_EQ(LService->Numero(), 1);
}

TEST(TObjetInterfacableExtensible, RefuseUnGuidPrisOuNonImplemente) {
  bool LPremierDetruit = false;
  bool LSecondDetruit = false;
  bool LTroisiemeDetruit = false;
  THote* const LHote = Creer<THote>(false);
  EXPECT_TRUE(LHote->AjouterExtension(IService::IID, Creer<TService>(1, &LPremierDetruit)));
  EXPECT_FALSE(LHote->AjouterExtension(IService::IID, Creer<TService>(2, &LSecondDetruit)));
  EXPECT_TRUE(LSecondDetruit);
  EXPECT_FALSE(LHote->AjouterExtension(IHote::IID, Creer<TService>(3, &LTroisiemeDetruit)));
  EXPECT_TRUE(LTroisiemeDetruit);
  EXPECT_EQ(Interroger<IService>(LHote->CommeInterface())->Numero(), 1);
  EXPECT_FALSE(LHote->AjouterExtension(IService::IID, nullptr));
  LHote->Free();
  EXPECT_TRUE(LPremierDetruit);
}

TEST(TObjetInterfacableExtensible, LaDestructionRendSesReferencesALExtension) {
  bool LServiceDetruit = false;
  TService* const LService = Creer<TService>(7, &LServiceDetruit);
  IRef<IService> LGardee = LService;
  THote* const LHote = Creer<THote>(false);
  ASSERT_TRUE(LHote->AjouterExtension(IService::IID, LService));
  EXPECT_EQ(LHote->RefCount(), 1);
  EXPECT_EQ(LService->GetConteneur(), LHote->CommeInterface());

  LGardee = nullptr;
  LHote->Free();
  EXPECT_TRUE(LServiceDetruit);
}

TEST(TObjetInterfacableExtensible, UneExtensionEncoreReferenceeSurvitASonHote) {
  bool LServiceDetruit = false;
  THote* const LHote = Creer<THote>(false);
  ASSERT_TRUE(LHote->AjouterExtension(IService::IID, Creer<TService>(7, &LServiceDetruit)));
  IRef<IService> LGardee = Interroger<IService>(LHote->CommeInterface());
  EXPECT_EQ(LHote->RefCount(), 1);
  // The count the host holds for its extension goes back to it during destruction: no internal error.
  LHote->Free();
  EXPECT_FALSE(LServiceDetruit);
  EXPECT_EQ(LGardee->Numero(), 7);
  EXPECT_FALSE(Interroger<IHote>(LGardee));
  LGardee = nullptr;
  EXPECT_TRUE(LServiceDetruit);
}

}  // namespace
