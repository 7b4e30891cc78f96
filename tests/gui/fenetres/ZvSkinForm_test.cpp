#include "gui/fenetres/ZvSkinForm.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// One skin data per number, as the skin service gives them.
class TSkinsEssai final : public TImplemente<TObjetInterfacable, IGestionSkin> {
  NORVIK_CLASSE(TSkinsEssai, TObjetInterfacable);

  TSkinsEssai() : TImplemente(true), FUn(new TZvSkinData(nullptr)), FDeux(new TZvSkinData(nullptr)) {}
  // Any number but 2 gives FUn, so a form that lost its number on the way would show the wrong
  // data.
  TZvSkinData* GetSkinData(Integer ANumero) override { return ANumero == 2 ? FDeux.Get() : FUn.Get(); }

  TPossede<TZvSkinData> FUn;
  TPossede<TZvSkinData> FDeux;
};

// A skinned control inside the form, which the form hands its data to.
class TPanneauSkinne final : public TComposantImplemente<TWinControl, ISkinnable> {
  NORVIK_CLASSE(TPanneauSkinne, TWinControl);

  explicit TPanneauSkinne(TComponent* AOwner) : TComposantImplemente(AOwner), FSkin(new TZvCustomSkinnable(this)) {}
  TZvSkinData* GetZvSkinData() override { return FSkin->GetZvSkinData(); }
  void SetZvSkinData(TZvSkinData* ASkinData) override { FSkin->SetZvSkinData(ASkinData); }
  bool IsInitialized() override { return FSkin->IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return {}; }
  void SetOnInitialiseSkinData(TEventInitSkinData) override {}
  bool GetUseSkinFont() override { return true; }
  void SetUseSkinFont(bool) override {}
  void ResetSkinData(bool ATraiteControleFils) override { FSkin->ResetSkinData(ATraiteControleFils); }

private:
  TPossede<TZvCustomSkinnable> FSkin;
};

TEST(ZvSkinForm, DonneesDuServiceDeSkins) {
  ApplicationWidgets();
  auto* const SansService = new TZvSkinForm(nullptr, u"Sans service"_s);
  EXPECT_FALSE(SansService->IsInitialized());
  EXPECT_EQ(SansService->GetCaption(), u"Sans service"_s);
  SansService->Free();

  TSkinsEssai* const Skins = Creer<TSkinsEssai>();
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, IRef<IGestionSkin>(Skins));
  auto* const Fiche = new TZvSkinForm(nullptr, 2);
  EXPECT_EQ(Fiche->GetZvSkinData(), Skins->FDeux.Get());
  EXPECT_EQ(Fiche->Interface<ISkinnable>()->GetZvSkinData(), Skins->FDeux.Get());
  Integer Notifications = 0;
  Fiche->OnPostInitSkinData = [&](TObject* ASender) {
    EXPECT_EQ(ASender, Fiche);
    ++Notifications;
  };
  auto* const Panneau = new TPanneauSkinne(Fiche);
  Panneau->SetParent(Fiche);
  // Putting the panel in the form hands nothing over yet; it gets data only when SetZvSkinData is
  // called on the form, which also raises OnPostInitSkinData once.
  EXPECT_TRUE(Panneau->GetZvSkinData() == nullptr);
  Fiche->SetZvSkinData(Skins->FUn.Get());
  EXPECT_EQ(Panneau->GetZvSkinData(), Skins->FUn.Get());
  EXPECT_EQ(Notifications, 1);
  Fiche->Free();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
}

}  // namespace
