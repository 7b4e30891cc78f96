/*
 * Exercises a popup menu that offers a search entry once it holds enough commands, paints its
 * glyph items itself, and can be turned into a Qt menu or an HTML table. Showing it blocks until
 * it closes, so a timer started beforehand acts on it from inside. The search goes through one
 * instance shared by the process, which a test replaces by a counting stub and TearDown clears.
 * Drawing is judged by pixels, either on the base fixture's canvas or on a grab of the menu on
 * screen.
 */
#include "controles/menus/ZvPopupMenu.h"

#include "application/TracePngEcran.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include "support/CanvasEssai.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace {

// Stands in for the real search and just counts the calls. It keeps a reference to the test's
// counter, so it must not be called once that test has returned.
class TRechercheEssai final : public TImplemente<TObjetInterfacable, IInstanciateurSearchPopupMenuItem> {
  NORVIK_CLASSE(TRechercheEssai, TObjetInterfacable);

  explicit TRechercheEssai(Integer& ARecherches) : TImplemente(true), FRecherches(ARecherches) {}
  void ChercherDansMenu(TPopupMenu*) override { ++FRecherches; }

private:
  Integer& FRecherches;
};

class TEssaiPopupMenu : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    FProprietaire = new TComponent(nullptr);
    FMenu = new TZvPopupMenu(FProprietaire);
  }
  void TearDown() override {
    FProprietaire->Free();
    // Clears the shared searcher even when a test stopped early, since its counter was a local of
    // that test.
    SetInstanciateurSearchPopupMenuItem(nullptr);
  }
  // Each command has a handler, which makes it count towards the search threshold. Numbering
  // restarts at 0 on each call, so captions may repeat.
  void AjouterCommandes(Integer ANombre) {
    for (Integer I = 0; I < ANombre; ++I)
      FMenu->AjouterItem(u"Commande %1"_s.arg(I), [](TObject*) {});
  }
  // Shows the menu and closes it at once, or chooses its first item.
  void Montrer(bool AChoisirPremier = false) {
    // The timer repeats until Popup returns: a tick that comes before the menu is up finds no
    // popup and leaves the work to the next one.
    QTimer Fermeture;
    QObject::connect(&Fermeture, &QTimer::timeout, [AChoisirPremier] {
      if (QWidget* const Popup = QApplication::activePopupWidget()) {
        // Triggered while the menu is still open. With more than fifteen commands the first action
        // is the search entry.
        if (AChoisirPremier) Popup->actions().at(0)->trigger();
        Popup->close();
      }
    });
    Fermeture.start(10);
    FMenu->Popup(10, 10);
  }

  TComponent* FProprietaire;
  TZvPopupMenu* FMenu;
};

TEST_F(TEssaiPopupMenu, ItemDeRechercheAuDelaDeQuinzeCommandes) {
  // Exactly at the limit: 15 commands bring no search entry, the sixteenth does.
  AjouterCommandes(15);
  Integer Ouvertures = 0, Fermetures = 0;
  FMenu->OnInitBeforePopup = [&](TObject*) { ++Ouvertures; };
  FMenu->OnPopupClosed = [&](TObject*) { ++Fermetures; };
  Montrer();
  EXPECT_EQ(FMenu->GetItemRecherche(), nullptr);
  EXPECT_EQ(FMenu->Items()->Count(), 15);
  AjouterCommandes(1);
  Montrer();
  // Shown a second time to prove that the search entry is not added again.
  Montrer();
  EXPECT_EQ(Ouvertures, 3);
  EXPECT_EQ(Fermetures, 3);
  TMenuItem* const Racine = FMenu->Items();
  // Search entry, line and 16 commands make 18; adding the pair at each showing would give 20.
  ASSERT_EQ(Racine->Count(), 18);
  EXPECT_EQ(Racine->Items(0), FMenu->GetItemRecherche());
  EXPECT_EQ(Racine->Items(0)->GetCaption(), u"Chercher dans ce menu..."_s);
  EXPECT_EQ(Racine->Items(0)->GetTag(), TagItemRecherche);
  EXPECT_TRUE(FMenu->GetItemRecherche()->StylePolice.Contient(TFontStyle::fsItalic));
  EXPECT_EQ(FMenu->GetItemRecherche()->InfoChar.FCodeChar, C_icon_search);
  EXPECT_TRUE(Racine->Items(1)->IsLine());
}

TEST_F(TEssaiPopupMenu, LesCommandesCacheesOuSansActionNeComptentPas) {
  // The count must stay at these 14 after the hidden item, the title without a handler and the
  // hidden submenu are added.
  AjouterCommandes(14);
  FMenu->AjouterItem(u"Cachée"_s, [](TObject*) {})->SetVisible(false);
  FMenu->AjouterItem(u"Titre"_s, nullptr);
  TDrawMenuItem* const Sous = FMenu->AjouterItem(u"Sous-menu caché"_s, nullptr);
  auto* const Dedans = new TMenuItem(FProprietaire);
  Dedans->OnClick = [](TObject*) {};
  Sous->Add(Dedans);
  // Hiding the submenu takes Dedans out of the count, though Dedans itself is still visible.
  Sous->SetVisible(false);
  EXPECT_EQ(CompterCommandesMenu(FMenu->Items(), NombreCommandesSansRecherche), 14);
  Sous->SetVisible(true);
  // Now Dedans counts, giving 14 + 1; the submenu has no handler of its own and adds nothing.
  EXPECT_EQ(CompterCommandesMenu(FMenu->Items(), NombreCommandesSansRecherche), 15);
}

TEST_F(TEssaiPopupMenu, LItemDeRechercheLanceLaRecherche) {
  Integer Recherches = 0;
  SetInstanciateurSearchPopupMenuItem(IRef<IInstanciateurSearchPopupMenuItem>(Creer<TRechercheEssai>(Recherches)));
  AjouterCommandes(16);
  // Sixteen commands put the search entry first, so choosing the first item starts one search.
  Montrer(true);
  EXPECT_EQ(Recherches, 1);
  SetInstanciateurSearchPopupMenuItem(nullptr);
  // With no searcher installed, a click on the entry must pass without effect.
  FMenu->GetItemRecherche()->Click();
  EXPECT_EQ(Recherches, 1);
}

TEST_F(TEssaiPopupMenu, LeGlypheDevientLImageDeLAction) {
  FMenu->AjouterItemAvecGlyphe(
      u"Avec glyphe"_s,
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      [](TObject*) {});
  QMenu Menu;
  // The item was given a glyph and no image number, so the icon found on the action has to come
  // from the glyph.
  FMenu->Items()->RemplirMenuQt(Menu);
  ASSERT_EQ(Menu.actions().size(), 1);
  EXPECT_FALSE(Menu.actions().at(0)->icon().isNull());
}

TEST_F(TEssaiPopupMenu, DessinDUnItem) {
  TDrawMenuItem* const Item = FMenu->AjouterItemAvecGlyphe(
      u"Ouvrir"_s,
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      [](TObject*) {});
  // Drawn straight on the canvas, without showing the menu. The three rows start at 0, 30 and 60
  // and are 24 high, so none paints over another.
  Item->DessinerItem(Canvas(), Rect(0, 0, 150, 24), {TOwnerDrawStateItem::odSelected});
  // Column 149 is the last of the 150, well past the short caption, so it gives the background
  // colour.
  EXPECT_EQ(Pixel(149, 0), 0x91C8F7u);
  // Pure red in the first 30 columns is the glyph. A minimum is asked for rather than an exact
  // count, which would depend on how the font is rendered.
  int Rouges = 0;
  for (int Y = 0; Y < 24; ++Y)
    for (int X = 0; X < 30; ++X)
      if (Pixel(X, Y) == 0xFF0000) ++Rouges;
  EXPECT_GT(Rouges, 10);
  // Greyed and selected together have a background of their own, slightly different from the
  // selected one.
  Item->DessinerItem(Canvas(), Rect(0, 30, 150, 54), {TOwnerDrawStateItem::odSelected, TOwnerDrawStateItem::odGrayed});
  EXPECT_EQ(Pixel(149, 30), 0x95CBFBu);
  Item->DessinerItem(Canvas(), Rect(0, 60, 150, 84), {});
  EXPECT_EQ(Pixel(149, 60), 0xF9F9F9u);
}

// Shown, a glyph item paints its row through its drawing, in the menu's colours by state, and the glyph
// drawn reaches the structure spy's record; a plain item keeps the style's drawing.
TEST_F(TEssaiPopupMenu, LeMenuMontrePeintSesItemsDessines) {
  const bool Espion = OptionsLibrairies().EspionStructureNorvik;
  OptionsLibrairies().EspionStructureNorvik = true;
  // Runs on leaving the test, including through a failed ASSERT, so the option and the records do
  // not leak into other tests.
  const TALaSortie Remettre([Espion] {
    OptionsLibrairies().EspionStructureNorvik = Espion;
    TDebuggerListeImage::Reset();
  });
  // Empties the record so that the count at the end comes from this menu alone.
  TDebuggerListeImage::Reset();
  FMenu->AjouterItemAvecGlyphe(
      u"Ouvrir"_s,
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      [](TObject*) {});
  FMenu->AjouterItem(u"Fermer"_s, [](TObject*) {});
  QList<QColor> Fonds;
  QTimer Fermeture;
  QObject::connect(&Fermeture, &QTimer::timeout, [&Fonds] {
    auto* const Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Not open yet: the next tick tries again.
    if (!Menu) return;
    const auto Fond = [Menu](Integer AIndex) {
      const QRect Rangee = Menu->actionGeometry(Menu->actions().at(AIndex));
      // Near the right edge at mid-height, away from the caption, so the pixel is background.
      return Menu->grab().toImage().pixelColor(Rangee.right() - 2, Rangee.center().y());
    };
    // Both rows are sampled before one is made active; the third sample is the first row again,
    // now selected.
    Fonds << Fond(0) << Fond(1);
    Menu->setActiveAction(Menu->actions().at(0));
    Fonds << Fond(0);
    Menu->close();
  });
  Fermeture.start(10);
  FMenu->Popup(10, 10);
  // Guards the indexing below, should the timer never have found a QMenu.
  ASSERT_EQ(Fonds.size(), 3);
  EXPECT_EQ(Fonds[0], QColor(0xF9, 0xF9, 0xF9));
  EXPECT_NE(Fonds[1], QColor(0xF9, 0xF9, 0xF9));
  EXPECT_EQ(Fonds[2], QColor(0x91, 0xC8, 0xF7));
  const auto& Enregistrements = TDebuggerListeImage::GetEnregistrements();
  const auto Glyphes = Enregistrements.find(TDebuggerListeImage::TDebugType::dtPelmChar);
  ASSERT_NE(Glyphes, Enregistrements.end());
  // Each grab paints the row again, yet one is expected: repeated paints of a glyph are not added
  // up.
  EXPECT_EQ(Glyphes->second.Nombre, 1);
}

TEST_F(TEssaiPopupMenu, MenuEnHtml) {
  // A menu without items gives an empty text, not an empty table.
  EXPECT_TRUE(GetHtmlMenu(FMenu).isEmpty());
  // The first ampersand marks the access key and disappears; the second, followed by a blank, is
  // text and comes out as &amp;.
  TDrawMenuItem* const Fichier = FMenu->AjouterItem(u"&Fichier & dossier"_s, [](TObject*) {});
  Fichier->SetShortCut(ShortCut('O', {TShiftStateItem::ssCtrl}));
  FMenu->AjouterItem(u"-"_s, nullptr);
  TDrawMenuItem* const Titre = FMenu->AjouterItem(u"Titre"_s, nullptr);
  auto* const Dedans = new TMenuItem(FProprietaire);
  Dedans->SetCaption(u"Dedans"_s);
  Dedans->OnClick = [](TObject*) {};
  Dedans->SetEnabled(false);
  Titre->Add(Dedans);
  // A hidden item is still listed, in red like the disabled one under it.
  Titre->SetVisible(false);
  // The first row alone has a top border, and the last row of each level, here Titre and Dedans, a
  // bottom one. One level down adds 20px of padding, a line becomes centred dashes, and the second
  // cell appears just for the item with a shortcut.
  EXPECT_EQ(GetHtmlMenu(FMenu),
            u"<table cellpadding=\"0\">"
            "<tr><td style=\"padding-left: 0px;border-top: 1px;\"><div style=\"border-color: gray; padding-left: 5px; "
            "padding-right: 5px;border-width: 0 1 0 1px;\">Fichier &amp; dossier</div></td><td>Ctrl+O</td></tr>"
            "<tr><td style=\"padding-left: 0px;text-align: center; font-weight: bold;\"><div style=\"border-color: "
            "gray; padding-left: 5px; padding-right: 5px;border-width: 0 1 0 1px;\">-----------------</div></td></tr>"
            "<tr><td style=\"padding-left: 0px;color: red;\"><div style=\"border-color: gray; padding-left: 5px; "
            "padding-right: 5px;border-width: 0 1 1 1px;\">Titre</div></td></tr>"
            "<tr><td style=\"padding-left: 20px;color: red;\"><div style=\"border-color: gray; padding-left: 5px; "
            "padding-right: 5px;border-width: 0 1 1 1px;\">Dedans</div></td></tr>"
            "</table>"_s);
}

}  // namespace
