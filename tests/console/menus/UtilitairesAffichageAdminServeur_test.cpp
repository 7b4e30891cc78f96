/*
 * Checks how menu items tied to the selected entity are merged into an existing menu bar,
 * refreshed and taken out again. The fixture builds a small bar under one owner component, and the
 * tests describe additions with CreerInfosMenus, hand them to a TMenusAjoutes and compare the bar
 * as the text that TexteMenu returns. A last test leaves the fixture aside and calls
 * InsererMenuTrie directly, to pin the sort order inside a parent.
 */
#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "support/ApplicationWidgets.h"
#include "support/MenusEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TypeOptionFabricationMenus;

// A menu bar as the main window has it: "Fichier" (group 1) with "Quitter", "Configuration" (group 10).
class MenusEntite : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FProprietaire = new TComponent(nullptr);
    FMenu = new TMainMenu(FProprietaire);
    Ajouter(FMenu->Items(), u"&Fichier"_s, 1);
    Ajouter(FMenu->Items()->Items(0), u"Quitter"_s, 0)->OnClick = [](TObject*) {};
    Ajouter(FMenu->Items(), u"Configuration"_s, 10);
  }
  // The menu, its items and the actions all have this owner, so freeing it releases them together.
  // A TMenusAjoutes local to a test body is destroyed before this runs, while its owner still
  // exists.
  void TearDown() override { FProprietaire->Free(); }

  TMenuItem* Ajouter(TMenuItem* AParent, const String& ACaption, Integer AGroupe) {
    auto* const Item = new TMenuItem(FProprietaire);
    Item->SetCaption(ACaption);
    Item->SetGroupIndex(AGroupe);
    AParent->Add(Item);
    return Item;
  }
  TAction* Action(const String& ACaption, Integer AGroupe, bool AVisible = true) {
    auto* const Action = new TAction(FProprietaire);
    Action->SetCaption(ACaption);
    Action->SetGroupIndex(AGroupe);
    Action->SetVisible(AVisible);
    Action->OnExecute = [](TObject*) {};
    return Action;
  }

  TComponent* FProprietaire = nullptr;
  TMainMenu* FMenu = nullptr;
};

}  // namespace

// The parent is found whatever its accelerator and case; switching entities leaves only the new one's items.
TEST_F(MenusEntite, LesMenusDUneEntiteRemplacentCeuxDeLaPrecedente) {
  TMenusAjoutes Ajoutes(FProprietaire, -1);
  Ajoutes.AjouterMenusEntite(
      FMenu->Items(), {CreerInfosMenus({u"fichier"_s}, {false}, {0},
                                       {Action(u"Arrêter"_s, 40), Action(u"Service"_s, 41)}, {{OFM_Break}, {}})});
  // OFM_Break on the first action gives the line before "Arrêter"; groups 40 and 41 place both
  // items after "Quitter", whose group is 0.
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter - Arrêter Service] Configuration"_s);
  // Removal comes before the next entity's items are added; it takes the separator away too, but
  // leaves "Fichier", which was there beforehand.
  Ajoutes.RetirerMenusEntite();
  Ajoutes.AjouterMenusEntite(FMenu->Items(),
                             {CreerInfosMenus({u"FICHIER"_s}, {false}, {0}, {Action(u"Liste"_s, 40)}, {{}})});
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter Liste] Configuration"_s);
  Ajoutes.RetirerMenusEntite();
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter] Configuration"_s);
  EXPECT_TRUE(Ajoutes.Items().empty());
}

// A missing parent of group 5 goes between "Fichier" and "Configuration", shown only while one of its items is.
TEST_F(MenusEntite, UnParentCreeSuitLaVisibiliteDeSesItems) {
  TMenusAjoutes Ajoutes(FProprietaire, 7);
  TAction* const Cachee = Action(u"Outil"_s, 0, false);
  Ajoutes.AjouterMenusEntite(FMenu->Items(),
                             {CreerInfosMenus({u"Outils"_s}, {true}, {5}, {Cachee}, {{OFM_Elevation}})});
  // Four entries: "Fichier", a separator, the created "Outils" and "Configuration". Group 5 falls
  // between 1 and 10.
  ASSERT_EQ(FMenu->Items()->Count(), 4);
  EXPECT_TRUE(FMenu->Items()->Items(1)->IsLine());
  TMenuItem* const Outils = FMenu->Items()->Items(2);
  EXPECT_EQ(Outils->GetCaption(), u"Outils"_s);
  EXPECT_EQ(Outils->GetGroupIndex(), 5);
  // The 7 given to the constructor comes back as the image of the item flagged OFM_Elevation.
  EXPECT_EQ(Outils->Items(0)->GetImageIndex(), 7);
  // The bar updates its items' actions before it shows.
  Outils->GetAction()->Update();
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter] - Configuration"_s);

  Cachee->SetVisible(true);
  // The parent's visibility is recomputed by its own action's update, called by hand here since no
  // bar is shown. The separator stays in the text in both states.
  Outils->GetAction()->Update();
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter] - Outils[Outil] Configuration"_s);
  Cachee->SetVisible(false);
  Outils->GetAction()->Update();
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"&Fichier[Quitter] - Configuration"_s);
}

// Within one group: separators, then items without handler or children, then by caption, case ignored.
TEST(InsererMenuTrie, OrdreDansUnGroupe) {
  ApplicationWidgets();
  TComponent* const Proprietaire = new TComponent(nullptr);
  auto* const Parent = new TMenuItem(Proprietaire);
  const auto Inserer = [&](const String& ACaption, bool AAvecClic, Integer AGroupe = 3) {
    auto* const Item = new TMenuItem(Proprietaire);
    Item->SetCaption(ACaption);
    if (AAvecClic) Item->OnClick = [](TObject*) {};
    // The group goes in as an argument, not through the item; the insertion sets it on the item,
    // as the last check reads back.
    InsererMenuTrie(Parent, Item, AGroupe);
  };
  Inserer(u"beta"_s, true);
  Inserer(u"Alpha"_s, true);
  Inserer(u"Vide"_s, false);
  Inserer(u"-"_s, false);
  // "Gamma" shows that case is ignored: by character code, its capital would sort before "beta".
  Inserer(u"Gamma"_s, true);
  Inserer(u"Premier"_s, true, 2);
  Inserer(u"Dernier"_s, true, 300);
  QStringList Ordre;
  for (Integer I = 0; I < Parent->Count(); ++I)
    Ordre << Parent->Items(I)->GetCaption();
  // 300 is kept as a byte: 44.
  EXPECT_EQ(Ordre, QStringList({u"Premier"_s, u"-"_s, u"Vide"_s, u"Alpha"_s, u"beta"_s, u"Gamma"_s, u"Dernier"_s}));
  EXPECT_EQ(Parent->Items(6)->GetGroupIndex(), 44);
  Proprietaire->Free();
}
