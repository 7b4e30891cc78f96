/*
 * Checks where a form gets its skin data and how it passes them on. A form made without a skin
 * service stays uninitialised; once the service is registered, a new form takes its data from it
 * while being constructed. Changing the data afterwards reaches a skinned child control and raises
 * the notification once. The service sits in a process-wide dictionary, so the test removes it at
 * the end.
 */
#include "fenetres/fenetres/ZvSkinForm.h"

#include "graphisme/fondation/GestionSkin.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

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
  // Holds the skin data and its state; the interface methods above forward to it.
  TPossede<TZvCustomSkinnable> FSkin;
};

TEST(ZvSkinForm, DonneesDuServiceDeSkins) {
  ApplicationWidgets();
  auto* const SansService = new TZvSkinForm(nullptr, u"Sans service"_s);
  EXPECT_FALSE(SansService->IsInitialized());
  EXPECT_EQ(SansService->GetCaption(), u"Sans service"_s);
  SansService->Free();

  const bool Theme = OptionsLibrairies().GestionThemesVCL.themeactif;
  // The theme option is off just while the service is created, then put back for the tests that
  // follow.
  OptionsLibrairies().GestionThemesVCL.themeactif = false;
  const IRef<IGestionSkin> Skins(Creer<TGestionSkin>());
  OptionsLibrairies().GestionThemesVCL.themeactif = Theme;
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, Skins);
  auto* const Fiche = new TZvSkinForm(nullptr, 0);
  EXPECT_EQ(Fiche->GetZvSkinData(), Skins->GetSkinData(0));
  EXPECT_EQ(Fiche->Interface<ISkinnable>()->GetZvSkinData(), Skins->GetSkinData(0));
  Integer Notifications = 0;
  // Attached after construction, so the data received from the service at that time are not
  // counted.
  Fiche->OnPostInitSkinData = [&](TObject* ASender) {
    EXPECT_EQ(ASender, Fiche);
    ++Notifications;
  };
  auto* const Panneau = new TPanneauSkinne(Fiche);
  Panneau->SetParent(Fiche);
  // Being parented is not enough to receive data: they arrive with the next SetZvSkinData on the
  // form.
  EXPECT_TRUE(Panneau->GetZvSkinData() == nullptr);
  Fiche->SetZvSkinData(Skins->GetSkinData(1));
  EXPECT_EQ(Panneau->GetZvSkinData(), Skins->GetSkinData(1));
  EXPECT_EQ(Notifications, 1);
  Fiche->Free();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
}

}  // namespace
