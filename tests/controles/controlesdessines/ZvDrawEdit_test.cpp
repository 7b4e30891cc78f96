/*
 * Checks a drawn edit box by setting its properties, painting it on a test canvas and reading back
 * its text, sizes, cursors and pixels. SetUp builds a new box for each test under French formats,
 * so the expected strings use a decimal comma. Tests that look at pixels call Placer first and
 * measure through EncreInterieure; after a change of alignment or glyph they call Redessiner
 * before measuring again.
 */
#include "controles/controlesdessines/ZvDrawEdit.h"

#include "graphisme/glyphes/ZvPelmFontCodes.h"

#include "plateforme/DateHeure.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/Possession.h"

#include "support/CanvasEssai.h"
#include "support/ControlesDessinesEssai.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned Blanc = 0xFFFFFF;

class TEssaiDrawEdit : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    FormatSettings = TFormatSettings::Francais();
    FEdit = TPossede<TDrawEdit>(Creer<TDrawEdit>(nullptr, &Canvas(), &Canvas(), false, crHandPoint));
  }
  void Placer(Integer ALargeur) { PlacerControle(*FEdit, Canvas(), {10, 10}, ALargeur); }
  // The ink inside the frame, between its first and last columns of pixels.
  TRect EncreInterieure() {
    const TRect Cadre = FEdit->GetRectangle();
    // G starts at the far right and D at -1, so the first inked pixel replaces both; D still
    // negative at the end means no ink, and gives an empty rectangle.
    Integer G = Cadre.Right, D = -1;
    for (Integer Y = Cadre.Top + 1; Y < Cadre.Bottom - 1; ++Y)
      for (Integer X = Cadre.Left + 1; X < Cadre.Right - 1; ++X)
        if (Pixel(X, Y) != Blanc) {
          G = std::min(G, X);
          // X + 1 makes the right edge exclusive, so Width() counts the inked columns.
          D = std::max(D, X + 1);
        }
    return D < 0 ? TRect{} : Rect(G, Cadre.Top, D, Cadre.Bottom);
  }

  TPossede<TDrawEdit> FEdit;
};

}  // namespace

TEST_F(TEssaiDrawEdit, TexteAfficheSelonLeGenre) {
  struct TCas {
    TypeValeurDrawEdit Genre;
    double Valeur;
    Integer Decimales;
    const char16_t* Texte;
    const char16_t* Attendu;
  };
  // The whole kind truncates (-7.9 gives -7, not -8). Times are fractions of a day: 5/1440 is five
  // minutes, so 0.5 day reads 12:05 and 1.5 days read 36h05, hours running past 24. Dates of zero
  // or below show nothing.
  const TCas Cas[] = {
      {TypeValeurDrawEdit::vdeTexte, 4, 2, u"relais", u"relais"},
      {TypeValeurDrawEdit::vdeNombre, 3.14159, 2, u"", u"3,14"},
      {TypeValeurDrawEdit::vdeEntier, -7.9, 2, u"", u"-7"},
      {TypeValeurDrawEdit::vdeNombreUnite, 12.5, 1, u"kg", u"12,5 kg"},
      {TypeValeurDrawEdit::vdeHeure, 0.5 + 5.0 / 1440, 0, u"", u"12:05"},
      {TypeValeurDrawEdit::vdeDuree, 1.5 + 5.0 / 1440, 0, u"", u"36h05"},
      {TypeValeurDrawEdit::vdeDate, EncodeDate(2026, 3, 7).Valeur(), 0, u"", u"07/03/2026"},
      {TypeValeurDrawEdit::vdeDate, 0, 0, u"", u""},
      {TypeValeurDrawEdit::vdeDate, -2, 0, u"", u""},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(QString::fromUtf16(LCas.Attendu).toStdString());
    // One box serves every case, so all four properties are set each time, or a case would inherit
    // from the one before.
    FEdit->SetGenre(LCas.Genre);
    FEdit->SetValeur(LCas.Valeur);
    FEdit->SetDecimales(LCas.Decimales);
    FEdit->SetTexte(QString::fromUtf16(LCas.Texte));
    EXPECT_EQ(FEdit->GetTexteAffiche(), QString::fromUtf16(LCas.Attendu));
  }
}

TEST_F(TEssaiDrawEdit, DimensionsEtCurseur) {
  const TSize Caractere = Canvas().TextExtent(u"0"_s);
  Placer(0);
  EXPECT_EQ(FEdit->GetHauteur(), Caractere.cy + 4);
  EXPECT_EQ(FEdit->GetLargeurNaturelle(), 2 * Caractere.cx + 4);
  FEdit->SetLargeurCaracteres(10);
  EXPECT_EQ(FEdit->GetLargeurNaturelle(), 10 * Caractere.cx + 4);
  FEdit->SetGlyphe(
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
  // The glyph adds the height less 3, which is the character height plus 1.
  EXPECT_EQ(FEdit->GetLargeurNaturelle(), 10 * Caractere.cx + 4 + FEdit->GetHauteur() + 1 - 4);
  EXPECT_EQ(FEdit->GetCurseurEn(0, 0, crArrow), crIBeam);
  FEdit->SetActif(false);
  EXPECT_EQ(FEdit->GetCurseurEn(0, 0, crArrow), crArrow);
  EXPECT_EQ(FEdit->GetCurseur(), crDefault);
}

TEST_F(TEssaiDrawEdit, CadreSelonLeSurvolEtValeurAlignee) {
  FEdit->SetTexte(u"42"_s);
  Placer(120);
  const TRect Cadre = FEdit->GetRectangle();
  EXPECT_EQ(Pixel(Cadre.Left, Cadre.Top), 0x6B6E77u);
  EXPECT_EQ(Pixel(Cadre.Left + 1, Cadre.Top + 1), Blanc);
  const TRect AGauche = EncreInterieure();
  EXPECT_GE(AGauche.Left, Cadre.Left + 2);
  EXPECT_LT(AGauche.Left, Cadre.Left + 6);
  // The frame colour is read next without a Redessiner, so the hover change must repaint by
  // itself.
  FEdit->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  EXPECT_EQ(Pixel(Cadre.Left, Cadre.Top), 0x0175E4u);
  FEdit->SetAlignement(TAlignment::taRightJustify);
  FEdit->Redessiner();
  const TRect ADroite = EncreInterieure();
  EXPECT_LE(ADroite.Right, Cadre.Right - 2);
  EXPECT_GT(ADroite.Right, Cadre.Right - 6);
  // Equal widths show that the text moved whole and was not cut at the right edge.
  EXPECT_EQ(ADroite.Width(), AGauche.Width());
}

TEST_F(TEssaiDrawEdit, GlypheAuBoutEtDateNulleVide) {
  FEdit->SetGenre(TypeValeurDrawEdit::vdeDate);
  Placer(120);
  EXPECT_TRUE(EncreInterieure().IsEmpty());
  FEdit->SetGlyphe(
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
  FEdit->Redessiner();
  const TRect Glyphe = EncreInterieure();
  ASSERT_FALSE(Glyphe.IsEmpty());
  // The glyph must start within the last GetHauteur() + 2 pixels of the box.
  EXPECT_GT(Glyphe.Left, FEdit->GetRectangle().Right - 2 - FEdit->GetHauteur());
}
