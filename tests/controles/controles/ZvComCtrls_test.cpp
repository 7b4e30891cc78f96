/*
 * Checks the page control, the scroll box and the tool bar on a form, through simulated clicks,
 * wheel turns, timer ticks and grabbed pictures. Results are read back as positions, event counts,
 * captions and pixel colours. The resize timer is ticked by hand and the drop-down menu is
 * answered from a QTimer, so no test waits for a user.
 */
#include "controles/controles/ZvComCtrls.h"

#include "vcl/menus/Menus.h"

#include "support/FicheEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace {

// Makes TimerTick callable, so that a test ends the resize delay itself instead of waiting for it.
class TBoiteEssai final : public TZvScrollBox {
  NORVIK_CLASSE(TBoiteEssai, TZvScrollBox);
  using TZvScrollBox::TimerTick;
  using TZvScrollBox::TZvScrollBox;
};

class TEssaiComCtrls : public TEssaiSurFiche {
protected:
  // How many pixels of the picture have that colour.
  static Integer Compter(const QImage& AImage, TColor ACouleur) {
    // Only exact matches count, so the blended pixels on the edges of letters are left out.
    const QRgb Cible = CouleurVersQColor(ACouleur).rgb();
    Integer Nombre = 0;
    for (int Y = 0; Y < AImage.height(); ++Y)
      for (int X = 0; X < AImage.width(); ++X)
        if (AImage.pixel(X, Y) == Cible) ++Nombre;
    return Nombre;
  }
};

}  // namespace

TEST_F(TEssaiComCtrls, OngletsSelonLeDpiEtChoixDePage) {
  TZvPageControl* const Pages = Creer<TZvPageControl>();
  auto* const Serveur = new TTabSheet(Pages);
  Serveur->SetCaption(u"Serveur"_s);
  Serveur->SetPageControl(Pages);
  auto* const Journal = new TTabSheet(Pages);
  Journal->SetCaption(u"Journal"_s);
  Journal->SetPageControl(Pages);
  // No page was chosen: the first one attached becomes the active page, and attaching the second
  // does not change that.
  EXPECT_EQ(Pages->GetActivePage(), Serveur);
  EXPECT_EQ(Pages->TabRect(0).Height(), 20);
  EXPECT_EQ(Serveur->Top(), 20) << "la page sous les onglets";
  Integer Changements = 0;
  Pages->OnChange = [&](TObject*) { ++Changements; };
  const TRect Onglet = Pages->TabRect(1);
  // The middle of the second tab; 10 is half of the 20 pixel tab height checked above.
  CliquerEn(Pages, {(Onglet.Left + Onglet.Right) / 2, 10});
  EXPECT_EQ(Pages->GetActivePageIndex(), 1);
  EXPECT_TRUE(Journal->GetVisible());
  EXPECT_FALSE(Serveur->GetVisible());
  EXPECT_EQ(Changements, 1);
  // The tab height follows the scale: 20 * 144 / 96 = 30.
  Pages->ChangeScale(144, 96);
  EXPECT_EQ(Pages->GetTabHeight(), 30) << "à 144 DPI";
  EXPECT_EQ(Pages->TabRect(0).Height(), 30);
}

TEST_F(TEssaiComCtrls, FinDeRafaleDeRedimensionnements) {
  TBoiteEssai* const Boite = Creer<TBoiteEssai>();
  Integer Fins = 0;
  Boite->OnPostResize = [&](TObject*) { ++Fins; };
  // The width goes from 100 to 109, so each call is a real change that puts off the end of the
  // burst.
  for (Integer I = 0; I < 10; ++I)
    Boite->SetBounds(0, 0, 100 + I, 100);
  EXPECT_EQ(Fins, 0);
  // One tick stands for the delay running out after the last change, and it reports the whole
  // burst once.
  Boite->TimerTick(1);
  EXPECT_EQ(Fins, 1) << "une seule fin pour dix redimensionnements";
  // The size changes while the box is hidden, and the second end comes without any tick.
  Boite->SetVisible(false);
  Boite->SetBounds(0, 0, 150, 100);
  Boite->SetVisible(true);
  EXPECT_EQ(Fins, 2) << "tout de suite quand la boîte se montre avant le délai";
}

TEST_F(TEssaiComCtrls, LaMoletteNeDefileQuAvecUneBarreVerticale) {
  TZvScrollBox* const Boite = Creer<TZvScrollBox>();
  Boite->SetBounds(0, 0, 200, 100);
  auto* const Contenu = new TWinControl(Boite);
  Contenu->SetParent(Boite);
  Contenu->SetBounds(0, 0, 150, 80);
  // The content is 80 high in a box of 100, so there is nothing to scroll and the wheel must leave
  // the position at 0.
  TournerMolette(Boite, {50, 50}, -1);
  EXPECT_EQ(Boite->GetPositionVerticale(), 0) << "le contenu tient : pas de défilement";
  Contenu->SetBounds(0, 0, 150, 800);
  ASSERT_TRUE(Boite->BarreVerticaleVisible());
  // With 800 pixels of content, one notch down moves by 120 and one notch up brings the position
  // back to 0.
  TournerMolette(Boite, {50, 50}, -1);
  EXPECT_EQ(Boite->GetPositionVerticale(), 120);
  TournerMolette(Boite, {50, 50}, 1);
  EXPECT_EQ(Boite->GetPositionVerticale(), 0);
}

TEST_F(TEssaiComCtrls, BoutonsDeLaBarreAuxCouleursDuJeu) {
  TZvToolBar* const Barre = Creer<TZvToolBar>();
  Barre->FCouleurFond = Barre->FJeuCouleurs.Sombre;
  Barre->FCouleurTexte = clWhite;
  // Thick strokes: some pixels of the caption take its colour exactly.
  TFont Police;
  Police.SetName(u"Arial"_s);
  Police.SetHeight(-24);
  Police.SetStyle({TFontStyle::fsBold});
  Barre->SetFont(Police);
  Barre->SetHeight(40);
  TToolButton* const Actif = Barre->AjouterBouton(u"IIII"_s);
  TToolButton* const Inactif = Barre->AjouterBouton(u"IIII"_s);
  Inactif->SetEnabled(false);
  EXPECT_EQ(Inactif->Left(), Actif->Left() + Actif->Width());
  const QImage ImageInactif = Inactif->grab().toImage();
  // Pixel (1, 1) lies in the corner, away from the caption, so it gives the background.
  EXPECT_EQ(ImageInactif.pixelColor(1, 1), CouleurVersQColor(Barre->FJeuCouleurs.Sombre));
  EXPECT_GT(Compter(ImageInactif, Barre->FJeuCouleurs.Moyen), 0) << "le libellé d'un bouton inactif";
  // The bar's text colour must not appear at all on the disabled button, while the enabled one
  // does use it.
  EXPECT_EQ(Compter(ImageInactif, clWhite), 0);
  EXPECT_GT(Compter(Actif->grab().toImage(), clWhite), 0);
  Actif->SetDown(true);
  EXPECT_EQ(Actif->grab().toImage().pixelColor(1, 1), CouleurVersQColor(Barre->FJeuCouleurs.Fonce));
}

// A button per visible top item, which drops that item's menu below it; a command chosen runs. The buttons follow
// the items when the menu is given again.
TEST_F(TEssaiComCtrls, LaBarreMontreLeMenuParSesBoutons) {
  TZvToolBar* const Barre = Creer<TZvToolBar>();
  Barre->SetAlign(TAlign::alLeft);
  auto* const Menu = new TMainMenu(FFiche.Get());
  QStringList Choisis;
  for (const String& Libelle : {u"&Fichier"_s, u"Cachée"_s, u"Configuration"_s}) {
    auto* const Item = new TMenuItem(Menu);
    Item->SetCaption(Libelle);
    // The hidden item still goes into the menu, which lets the test see that it keeps a button of
    // its own.
    Item->SetVisible(Libelle != u"Cachée"_s);
    auto* const Commande = new TMenuItem(Menu);
    Commande->SetCaption(u"Commande de "_s + Libelle);
    // Commande is captured by value because the loop variable is gone when the command runs;
    // Choisis outlives the menu's use and is taken by reference.
    Commande->OnClick = [&Choisis, Commande](TObject*) { Choisis << Commande->GetCaption(); };
    Item->Add(Commande);
    Menu->Items()->Add(Item);
  }
  Barre->SetMenu(Menu);
  const auto Boutons = [Barre] {
    QStringList Libelles;
    for (Integer I = 0; I < Barre->ButtonCount(); ++I)
      if (Barre->Buttons(I)->GetVisible()) Libelles << Barre->Buttons(I)->GetCaption();
    return Libelles;
  };
  // The ampersand that marks the shortcut letter is not part of the button's caption.
  EXPECT_EQ(Boutons(), QStringList({u"Fichier"_s, u"Configuration"_s}));
  // Index 2 and not 1: the hidden item has a button too, so button indexes match item indexes.
  TToolButton* const Configuration = Barre->Buttons(2);
  // The bar is exactly as wide as its buttons and ends at the right edge of the last one.
  EXPECT_EQ(Barre->Width(), Configuration->Left() + Configuration->Width());
  QStringList Montres;
  QTimer Choix;
  // The menu is open only while the click is being handled, so it has to be read, answered and
  // closed from a timer started before that click.
  QObject::connect(&Choix, &QTimer::timeout, [&Montres] {
    auto* const Deroule = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A tick may come when no menu is open; the next one tries again.
    if (!Deroule) return;
    for (QAction* const Action : Deroule->actions())
      Montres << Action->text();
    Deroule->actions().at(0)->trigger();
    Deroule->close();
  });
  Choix.start(10);
  Cliquer(*Configuration);
  Choix.stop();
  EXPECT_EQ(Montres, QStringList({u"Commande de Configuration"_s}));
  EXPECT_EQ(Choisis, QStringList({u"Commande de Configuration"_s}));
  // The button does not stay down once its menu is closed.
  EXPECT_FALSE(Configuration->GetDown());

  // Both visibilities are swapped before the menu is given again, so one button has to appear and
  // another to vanish.
  Menu->Items()->Items(1)->SetVisible(true);
  Menu->Items()->Items(0)->SetVisible(false);
  Barre->SetMenu(Menu);
  EXPECT_EQ(Boutons(), QStringList({u"Cachée"_s, u"Configuration"_s}));
}

TEST_F(TEssaiComCtrls, MessagesDeDefilementQuiPeuventChangerLaPosition) {
  TZvScrollBox* const Boite = Creer<TZvScrollBox>();
  Boite->SetBounds(0, 0, 200, 100);
  auto* const Contenu = new TWinControl(Boite);
  Contenu->SetParent(Boite);
  Contenu->SetBounds(0, 0, 150, 800);
  std::vector<TScrollCode> Codes;
  Boite->OnVScroll = [&](TObject*, TScrollCode ACode, Integer& APosition) {
    Codes.push_back(ACode);
    // The position is passed by reference, so what the handler writes replaces the position the
    // scroll bar asked for.
    APosition = 50;
  };
  // The bar is picked by its orientation, since the search can return horizontal ones too.
  QScrollBar* Verticale = nullptr;
  for (QScrollBar* Barre : Boite->findChildren<QScrollBar*>())
    if (Barre->orientation() == Qt::Vertical) Verticale = Barre;
  ASSERT_NE(Verticale, nullptr);
  // Acts as a click on the bar's down arrow, which must arrive as a single scLineDown.
  Verticale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Codes, std::vector{TScrollCode::scLineDown});
  EXPECT_EQ(Boite->GetPositionVerticale(), 50) << "la position changée par l'événement";
  // The content moves up by the position the handler chose: 50 gives a top of -50.
  EXPECT_EQ(Contenu->Top(), -50);
}
