/*
 * Follows skin data down a small tree of controls, and back up it when a control looks for data
 * among its parents. The tree is root, skinned panel, plain control and skinned leaf; the plain
 * control has no skin object, so both directions have to pass through it. The test panel forwards
 * the skin interface to its own skin object, which a test can also call directly.
 */
#include "graphisme/fondation/ZvSkinnable.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// A panel with a skin object, as the skinned panels are.
class TPanneauHabille final : public TComposantImplemente<TWinControl, ISkinnable> {
  NORVIK_CLASSE(TPanneauHabille, TWinControl);

  explicit TPanneauHabille(TComponent* AOwner) : TComposantImplemente(AOwner), FSkin(this) {}

  TZvCustomSkinnable& Skin() { return FSkin; }
  TZvSkinData* GetZvSkinData() override { return FSkin.GetZvSkinData(); }
  void SetZvSkinData(TZvSkinData* ASkinData) override { FSkin.SetZvSkinData(ASkinData); }
  bool IsInitialized() override { return FSkin.IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FSkin.GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(TEventInitSkinData AGestionnaire) override {
    FSkin.SetOnInitialiseSkinData(std::move(AGestionnaire));
  }
  bool GetUseSkinFont() override { return FSkin.GetUseSkinFont(); }
  void SetUseSkinFont(bool AValeur) override { FSkin.SetUseSkinFont(AValeur); }
  void ResetSkinData(bool ATraiteControleFils) override { FSkin.ResetSkinData(ATraiteControleFils); }

private:
  TZvCustomSkinnable FSkin;
};

class TEssaiSkins : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FRacine = new TPanneauHabille(nullptr);
    // The root owns the data and the three other controls, so freeing it frees them all.
    FDonnees = new TZvSkinData(FRacine);
    FIntermediaire = new TPanneauHabille(FRacine);
    FIntermediaire->SetParent(FRacine);
    FSimple = new TWinControl(FRacine);
    FSimple->SetParent(FIntermediaire);
    FFeuille = new TPanneauHabille(FRacine);
    FFeuille->SetParent(FSimple);
  }
  void TearDown() override { FRacine->Free(); }

  TPanneauHabille* FRacine;
  TZvSkinData* FDonnees;
  TPanneauHabille* FIntermediaire;
  TWinControl* FSimple;
  TPanneauHabille* FFeuille;
};

}  // namespace

TEST_F(TEssaiSkins, LesDonneesDescendentEtLeGestionnaireNeSertQuUneFois) {
  Integer Appels = 0;
  FFeuille->SetOnInitialiseSkinData([&](TObject* ASender, TZvSkinData* ADonnees) {
    EXPECT_EQ(ASender, FFeuille);
    EXPECT_EQ(ADonnees, FDonnees);
    ++Appels;
  });
  FRacine->SetZvSkinData(FDonnees);
  // The second setting finds the leaf's handler already used: Appels stays at 1.
  FRacine->SetZvSkinData(FDonnees);
  EXPECT_EQ(FIntermediaire->GetZvSkinData(), FDonnees);
  EXPECT_EQ(FFeuille->GetZvSkinData(), FDonnees);
  EXPECT_EQ(Appels, 1);
  // With false the reset stops at the root; with true, below, it goes on through the plain control
  // to the leaf.
  FRacine->ResetSkinData(false);
  EXPECT_EQ(FFeuille->GetZvSkinData(), FDonnees);
  FIntermediaire->ResetSkinData(true);
  EXPECT_EQ(FFeuille->GetZvSkinData(), nullptr);
  EXPECT_EQ(Appels, 1);
}

TEST_F(TEssaiSkins, LaRechercheSauteUnParentSansDonnees) {
  FRacine->Skin().SetZvSkinData(FDonnees);
  // This clears the leaf too, so the search from it has to climb past this panel to the root.
  FIntermediaire->Skin().ResetSkinData(true);
  EXPECT_FALSE(FIntermediaire->IsInitialized());
  TZvSkinData* Trouvees = nullptr;
  EXPECT_TRUE(TOutilSkinnable::ChercherSkinData(FFeuille, Trouvees));
  EXPECT_EQ(Trouvees, FDonnees);
  EXPECT_TRUE(FFeuille->Skin().InitSiNecessaire());
  EXPECT_EQ(FFeuille->GetZvSkinData(), FDonnees);
  // A control's own data does not count: the root has some but no parent to ask, so the answer is
  // false and the result is set to null.
  EXPECT_FALSE(TOutilSkinnable::ChercherSkinData(FRacine, Trouvees));
  EXPECT_EQ(Trouvees, nullptr);
  EXPECT_EQ(FDonnees->GetJeuCouleur().Nom, u"NEUTRE"_s);
  EXPECT_EQ(FDonnees->GetStyle(), 4);
}
