/*
 * Checks a flat image button: groups of buttons that stay down, repeated clicks, the drop-down
 * menu, focus, keyboard, hints, sizes and painting. Each test creates its buttons on a fresh form,
 * sends them mouse and key events, and reads back click counts, state or pixels. Time comes from a
 * clock the tests control and repetition ticks are called by hand, so the timings are exact. The
 * test menu only records its position, so none really opens.
 */
#include "controles/controles/ZvFlatBoutonImage.h"

#include "controles/controles/ZvCurseurs.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "graphisme/images/ZvPNGImage.h"
#include "controles/menus/ZvPopupMenu.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QToolTip>

namespace {

// Current time in milliseconds for the application clock. It is global so that the lambda that
// returns it needs no capture, and it keeps its value between tests, so a test that depends on it
// sets it first.
Int64 GHorloge = 0;

// The repetition ticks, delivered by the test instead of the event loop.
class TBoutonEssai final : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TBoutonEssai, TZvFlatBoutonImage);
  using TZvFlatBoutonImage::TimerTick;
  using TZvFlatBoutonImage::TZvFlatBoutonImage;
};

// Records where it would have shown instead of showing.
class TMenuEssai final : public TZvPopupMenu {
  NORVIK_CLASSE(TMenuEssai, TZvPopupMenu);
  using TZvPopupMenu::TZvPopupMenu;

  void Popup(Integer AX, Integer AY) override { Points.push_back({AX, AY}); }
  std::vector<TPoint> Points;
};

class TEssaiFlatBouton : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 300, 200);
    THorlogeApplication::Definir([] { return GHorloge; });
  }
  // The clock set in SetUp is shared by the whole process, so it is taken out before other tests
  // run.
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // The form owns the button, so tests never delete one. The name matters to the caption, as
  // TaillesSelonLeLibelle shows.
  TBoutonEssai* Creer(const String& ANom = {}) {
    auto* const Bouton = new TBoutonEssai(FFiche.Get());
    Bouton->SetName(ANom);
    Bouton->SetParent(FFiche.Get());
    return Bouton;
  }
  static void Touche(QWidget* AWidget, int ACle) {
    QKeyEvent Appui(QEvent::KeyPress, ACle, Qt::NoModifier, ACle == Qt::Key_Space ? u" "_s : u"\r"_s);
    QApplication::sendEvent(AWidget, &Appui);
  }
  static TPoint Centre(const TRect& ARect) { return {(ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2}; }

  TPossede<TForm> FFiche;
};

}  // namespace

TEST_F(TEssaiFlatBouton, GroupeUnSeulEnfonceEtAllowAllUp) {
  TZvFlatBoutonImage* const A = Creer();
  TZvFlatBoutonImage* const B = Creer();
  // The same non-zero index puts both buttons in one group, where pressing one brings the other
  // up.
  A->SetGroupIndex(3);
  B->SetGroupIndex(3);
  B->SetLeft(30);
  A->Click();
  EXPECT_TRUE(A->EstEnfonce());
  B->Click();
  EXPECT_TRUE(B->EstEnfonce());
  EXPECT_FALSE(A->EstEnfonce());
  B->Click();
  EXPECT_TRUE(B->EstEnfonce()) << "sans AllowAllUp le bouton enfoncé le reste";
  B->SetAllowAllUp(true);
  EXPECT_TRUE(A->GetAllowAllUp()) << "AllowAllUp est transmis au groupe";
  B->Click();
  EXPECT_FALSE(B->EstEnfonce());

  A->SetEnfonce(true);
  // Disabling the button itself loses the down state, and enabling it again does not restore it.
  A->SetEnabled(false);
  A->SetEnabled(true);
  EXPECT_FALSE(A->EstEnfonce()) << "désactivé puis réactivé, il remonte";

  TZvFlatBoutonImage* const Seul = Creer();
  // This button was given no group index, so the request to hold it down has no effect.
  Seul->SetEnfonce(true);
  EXPECT_FALSE(Seul->EstEnfonce()) << "hors groupe, jamais enfoncé";
  Integer Clics = 0;
  B->OnClick = [&](TObject*) { ++Clics; };
  // Puts the button down from code without running OnClick, which the counter confirms.
  B->SetEnfonceSansClic(true);
  EXPECT_TRUE(B->EstEnfonce());
  EXPECT_EQ(Clics, 0);
}

// A window disabled and enabled again, as wait windows and remote calls do, keeps a button down; the
// button's own Enabled brings it up.
TEST_F(TEssaiFlatBouton, FenetreDesactiveeGardeLeBoutonEnfonce) {
  TZvFlatBoutonImage* const Bouton = Creer();
  Bouton->SetGroupIndex(3);
  Bouton->SetEnfonce(true);
  FFiche->SetEnabled(false);
  // The button's own Enabled was not touched, yet it paints as disabled through its form; the down
  // state is kept behind that picture.
  EXPECT_EQ(Bouton->GetTypeImageCourante(), EnumFBITypeImage::FBITI_Disabled);
  FFiche->SetEnabled(true);
  EXPECT_TRUE(Bouton->EstEnfonce());
  EXPECT_EQ(Bouton->GetTypeImageCourante(), EnumFBITypeImage::FBITI_Down);
  Bouton->SetEnabled(false);
  Bouton->SetEnabled(true);
  EXPECT_FALSE(Bouton->EstEnfonce()) << "désactivé lui-même, il remonte";
}

TEST_F(TEssaiFlatBouton, RepetitionA450PuisToutesLes150ms) {
  TBoutonEssai* const Bouton = Creer();
  Bouton->SetPelmFontGlyphe(C_icon_plus, clNone);
  Bouton->SetAutoRepeat(true);
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  // The press at 1000 is the origin: the first repeat is due at 1000 + 450 = 1450 and the next at
  // 1450 + 150 = 1600. The clock must be set before the press, which starts the delay.
  GHorloge = 1000;
  EnvoyerSouris(Bouton, QEvent::MouseButtonPress, {5, 5});
  struct TCas {
    Int64 Horloge;
    Integer Clics;
  };
  // Ticks alone do not click, only the elapsed time counts: 1449 and 1599 are each one millisecond
  // short. The tick at 1751 is 151 ms after the repeat at 1600 and gives the third click.
  for (const TCas& LCas : {TCas{1150, 0}, TCas{1449, 0}, TCas{1450, 1}, TCas{1599, 1}, TCas{1600, 2}, TCas{1751, 3}}) {
    GHorloge = LCas.Horloge;
    Bouton->TimerTick(1);
    EXPECT_EQ(Clics, LCas.Clics) << "à " << LCas.Horloge - 1000 << " ms";
  }
  EnvoyerSouris(Bouton, QEvent::MouseMove, {50, 50}, Qt::NoButton);
  GHorloge = 1900;
  Bouton->TimerTick(1);
  // Coming back over the button does not resume the repetition: at 2100, 349 ms after the last
  // repeat, a running one would have clicked again.
  EnvoyerSouris(Bouton, QEvent::MouseMove, {5, 5}, Qt::NoButton);
  GHorloge = 2100;
  Bouton->TimerTick(1);
  EXPECT_EQ(Clics, 3) << "sortie du bouton : la répétition s'arrête jusqu'au prochain appui";
  EnvoyerSouris(Bouton, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(Clics, 4) << "le relâchement est un clic ordinaire";
}

TEST_F(TEssaiFlatBouton, MenuDeroulantDepuisLaZoneImage) {
  TZvFlatBoutonImage* const Bouton = Creer();
  auto* const Menu = new TMenuEssai(FFiche.Get());
  Bouton->SetCaptionLineCount(1);
  Bouton->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  Bouton->SetMenuDeroulant(Menu);
  Bouton->SetCaption(u"Exporter la liste"_s);
  // No glyph was set; having a drop-down menu is enough to give the button the downward angle.
  EXPECT_EQ(Bouton->GetInfoChar().FCodeChar, C_icon_angle_down);
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  const TRect Image = Bouton->GetRectImage();
  // Ten pixels to the right of the image is on the caption, where a click is an ordinary one.
  CliquerEn(Bouton, {Image.Right + 10, Bouton->Height() / 2});
  EXPECT_EQ(Clics, 1);
  EXPECT_TRUE(Menu->Points.empty()) << "un clic sur le libellé n'ouvre pas le menu";
  CliquerEn(Bouton, Centre(Image).VersQPoint());
  // A click on the image does both: OnClick runs and the menu opens.
  EXPECT_EQ(Clics, 2);
  ASSERT_EQ(Menu->Points.size(), 1u);
  // The menu opens at the bottom left corner of the button, in screen coordinates.
  EXPECT_EQ(Menu->Points[0], Bouton->ClientToScreen({0, Bouton->Height()}));
}

// A press on a button takes the focus first: when the edit that has it keeps it (its exit takes it back),
// the press and the double click are dropped and nothing is clicked; when it lets it go, the button is
// clicked with the focus.
TEST_F(TEssaiFlatBouton, AppuiAbandonneQuandLeFocusResteAilleurs) {
  auto* const Saisie = new TZvEdit(FFiche.Get());
  Saisie->SetParent(FFiche.Get());
  Saisie->SetBounds(0, 100, 100, 20);
  TZvFlatBoutonImage* const Bouton = Creer();
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  bool Retenir = true;
  Saisie->OnExit = [&](TObject*) {
    // Taking the focus back during the exit is what makes the button give up the press.
    if (Retenir) Saisie->SetFocus();
  };
  // The form has to be shown and active for the edit to hold the focus; the assertion below stops
  // the test if it does not.
  FFiche->Show();
  QApplication::setActiveWindow(FFiche.Get());
  Saisie->SetFocus();
  ASSERT_TRUE(Saisie->Focused());
  Cliquer(*Bouton);
  // The double click and its release are sent too, since they could click the button by another
  // path than the plain press.
  EnvoyerSouris(Bouton, QEvent::MouseButtonDblClick, {5, 5});
  EnvoyerSouris(Bouton, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_EQ(Clics, 0);
  EXPECT_TRUE(Saisie->Focused());
  EXPECT_FALSE(Bouton->EstEnfonce());
  Retenir = false;
  Cliquer(*Bouton);
  EXPECT_EQ(Clics, 1);
  EXPECT_TRUE(Bouton->Focused());
}

TEST_F(TEssaiFlatBouton, ClavierEtAffichageEnfonceForce) {
  TZvFlatBoutonImage* const Bouton = Creer();
  Integer Clics = 0;
  Bouton->OnClick = [&](TObject*) { ++Clics; };
  Touche(Bouton, Qt::Key_Return);
  Touche(Bouton, Qt::Key_Space);
  EXPECT_EQ(Clics, 2);
  Bouton->SetEnabled(false);
  Word Entree = VK_RETURN;
  // Qt drops key events sent to a disabled widget before its key handlers run, so KeyDown is
  // called directly to reach the button's own check.
  Bouton->KeyDown(Entree, {});
  EXPECT_EQ(Clics, 2) << "désactivé, il ignore Entrée";
  Bouton->SetEnabled(true);

  Bouton->SetShowHint(true);
  Bouton->SetHint(u"Propre"_s);
  Bouton->FHintRelache = u"Relâché"_s;
  // Sends the request Qt makes when the mouse rests on a widget, then reads the text of the
  // tooltip shown.
  auto Bulle = [Bouton] {
    QHelpEvent Demande(QEvent::ToolTip, QPoint(5, 5), Bouton->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Bouton, &Demande);
    return QToolTip::text();
  };
  Bouton->DebuterAffichageEnfonce();
  CliquerEn(Bouton, {5, 5});
  EXPECT_EQ(Clics, 2) << "pendant l'affichage enfoncé forcé, le clic est avalé";
  // During the forced display the general hint is used; once it ends, FHintRelache takes over for
  // the button that is up.
  EXPECT_EQ(Bulle(), u"Propre"_s) << "ni les bulles du bouton";
  Bouton->TerminerAffichageEnfonce();
  CliquerEn(Bouton, {5, 5});
  EXPECT_EQ(Clics, 3);
  EXPECT_EQ(Bulle(), u"Relâché"_s);
  // The tooltip belongs to the application and not to the button, so it is hidden before the next
  // test.
  QToolTip::hideText();
}

TEST_F(TEssaiFlatBouton, TaillesSelonLeLibelle) {
  TZvFlatBoutonImage* const Nomme = Creer(u"BoutonNom"_s);
  Nomme->SetPelmFontGlyphe(C_icon_plus, clNone);
  Nomme->SetCaptionLineCount(1);
  Nomme->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  // Measured before the caption is set, to show that a caption equal to the name leaves the width
  // alone.
  const Integer Largeur = Nomme->Width();
  Nomme->SetCaption(u"BoutonNom"_s);
  EXPECT_FALSE(Nomme->AUnLibelle());
  EXPECT_EQ(Nomme->Width(), Largeur) << "un libellé égal au nom ne compte pas";

  TZvFlatBoutonImage* const DeuxLignes = Creer();
  DeuxLignes->SetPelmFontGlyphe(C_icon_plus, clNone);
  // The caption line count is left at its default here, and the size given by hand survives the
  // new caption.
  DeuxLignes->SetBounds(0, 0, 80, 60);
  DeuxLignes->SetCaption(u"Imprimer la liste"_s);
  EXPECT_EQ(DeuxLignes->Width(), 80);
  EXPECT_EQ(DeuxLignes->Height(), 60);

  TZvFlatBoutonImage* const UneLigne = Creer();
  UneLigne->SetPelmFontGlyphe(C_icon_plus, clNone);
  UneLigne->SetCaptionLineCount(1);
  UneLigne->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  UneLigne->SetCaption(u"Imprimer"_s);
  // The cast cuts the decimals: a text height of 16 gives 1.6, so a margin of 1. The expected
  // width is then 40 for the image, 3 for the three margins, plus the text.
  const Integer Marge = Integer(0.1 * UneLigne->Canvas().TextHeight(u"0"_s));
  EXPECT_EQ(UneLigne->Width(), 40 + 3 * Marge + UneLigne->Canvas().TextWidth(u"Imprimer"_s))
      << "image (doublée avec un libellé), marges et texte";
}

TEST_F(TEssaiFlatBouton, BoutonArrondiDesactiveEclairciSansBordure) {
  TZvFlatBoutonImage* const Bouton = Creer();
  Bouton->SetPelmFontGlyphe(C_icon_plus, clNone);
  Bouton->SetAutosize(false);
  Bouton->SetBounds(10, 10, 60, 24);
  Bouton->SetFaceStyle(TZvFlatBoutonImage::TypeFaceStyle::fsRoundRect);
  // A TColor holds blue, green and red from high to low: here red is 0x20, green 0x50 and blue
  // 0xA0.
  const TColor Face = 0x00A05020;
  Bouton->SetFaceColor(Face);
  Bouton->SetEnabled(false);
  const QImage Image = Bouton->grab().toImage();
  const QColor Attendue = CouleurVersQColor(EclaircirCouleur(Face, 80));
  // Four pixels in from the left at half of the 24 pixel height: past the rounded edge and well
  // before the glyph in the middle.
  EXPECT_EQ(Image.pixelColor(4, 12), Attendue) << "la face, près du bord gauche";
  EXPECT_EQ(Image.pixelColor(30, 1), Attendue) << "pas de bordure en haut";
  Bouton->SetEnabled(true);
  const QImage Active = Bouton->grab().toImage();
  // Enabled again, the face returns to the exact colour that was set, without lightening.
  EXPECT_EQ(Active.pixelColor(4, 12), CouleurVersQColor(Face));
}

TEST_F(TEssaiFlatBouton, ImagePngSelonLEtatEtImageDeRemplacement) {
  TZvFlatBoutonImage* const Bouton = Creer();
  Bouton->SetImagePng(u"BANDE70"_s);
  EXPECT_EQ(Bouton->GetGenreImage(), TypeGenreImage::giPng);
  EXPECT_EQ(Bouton->Width(), 20) << "sans libellé, avec une face : carré";
  TZvPngImage Bande;
  Bande.LoadFromResourceNameNoDPI(u"BANDE70"_s);
  // The 11 × 10 picture of the state, centred in the 20 × 20 button.
  auto Pixel = [Bouton] { return Bouton->grab().toImage().pixel(4 + 5, 5 + 5) & 0xFFFFFF; };
  // Centring gives (20 - 11) / 2 = 4 and (20 - 10) / 2 = 5, so the pixel read on the button is (5,
  // 5) of the picture. The mask drops the alpha byte, which may differ between the two images.
  EXPECT_EQ(Pixel(), Bande.Image().pixel(5, 5) & 0xFFFFFF);
  Bouton->SetEnabled(false);
  // The pictures of the states lie side by side, each 11 wide, so the disabled one starts at x =
  // 11 and its matching pixel is at 16.
  EXPECT_EQ(Pixel(), Bande.Image().pixel(11 + 5, 5) & 0xFFFFFF) << "l'image de l'état inactif";
  Bouton->SetEnabled(true);
  // A name that matches no resource does not raise an error: the button takes a replacement
  // picture, and its image area becomes 20 wide.
  Bouton->SetImagePng(u"ABSENTE"_s);
  EXPECT_EQ(Bouton->GetRectImage().Width(), 20) << "l'image de remplacement de 20 pixels";
}
