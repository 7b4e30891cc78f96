/*
 * Checks a model that fills a popup menu with copies of items living in another menu. The fixture
 * makes one owner for the source menu, the popup and the source items, and ties the model to the
 * popup. Items go to the model with a group and a rank; a rebuild, asked for directly or set off
 * by showing the popup, writes the copies that the tests read back. Clicks end up in FCliques,
 * which shows whether a copy still reaches its source's handler.
 */
#include "controles/menus/MenuContextuel.h"

#include "support/ApplicationWidgets.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TEssaiMenuContextuel : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FProprietaire = new TComponent(nullptr);
    FSource = new TPopupMenu(FProprietaire);
    FPopup = new TZvPopupMenu(FProprietaire);
    FModele = Creer<TMenuContextuel>(FPopup);
  }
  void TearDown() override {
    FModele->Free();
    // Takes the menus and the source items with it; the model has no owner, hence its own Free
    // just before.
    FProprietaire->Free();
  }
  TMenuItem* Source(const String& ACaption, TMenuItem* AParent = nullptr) {
    auto* const Item = new TMenuItem(FProprietaire);
    Item->SetCaption(ACaption);
    // The caption is captured by value because the handler outlives this call.
    Item->OnClick = [this, ACaption](TObject*) { FCliques << ACaption; };
    (AParent ? AParent : FSource->Items())->Add(Item);
    return Item;
  }
  QStringList Captions() const {
    QStringList Resultat;
    for (Integer I = 0; I < FPopup->Items()->Count(); ++I)
      Resultat << FPopup->Items()->Items(I)->GetCaption();
    return Resultat;
  }

  TComponent* FProprietaire;
  TPopupMenu* FSource;
  TZvPopupMenu* FPopup;
  TMenuContextuel* FModele;
  QStringList FCliques;
};

TEST_F(TEssaiMenuContextuel, GroupesRangsEtSeparateurs) {
  // Groups 1, 2 and 3 hold 1, 2 and 2 items, so two lines are put between them: 5 + 2 = 7 entries.
  // Couper and Coller keep the order they were added in, while at the shared rank 5 Alpha passes
  // ahead of the item added before it.
  FModele->AjouterItem(Source(u"Couper"_s), 2, 0);
  FModele->AjouterItem(Source(u"Ouvrir"_s), 1, 0);
  FModele->AjouterItem(Source(u"Coller"_s), 2, 0);
  FModele->Elements().Ajouter(Source(u"zèbre"_s), 3, 5, u"Autre nom"_s, -1, -1);
  FModele->Elements().Ajouter(Source(u"Alpha"_s), 3, 5, {}, -1, -1);
  FModele->Reconstruire();
  EXPECT_EQ(Captions(),
            (QStringList{u"Ouvrir"_s, u"-"_s, u"Couper"_s, u"Coller"_s, u"-"_s, u"Alpha"_s, u"Autre nom"_s}));
  // Index 3 is Coller, as the first line takes index 1.
  FPopup->Items()->Items(3)->Click();
  EXPECT_EQ(FCliques, QStringList{u"Coller"_s});
  // The copies are rebuilt, the sources stay.
  FModele->Reconstruire();
  EXPECT_EQ(FPopup->Items()->Count(), 7);
  EXPECT_EQ(FSource->Items()->Count(), 5);
}

TEST_F(TEssaiMenuContextuel, VisibiliteSousParentInactifEtImages) {
  TMenuItem* const Parent = Source(u"Parent"_s);
  TMenuItem* const Enfant = Source(u"Enfant"_s, Parent);
  // Enfant itself stays enabled; its disabled parent is enough to hide the copy at index 0.
  Parent->SetEnabled(false);
  FModele->AjouterItem(Enfant, 1, 0);
  TMenuItem* const Inactif = Source(u"Inactif"_s);
  Inactif->SetImageIndex(4);
  Inactif->SetEnabled(false);
  FModele->AjouterItem(Inactif, 1, 0);
  // The same source may be added twice. This disabled entry shows its last number, 7, whereas the
  // plain one shows -1 although its source carries 4.
  FModele->Elements().Ajouter(Inactif, 1, 9, u"Inactif avec image"_s, 3, 7);
  TMenuItem* const Sous = Source(u"Sous-menu"_s);
  Source(u"Dedans"_s, Sous)->SetVisible(false);
  FModele->AjouterItem(Sous, 2, 0);
  FModele->Reconstruire();
  TMenuItem* const Racine = FPopup->Items();
  ASSERT_EQ(Racine->Count(), 5);
  EXPECT_FALSE(Racine->Items(0)->GetVisible());
  EXPECT_EQ(Racine->Items(1)->GetImageIndex(), -1);
  EXPECT_EQ(Racine->Items(2)->GetImageIndex(), 7);
  ASSERT_EQ(Racine->Items(4)->Count(), 1);
  // A hidden child is still copied, and stays hidden.
  EXPECT_FALSE(Racine->Items(4)->Items(0)->GetVisible());
}

TEST_F(TEssaiMenuContextuel, ImagesDuMenuEtDesSousMenus) {
  auto* const Images = new TImageList(FProprietaire);
  Images->Add(QImage(4, 4, QImage::Format_RGB32));
  FModele->Elements().SetImageList(Images);
  TMenuItem* const Sous = Source(u"Sous-menu"_s);
  Source(u"Dedans"_s, Sous);
  Sous->SetSubMenuImages(Images);
  FModele->AjouterItem(Sous, 1, 0);
  FModele->Reconstruire();
  EXPECT_EQ(FPopup->GetImages(), Images);
  TImageList* const Copie = FPopup->Items()->Items(0)->GetSubMenuImages();
  ASSERT_NE(Copie, nullptr);
  // The popup shares the model's list, but a submenu gets its own copy of the images.
  EXPECT_NE(Copie, Images);
  EXPECT_EQ(Copie->Count(), 1);
}

TEST_F(TEssaiMenuContextuel, LaReconstructionPrecedeLAffichageEtGardeLaRecherche) {
  for (int I = 0; I < 16; ++I)
    FModele->AjouterItem(Source(u"Commande %1"_s.arg(I)), 1, 0);
  Integer Avant = 0, Apres = 0;
  FModele->OnAvantReconstruction = [&](TObject* ASender) { Avant += ASender == FModele; };
  FModele->OnApresReconstruction = [&](TObject* ASender) { Apres += ASender == FPopup; };
  for (int Fois = 0; Fois < 2; ++Fois) {
    QTimer Fermeture;
    QObject::connect(&Fermeture, &QTimer::timeout, [] {
      if (QWidget* const Popup = QApplication::activePopupWidget()) Popup->close();
    });
    // Started before Popup, which returns once the menu is closed. The timer repeats, so a tick
    // that finds no popup does no harm.
    Fermeture.start(10);
    FPopup->Popup(0, 0);
  }
  EXPECT_EQ(Avant, 2);
  EXPECT_EQ(Apres, 2);
  ASSERT_NE(FPopup->GetItemRecherche(), nullptr);
  // 16 commands, plus the search entry and its line.
  EXPECT_EQ(FPopup->Items()->Count(), 18);
}

TEST_F(TEssaiMenuContextuel, LeModeleOuLePopupPeuventPartirLePremier) {
  FModele->AjouterItem(Source(u"Ouvrir"_s), 1, 0);
  FModele->Free();
  FModele = Creer<TMenuContextuel>(FPopup);
  EXPECT_TRUE(FPopup->OnInitBeforePopup);
  FModele->Free();
  EXPECT_FALSE(FPopup->OnInitBeforePopup);
  FModele = Creer<TMenuContextuel>(FPopup);
  FPopup->Free();
  // The popup is gone, so this must do nothing; the model stays valid for TearDown to free.
  FModele->Reconstruire();
}

}  // namespace
