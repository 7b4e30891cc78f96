/*
 * Builds menus from actions in two ways: by named sectors with separators, and by the categories
 * of an action list. Both write into an existing item tree, and the tests compare its text form,
 * where a dash is a separator and brackets hold a sub-menu. RemplirMenuQt then turns that tree
 * into a Qt menu and tidies its separators. Pictures of the action list are merged into the parent
 * item's list, which shifts their indexes.
 */
#include "vcl/menus/GestionStructureMenu.h"
#include "vcl/menus/UtilAffichageListeActions.h"

#include "support/ApplicationWidgets.h"
#include "support/MenusEssai.h"

#include <gtest/gtest.h>

#include <QMenu>

namespace {

class TEssaiStructureMenu : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FProprietaire = new TComponent(nullptr);
    FListe = new TActionList(FProprietaire);
    FMenu = new TPopupMenu(FProprietaire);
    FStructure = new TStructureMenu();
  }
  // The structure has no owner, so it is freed by hand. The owner then frees the list, the menu,
  // the actions and the items.
  void TearDown() override {
    FStructure->Free();
    FProprietaire->Free();
  }
  // Creates an action that belongs to the owner and joins the list. Its category decides where
  // ConstruireMenu puts it.
  TAction* Action(const String& ACaption, const String& ACategorie = {}) {
    auto* const Action = new TAction(FProprietaire);
    Action->SetCaption(ACaption);
    Action->SetCategory(ACategorie);
    Action->SetActionList(FListe);
    return Action;
  }

  TComponent* FProprietaire;
  TActionList* FListe;
  TPopupMenu* FMenu;
  TStructureMenu* FStructure;
};

TEST_F(TEssaiStructureMenu, PositionsDansUnSecteurEtSeparateurs) {
  using enum TypePositionDansSecteur;
  FStructure->AjouterSecteurs(u"SecteurMenuConfiguration"_s, {u"Un"_s, u"Deux"_s});
  FStructure->AjouterActionMenu(u"Un"_s, Action(u"A1"_s), aLaFin);
  FStructure->AjouterActionMenu(u"Un"_s, Action(u"A2"_s), auDebut);
  // A1 was put at the end and A2 at the start. A3 continues after A2 but stays ahead of A1, which
  // gives A2 A3 A1.
  FStructure->AjouterActionMenu(u"Un"_s, Action(u"A3"_s), aLaSuite);
  FStructure->AjouterActionMenu(u"Deux"_s, Action(u"B1"_s), aLaSuite);
  // An unknown sector gives -1 and the action appears nowhere in the menu.
  EXPECT_EQ(FStructure->AjouterActionMenu(u"Inconnu"_s, Action(u"X"_s), aLaSuite), -1);
  FStructure->MettreAJourMenu(FMenu->Items(), u"SecteurMenuConfiguration"_s);
  // Four actions and one separator in front of each of the two sectors.
  ASSERT_EQ(FMenu->Items()->Count(), 6);
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"- A2 A3 A1 - B1"_s);
  // Shown, the menu has its lines rethought.
  QMenu Menu;
  FMenu->Items()->RemplirMenuQt(Menu);
  // Filling the Qt menu also changes the source items: the separator at the top, with nothing
  // above it, no longer shows.
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"A2 A3 A1 - B1"_s);
  EXPECT_EQ(Menu.actions().size(), 5);
  FStructure->SetSeparateur(u"Deux"_s, false);
  FStructure->MettreAJourMenu(FMenu->Items(), u"SecteurMenuConfiguration"_s);
  // The update rebuilds the menu: the first sector's separator, its three actions, then B1
  // directly at index 4.
  EXPECT_EQ(FMenu->Items()->Count(), 5);
  EXPECT_FALSE(FMenu->Items()->Items(4)->IsLine());
  FStructure->ViderContenu(u"Un"_s);
  FStructure->MettreAJourMenu(FMenu->Items(), u"SecteurMenuConfiguration"_s);
  // An emptied sector leaves no separator behind either.
  EXPECT_EQ(TexteMenu(FMenu->Items()), u"B1"_s);
}

TEST_F(TEssaiStructureMenu, SousMenusSelonLesCategories) {
  auto* const Pere = new TMenuItem(FProprietaire);
  FMenu->Items()->Add(Pere);
  EXPECT_EQ(TUtilAffichageListeActions::ConstruireMenu(FListe, Pere, true), 0);
  Action(u"Ouvrir"_s, u"Fichier"_s);
  // A slash opens a sub-menu and the number in angle brackets is its image index, here 3. The
  // first part, Fichier, gets no sub-menu of its own.
  Action(u"Pdf"_s, u"Fichier/Export<3>"_s);
  Action(u"Csv"_s, u"Fichier/Export<3>"_s);
  TAction* const Cachee = Action(u"Cachée"_s, u"Fichier/Vide"_s);
  Cachee->SetVisible(false);
  // Counts the lines added directly under Pere: Ouvrir, Export and Vide. Pdf and Csv are inside
  // Export and do not count.
  EXPECT_EQ(TUtilAffichageListeActions::ConstruireMenu(FListe, Pere, true), 3);
  EXPECT_EQ(TexteMenu(Pere), u"Ouvrir Export[Pdf Csv] Vide[]"_s);
  EXPECT_EQ(Pere->Items(1)->GetImageIndex(), 3);
  // Updating the sub-menu's own action hides it, because its single action is invisible.
  Pere->Items(2)->GetAction()->Update();
  EXPECT_EQ(TexteMenu(Pere), u"Ouvrir Export[Pdf Csv]"_s);
  // A second build appends to the first: a separator at index 3, then the same three lines, hence
  // 4.
  EXPECT_EQ(TUtilAffichageListeActions::ConstruireMenu(FListe, Pere, true), 4);
  EXPECT_TRUE(Pere->Items(3)->IsLine());
}

TEST_F(TEssaiStructureMenu, ImagesDeLaListeFusionneesDansLeMenu) {
  auto Image = [](QRgb ACouleur) {
    QImage Resultat(4, 4, QImage::Format_RGB32);
    Resultat.fill(ACouleur);
    return Resultat;
  };
  auto* const ImagesListe = new TImageList(FProprietaire);
  ImagesListe->Add(Image(0xFF0000));
  ImagesListe->Add(Image(0x00FF00));
  FListe->SetImages(ImagesListe);
  auto* const Pere = new TMenuItem(FProprietaire);
  FMenu->Items()->Add(Pere);
  auto* const Autre = new TMenuItem(FProprietaire);
  Pere->Add(Autre);
  auto* const ImagesPere = new TImageList(FProprietaire);
  ImagesPere->Add(Image(0x0000FF));
  TUtilAffichageListeActions::AjouterListeImage(ImagesPere, Pere);
  // Pere already has a list, so the second one is merged into it instead of replacing it.
  TUtilAffichageListeActions::AjouterListeImage(ImagesListe, Pere);
  EXPECT_EQ(Pere->GetSubMenuImages(), ImagesPere);
  Action(u"Vert"_s)->SetImageIndex(1);
  Action(u"Pdf"_s, u"Menu/Export<0>"_s);
  TUtilAffichageListeActions::ConstruireMenu(FListe, Pere, false);
  // One picture of its own plus two merged. Building the menu after the explicit merge does not
  // add them again.
  EXPECT_EQ(ImagesPere->Count(), 3);
  // Indexes move by the one picture already there: Vert goes from 1 to 2, and Export from 0 to 1.
  EXPECT_EQ(Pere->Items(1)->GetImageIndex(), 2);
  EXPECT_EQ(Pere->Items(2)->GetImageIndex(), 1);
  QMenu Menu;
  FMenu->Items()->RemplirMenuQt(Menu);
  ASSERT_NE(Menu.actions().at(0)->menu(), nullptr);
  // The mask removes the alpha byte so that the colour alone is compared.
  EXPECT_EQ(Menu.actions().at(0)->menu()->actions().at(1)->icon().pixmap(4, 4).toImage().pixel(1, 1) & 0xFFFFFF,
            0x00FF00u);
  ImagesPere->Free();
  // The item must forget a freed list, or it would keep a dangling pointer.
  EXPECT_EQ(Pere->GetSubMenuImages(), nullptr);
}

}  // namespace
