/*
 * Exercises the menu item tree, its links to actions, its conversion to a Qt menu and its place on
 * a form. Items are built under a popup menu's root or under another item, and one owner frees
 * them together. Changes to an action reach the items linked to it, and a click on an item runs
 * the action. RemplirMenuQt copies the visible tree into a QMenu, which the tests inspect for
 * texts, shortcuts, pictures and sub-menus.
 */
#include "vcl/menus/Menus.h"

#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

class TEssaiMenus : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FProprietaire = new TComponent(nullptr);
    FMenu = new TPopupMenu(FProprietaire);
  }
  // Tests may free an item or action earlier. It then has to leave its owner, or this call would
  // free it twice.
  void TearDown() override { FProprietaire->Free(); }
  // Without a parent the item goes to the root of the popup menu.
  TMenuItem* Item(const String& ACaption, TMenuItem* AParent = nullptr) {
    auto* const Resultat = new TMenuItem(FProprietaire);
    Resultat->SetCaption(ACaption);
    (AParent ? AParent : FMenu->Items())->Add(Resultat);
    return Resultat;
  }

  TComponent* FProprietaire;
  TPopupMenu* FMenu;
};

}  // namespace

TEST_F(TEssaiMenus, ArbreEtRadios) {
  TMenuItem* const A = Item(u"A"_s);
  TMenuItem* const B = Item(u"B"_s);
  TMenuItem* const Sous = Item(u"S"_s, B);
  EXPECT_EQ(FMenu->Items()->Count(), 2);
  EXPECT_EQ(Sous->GetParent(), B);
  // Adding an item that already has a parent moves it: the root loses A, and B holds it after Sous
  // at index 1.
  B->Add(A);
  EXPECT_EQ(FMenu->Items()->Count(), 1);
  EXPECT_EQ(B->IndexOf(A), 1);
  A->SetRadioItem(true);
  Sous->SetRadioItem(true);
  Sous->SetChecked(true);
  // Radio items under the same parent exclude each other, so checking A clears Sous.
  A->SetChecked(true);
  EXPECT_FALSE(Sous->GetChecked());
  A->Free();
  EXPECT_EQ(B->Count(), 1);
  B->Clear();
  EXPECT_EQ(B->Count(), 0);
}

TEST_F(TEssaiMenus, ActionPartagee) {
  auto* const Liste = new TActionList(FProprietaire);
  auto* const Action = new TAction(FProprietaire);
  auto* const Autre = new TAction(FProprietaire);
  Action->SetActionList(Liste);
  Autre->SetActionList(Liste);
  Action->SetGroupIndex(1);
  Autre->SetGroupIndex(1);
  // With AutoCheck, running the action also checks it. Both actions share group 1, so the check
  // then leaves Autre.
  Action->SetAutoCheck(true);
  Autre->SetChecked(true);
  Integer Executions = 0;
  Action->OnExecute = [&](TObject*) { ++Executions; };
  Action->SetCaption(u"&Ouvrir"_s);
  Action->SetShortCut(ShortCut('O', {TShiftStateItem::ssCtrl}));
  TMenuItem* const Ouvrir = Item(String());
  Ouvrir->SetAction(Action);
  EXPECT_EQ(Ouvrir->GetCaption(), u"&Ouvrir"_s);
  // 0x4000 is the Ctrl bit, combined with the key's character code.
  EXPECT_EQ(Ouvrir->GetShortCut(), 0x4000 | 'O');
  Ouvrir->Click();
  EXPECT_EQ(Executions, 1);
  EXPECT_TRUE(Action->GetChecked());
  EXPECT_TRUE(Ouvrir->GetChecked());
  EXPECT_FALSE(Autre->GetChecked());
  Liste->OnUpdate = [](TAction* AAction, bool& ATraite) {
    AAction->SetEnabled(false);
    // Tells the list that the update was handled here.
    ATraite = true;
  };
  Liste->UpdateActions();
  EXPECT_FALSE(Ouvrir->GetEnabled());
  Ouvrir->Click();
  // The action is disabled, so the click runs nothing and the count stays at 1.
  EXPECT_EQ(Executions, 1);
  Action->Free();
  // Freeing the action cuts the item's link and takes the action out of the list, where Autre
  // remains.
  EXPECT_EQ(Ouvrir->GetAction(), nullptr);
  EXPECT_EQ(Liste->ActionCount(), 1);
}

TEST_F(TEssaiMenus, MenuQtEtPopup) {
  Item(u"&Copier"_s)->SetShortCut(ShortCut('C', {TShiftStateItem::ssCtrl}));
  Item(u"-"_s);
  TMenuItem* const Inactif = Item(u"Inactif"_s);
  Inactif->SetEnabled(false);
  TMenuItem* const Cache = Item(u"Caché"_s);
  Cache->SetVisible(false);
  TMenuItem* const Sous = Item(u"Sous-menu"_s);
  Item(u"Dedans"_s, Sous);
  QMenu Menu;
  FMenu->Items()->RemplirMenuQt(Menu);
  const QList<QAction*> Actions = Menu.actions();
  // Five items sit at the root, but the hidden one gets no Qt action. Dedans belongs to the
  // sub-menu and is not counted.
  ASSERT_EQ(Actions.size(), 4);
  EXPECT_EQ(Actions[0]->shortcut(), QKeySequence(u"Ctrl+C"_s));
  EXPECT_TRUE(Actions[1]->isSeparator());
  EXPECT_FALSE(Actions[2]->isEnabled());
  ASSERT_NE(Actions[3]->menu(), nullptr);

  String Clique;
  FMenu->Items()->Items(0)->OnClick = [&](TObject* ASender) {
    Clique = static_cast<TMenuItem*>(ASender)->GetCaption();
  };
  bool Ouvert = false;
  FMenu->OnPopup = [&](TObject*) { Ouvert = true; };
  // Chooses the first item once the menu shows.
  QTimer Choix;
  // Popup returns after the menu has closed, so the choice has to come from a timer that fires
  // while it waits. The timer repeats because the menu may not be showing at the first tick, and
  // closing the menu lets Popup return.
  QObject::connect(&Choix, &QTimer::timeout, [] {
    if (QWidget* const Popup = QApplication::activePopupWidget()) {
      Popup->actions().at(0)->trigger();
      Popup->close();
    }
  });
  Choix.start(10);
  FMenu->Popup(10, 10);
  Choix.stop();
  EXPECT_TRUE(Ouvert);
  EXPECT_EQ(Clique, u"&Copier"_s);
}

// An item's picture comes from the sub-menu images of its nearest parent that has some, else from the menu's;
// an item linked to an action takes the action's picture; a masked picture loses its mask colour.
TEST_F(TEssaiMenus, ImagesDesItemsSelonLeursParents) {
  auto Image = [](QRgb ACouleur) {
    QImage Resultat(4, 4, QImage::Format_RGB32);
    Resultat.fill(ACouleur);
    // The black corner shows whether a mask was applied: transparent with AddMasked, opaque with
    // Add.
    Resultat.setPixel(0, 0, 0x000000);
    return Resultat;
  };
  auto* const ImagesMenu = new TImageList(FProprietaire);
  EXPECT_EQ(ImagesMenu->AddMasked(Image(0xFF0000), clBlack), 0);
  ImagesMenu->Add(Image(0x00FF00));
  FMenu->SetImages(ImagesMenu);
  auto* const ImagesPropres = new TImageList(FProprietaire);
  ImagesPropres->Add(Image(0x0000FF));
  TMenuItem* const Racine = Item(u"Racine"_s);
  // The tree is Racine, Milieu, Profond. None of the three has images of its own, so items under
  // Profond fall back to the menu's list.
  TMenuItem* const Profond = Item(u"Profond"_s, Item(u"Milieu"_s, Racine));
  TMenuItem* const Rouge = Item(u"Rouge"_s, Profond);
  auto* const ActionVerte = new TAction(FProprietaire);
  ActionVerte->SetCaption(u"Vert"_s);
  ActionVerte->SetImageIndex(1);
  Item(String(), Profond)->SetAction(ActionVerte);
  TMenuItem* const Propre = Item(u"Propre"_s, Racine);
  Propre->SetSubMenuImages(ImagesPropres);
  Item(u"Bleu"_s, Propre)->SetImageIndex(0);
  Rouge->SetImageIndex(0);
  // The linked item reports the action's index without having been given one.
  EXPECT_EQ(Profond->Items(1)->GetImageIndex(), 1);

  // The colour at (1, 1) and the alpha at (0, 0) of the picture beside the item captioned ACaption.
  const auto Pixels = [](TMenuItem* AParent, const String& ACaption) {
    QMenu Menu;
    AParent->RemplirMenuQt(Menu);
    for (const QAction* const Action : Menu.actions())
      if (Action->text() == ACaption) {
        const QImage Rendu = Action->icon().pixmap(4, 4).toImage();
        return std::pair{Rendu.pixel(1, 1) & 0xFFFFFF, qAlpha(Rendu.pixel(0, 0))};
      }
    // A missing item gives alpha -1, which no real pixel can have, so it cannot pass for a
    // picture.
    return std::pair{0u, -1};
  };
  EXPECT_EQ(Pixels(Profond, u"Rouge"_s), (std::pair{0xFF0000u, 0}));
  EXPECT_EQ(Pixels(Profond, u"Vert"_s), (std::pair{0x00FF00u, 255}));
  // Index 0 is red in the menu's list and blue in Propre's, so blue shows that the nearer list was
  // used.
  EXPECT_EQ(Pixels(Propre, u"Bleu"_s), (std::pair{0x0000FFu, 255}));
}

TEST_F(TEssaiMenus, BarreDeMenuAuDessusDeLaZoneClient) {
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetBounds(0, 0, 300, 200);
  auto* const Principal = new TMainMenu(Fiche);
  auto* const Fichier = new TMenuItem(Fiche);
  Fichier->SetCaption(u"&Fichier"_s);
  Principal->Items()->Add(Fichier);
  auto* const Client = new TWinControl(Fiche);
  Client->SetParent(Fiche);
  Client->SetAlign(TAlign::alClient);
  // The menu is attached after the client control was aligned, so the form has to align it again
  // below the bar.
  Fiche->SetMenu(Principal);
  EXPECT_GT(Fiche->ClientRect().Top, 0);
  EXPECT_EQ(Client->Top(), Fiche->ClientRect().Top);
  Principal->Free();
  EXPECT_EQ(Fiche->GetMenu(), nullptr);
  // Freeing the menu clears the form's reference and gives the bar's height back to the client
  // control.
  EXPECT_EQ(Client->Top(), 0);
  // The form was created without an owner, so the test frees it, and with it the controls and
  // items it owns.
  Fiche->Free();
}
