/*
 * Exercises the unit conversions and drawing helpers used for printing. TConvertisseurUnitesImp
 * turns lengths into pixels at a resolution that depends on its kind: printer, screen or manual.
 * TDessinImp cuts, wraps, aligns and turns text, draws frames and images, and fits fonts to a
 * space or a resolution. The drawing tests work on the canvas of the DessinImp fixture and mostly
 * measure the box around the ink, with a few pixels of tolerance, instead of comparing whole
 * images. The current converter is shared, so the test that sets one removes it at the end.
 */
#include "impression/dessin/ImpressionDessin.h"

#include "support/CanvasEssai.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertisseurUnitesImp, SansImprimanteLImprimanteEstA600PointsParPouce) {
  ApplicationWidgets();
  // No CUPS answers on this socket: the process sees no printer.
  const TVariableEnvironnement Cups("CUPS_SERVER", "/nonexistent/cups.sock");
  const TConvertisseurUnitesImp C(TypeGenreHandleConvertisseur::ghcImprimante);
  EXPECT_EQ(C.GetPixelsPerInchPrinter(), (TSize{600, 600}));
  // At 600 pixels per inch, 1 cm is 600 / 2.54 = 236.2, rounded to 236. The pica functions count
  // in 1/72 inch: 12 × 600 / 72 = 100. One inch is 254 tenths of a millimetre, which gives the
  // conversions both ways below.
  EXPECT_EQ(C.CentimetresEnPixelsX(1.0), 236);
  EXPECT_EQ(C.PicasEnPixelsY(12), 100);
  EXPECT_DOUBLE_EQ(C.PixelsEn10eMillimetresX(600), 254.0);
  EXPECT_EQ(C.InchesEnPixelsY(0.5), 300);
  EXPECT_EQ(C.Convert10eMillimetresEnPixelsX(254), 600);
  EXPECT_EQ(TConvertisseurUnitesImp::GetPrinterHandle(), nullptr);
}

TEST(ConvertisseurUnitesImp, EcranA96PointsParPouce) {
  ApplicationWidgets();
  TConvertisseurUnitesImp C(TypeGenreHandleConvertisseur::ghcEcran);
  EXPECT_EQ(C.GetPixelsPerInchPrinter(), (TSize{96, 96}));
  // 210 × 96 / 25.4 = 793.7, rounded to 794.
  EXPECT_EQ(C.MillimetresEnPixelsEcranX(210), 794);
  EXPECT_DOUBLE_EQ(C.PixelsEcranXEnMillimetres(96), 25.4);
  // A screen converter keeps its resolution; a manual one takes the new one.
  C.SetPixelsPerInchPrinter({300, 300});
  EXPECT_EQ(C.GetPixelsPerInchPrinter(), (TSize{96, 96}));
  TConvertisseurUnitesImp Manuel(TypeGenreHandleConvertisseur::ghcManuel);
  // Different values for the two axes show that each uses its own. 300 pixels are one inch across,
  // or 96 screen pixels, but two inches down, or 192.
  Manuel.SetPixelsPerInchPrinter({300, 150});
  EXPECT_EQ(Manuel.PixelsEnPixelsEcranX(300), 96);
  EXPECT_EQ(Manuel.PixelsEnPixelsEcranY(300), 192);
}

TEST(ConvertisseurUnitesImp, ArrondiAuPairLePlusProche) {
  // A tie goes to the even neighbour, where std::round would give 3 and -3 for 2.5 and -2.5.
  EXPECT_EQ(ArrondiImp(2.5), 2);
  EXPECT_EQ(ArrondiImp(3.5), 4);
  EXPECT_EQ(ArrondiImp(-2.5), -2);
}

TEST(ConvertisseurUnitesImp, FixerPoliceSuitLeConvertisseurCourant) {
  ApplicationWidgets();
  // The shared slot takes ownership of the converter. No resolution is set on this one; the height
  // found below corresponds to 600 pixels per inch: 12 × 600 / 72 = 100.
  SetConvertisseurUnitesCourant(std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel));
  TFont Police;
  TDessinImp::FixerPolice(Police, u"Arial"_s, 12);
  // Negative, following the VCL convention for a height that measures the characters rather than
  // the whole line.
  EXPECT_EQ(Police.GetHeight(), -100);
  EXPECT_EQ(Police.GetName(), u"Arial"_s);
  // Emptied again so that later tests don't inherit this converter.
  SetConvertisseurUnitesCourant(nullptr);
  EXPECT_EQ(ConvertisseurUnitesCourant(), nullptr);
}

class DessinImp : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    Canvas().Font().SetName(u"Arial"_s);
    // Twelve pixels of character height; the sizes and line heights expected in the tests below
    // follow from it.
    Canvas().Font().SetHeight(-12);
  }
};

TEST_F(DessinImp, CouperTexteGardeLesLettresQuiTiennentAvecLeMarqueur) {
  // Exactly the width of three letters and the marker, so "Exe." is the longest result that fits.
  const Integer Largeur = Canvas().TextWidth(u"Exe."_s);
  EXPECT_EQ(TDessinImp::CouperTexte(Canvas(), Largeur, u"Exemple"_s, u"."_s), u"Exe."_s);
  // The marker comes back even when there is no room for it. A text that fits whole, as in the
  // next check, gets no marker.
  EXPECT_EQ(TDessinImp::CouperTexte(Canvas(), 0, u"Exemple"_s, u"."_s), u"."_s);
  EXPECT_EQ(TDessinImp::CouperTexte(Canvas(), 500, u"Exemple"_s, u"."_s), u"Exemple"_s);
}

TEST_F(DessinImp, EcrireTexteAligneADroiteSansCoupureDebordeAGauche) {
  const String Texte = u"Un texte bien plus large que la zone"_s;
  const Integer Largeur = Canvas().TextWidth(Texte);
  // The zone is 40 pixels wide and cutting is off. The right edge stays at 190, so the text starts
  // at 190 − Largeur, left of the zone.
  TDessinImp::EcrireTexte(Canvas(), Rect(150, 10, 190, 40), Texte, TAlignment::taRightJustify,
                          TAlignment::taLeftJustify, false, u"."_s);
  const TRect Encre = BoiteEncre();
  EXPECT_LT(Encre.Left, 150);
  EXPECT_NEAR(Encre.Left, 190 - Largeur, 3);
  EXPECT_LE(Encre.Right, 191);
  // The brush is left as it was.
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
}

TEST_F(DessinImp, EcrireTexteCentreEtEnBas) {
  // The vertical position uses the same TAlignment type: taLeftJustify means top, taCenter the
  // middle and taRightJustify the bottom.
  TDessinImp::EcrireTexte(Canvas(), Rect(0, 0, 200, 100), u"Mot"_s, TAlignment::taCenter, TAlignment::taRightJustify,
                          false, String());
  const TRect Encre = BoiteEncre();
  EXPECT_NEAR((Encre.Left + Encre.Right) / 2, 100, 2);
  EXPECT_GT(Encre.Top, 80);
}

TEST_F(DessinImp, PoliceInclineeCopieDuModele) {
  Canvas().Font().SetStyle({TFontStyle::fsBold});
  Canvas().Font().SetColor(clRed);
  // Angles are in tenths of a degree, so 900 is a quarter turn. The caller owns the new font, and
  // the model keeps its orientation of 0.
  const std::unique_ptr<TFont> Police = TDessinImp::CreerPoliceInclinee(Canvas().Font(), 900);
  EXPECT_EQ(Police->GetOrientation(), 900);
  EXPECT_EQ(Police->GetName(), u"Arial"_s);
  EXPECT_EQ(Police->GetHeight(), -12);
  EXPECT_EQ(Police->GetStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Police->GetColor(), clRed);
  EXPECT_EQ(Canvas().Font().GetOrientation(), 0);
}

// Turned a quarter turn either way, the text runs along the rectangle's height, placed by both alignments.
TEST_F(DessinImp, TexteTourneDUnQuartDeTour) {
  using enum TAlignment;
  const TRect Zone = Rect(60, 5, 100, 95);
  // Measured while the font is still upright; it is the height expected once the text is turned.
  const Integer Longueur = Canvas().TextWidth(u"Vertical"_s);
  // A copy of the upright font, so that each pass turns from the same start and not from the font
  // of the pass before.
  const TFont Droite = Canvas().Font();
  struct TCas {
    TAlignment Horizontal, Vertical;
  };
  for (const Integer Angle : {900, 2700})
    for (const TCas& LCas :
         {TCas{taCenter, taCenter}, TCas{taLeftJustify, taLeftJustify}, TCas{taRightJustify, taRightJustify}}) {
      // BoiteEncre takes in all the ink on the canvas, so the previous drawing has to go first.
      Effacer();
      Canvas().Font().Assign(*TDessinImp::CreerPoliceInclinee(Droite, Angle));
      TDessinImp::EcrireTexte(Canvas(), Zone, u"Vertical"_s, LCas.Horizontal, LCas.Vertical, true, u"."_s);
      const TRect Encre = BoiteEncre();
      const std::string Cas = std::to_string(Angle) + " " + std::to_string(int(LCas.Horizontal));
      // Length and height swap: the ink is as tall as the text was wide, and with a 12-pixel font
      // stays under 14 pixels across.
      EXPECT_NEAR(Encre.Height(), Longueur, 3) << Cas;
      EXPECT_LT(Encre.Width(), 14) << Cas;
      EXPECT_TRUE(Encre.Left >= Zone.Left && Encre.Top >= Zone.Top && Encre.Right <= Zone.Right &&
                  Encre.Bottom <= Zone.Bottom)
          << Cas << " " << Encre.Left << "," << Encre.Top << "," << Encre.Right << "," << Encre.Bottom;
      if (LCas.Horizontal == taCenter) {
        // The centre of the zone is ((60 + 100) / 2, (5 + 95) / 2) = (80, 50).
        EXPECT_NEAR((Encre.Left + Encre.Right) / 2, 80, 3) << Cas;
        EXPECT_NEAR((Encre.Top + Encre.Bottom) / 2, 50, 3) << Cas;
      } else if (LCas.Horizontal == taLeftJustify) {
        EXPECT_LE(Encre.Left - Zone.Left, 5) << Cas;
        EXPECT_LE(Encre.Top - Zone.Top, 2) << Cas;
      } else {
        EXPECT_LE(Zone.Right - Encre.Right, 5) << Cas;
        EXPECT_LE(Zone.Bottom - Encre.Bottom, 2) << Cas;
      }
    }
  // Still turned, a long text is cut to the height: the marker ends what fits.
  Effacer();
  // The font is still the one of the last pass, turned by 2700. The room for the text is the
  // height of the rectangle, 30 pixels.
  TDessinImp::EcrireTexte(Canvas(), Rect(10, 10, 40, 40), u"Un texte bien trop long"_s, taLeftJustify, taLeftJustify,
                          true, u"."_s);
  const TRect Encre = BoiteEncre();
  EXPECT_GE(Encre.Top, 10);
  EXPECT_LE(Encre.Bottom, 40);
}

TEST_F(DessinImp, EncadrerRectAvecCadreDessineToutLeCadre) {
  // impTraitCadre prevails over the single side given with it: all four sides are drawn.
  TDessinImp::EncadrerRect(Canvas(), Rect(10, 10, 50, 40),
                           {TypeTraitCellule::impTraitHaut, TypeTraitCellule::impTraitCadre});
  // Encre gives left, top, right and bottom, the last two just past the ink: lines drawn at x = 50
  // and y = 40 end at 51 and 41.
  EXPECT_EQ(Encre(), "10,10,51,41");
  Effacer();
  TDessinImp::EncadrerRect(Canvas(), Rect(10, 10, 50, 40), {TypeTraitCellule::impTraitBas});
  // The bottom line alone is one pixel high, at y = 40, and starts one pixel inside the left edge.
  EXPECT_EQ(Encre(), "11,40,51,41");
}

TEST_F(DessinImp, CalculerTaillePoliceReduitAuRectangle) {
  // A rectangle without width gives 0. Otherwise the canvas font's size, 12, is the upper limit:
  // more room doesn't enlarge it, and a height of 8 brings it down to 8.
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Canvas(), Rect(0, 0, 0, 10), u"x"_s), 0);
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Canvas(), Rect(0, 0, 500, 50), u"Court"_s), 12);
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Canvas(), Rect(0, 0, 500, 8), u"Court"_s), 8);
  const Integer Reduite = TDessinImp::CalculerTaillePolice(Canvas(), Rect(0, 0, 40, 50), u"Un texte trop long"_s);
  EXPECT_LT(Reduite, 12);
  EXPECT_GE(Reduite, 1);
  // Sizes are tried out without leaving a trace: the canvas font is as it was.
  EXPECT_EQ(Canvas().Font().GetHeight(), -12);
}

TEST_F(DessinImp, DecomposerTexteAvecRetourChariotGardeLesLignesVides) {
  QStringList Lignes;
  // Two line breaks in a row leave an empty entry between "a" and "b".
  EXPECT_TRUE(TDessinImp::DecomposerTexteAvecRetourChariot(Canvas(), u"a\r\n\r\nb"_s, 100, u" "_s, &Lignes, true));
  EXPECT_EQ(Lignes, (QStringList{u"a"_s, String(), u"b"_s}));
  // Without a list to fill, the result is false.
  EXPECT_FALSE(TDessinImp::DecomposerTexte(Canvas(), u"a"_s, 100, u" "_s, nullptr, true));
}

TEST_F(DessinImp, DecomposerTexteCoupeAuxSeparateursEtDansLesMotsTropLongs) {
  // The wider of the two expected lines, so that both fit. The space at the break belongs to
  // neither line.
  const Integer Largeur = std::max(Canvas().TextWidth(u"alpha beta"_s), Canvas().TextWidth(u"gamma delta"_s));
  QStringList Lignes;
  EXPECT_TRUE(TDessinImp::DecomposerTexte(Canvas(), u"alpha beta gamma delta"_s, Largeur, u" "_s, &Lignes, true));
  EXPECT_EQ(Lignes, (QStringList{u"alpha beta"_s, u"gamma delta"_s}));
  // A word wider than a line is cut inside: with cutting allowed nothing is lost.
  Lignes.clear();
  const Integer Etroit = Canvas().TextWidth(u"abcd"_s);
  TDessinImp::DecomposerTexte(Canvas(), u"abcdefghij"_s, Etroit, u" "_s, &Lignes, true);
  EXPECT_EQ(Lignes.join(String()), u"abcdefghij"_s);
  for (const String& Ligne : Lignes)
    EXPECT_LE(Canvas().TextWidth(Ligne), Etroit) << Ligne.toStdString();
}

TEST_F(DessinImp, EcrireTexteMultiligneJointLesLignesEnTropALaDerniere) {
  const Integer H = 12;
  // Three words, one per line, in a rectangle two lines high.
  const Integer Largeur = Canvas().TextWidth(u"Premier"_s) + 2;
  EXPECT_TRUE(TDessinImp::EcrireTexteMultiligne(Canvas(), Rect(0, 0, Largeur, 2 * H), u"Premier Second Troisieme"_s,
                                                TAlignment::taLeftJustify, TAlignment::taLeftJustify, 0, u" "_s, u"."_s,
                                                true));
  const TRect Encre = BoiteEncre();
  // The third word may not open a third line: all ink stays within 2 × 12 = 24 pixels, and below
  // 12 there is some, so the second line was used.
  EXPECT_LT(Encre.Bottom, 2 * H + 1);
  EXPECT_GT(Encre.Bottom, H);
  // One pixel short of a line, nothing can be written and the result is false. The same goes for a
  // text made of separators alone, checked next.
  EXPECT_FALSE(TDessinImp::EcrireTexteMultiligne(Canvas(), Rect(0, 0, 100, H - 1), u"Texte"_s,
                                                 TAlignment::taLeftJustify, TAlignment::taLeftJustify, 0, u" "_s,
                                                 u"."_s, true));
  EXPECT_FALSE(TDessinImp::EcrireTexteMultiligne(Canvas(), Rect(0, 0, 100, 50), u"  "_s, TAlignment::taLeftJustify,
                                                 TAlignment::taLeftJustify, 0, u" "_s, u"."_s, true));
}

TEST(DessinImpRect, ReduireRect) {
  // Half of what is taken away goes on each side: 100 × 0.125 / 2 = 6.25, rounded to 6, and 50 ×
  // 0.125 / 2 = 3.125, rounded to 3.
  EXPECT_EQ(TDessinImp::ReduireRect(Rect(0, 0, 100, 50), 0.875), Rect(6, 3, 94, 47));
  // A factor of -1 would move each side by the full 100 and 50 and make them cross. The result is
  // an empty rectangle in the lower right corner, not an inverted one.
  EXPECT_EQ(TDessinImp::ReduireRect(Rect(0, 0, 100, 50), -1.0), Rect(100, 50, 100, 50));
}

TEST_F(DessinImp, ImageEnNiveauDeGrisSurFondDonne) {
  // Two pixels stretched over 20 × 10: the first covers the left half, read at x = 2, the second
  // the right half, read at x = 17.
  TBitmap Image(2, 1);
  Image.Canvas().Brush().SetColor(0x0000FF);  // red in the VCL's order
  Image.Canvas().FillRect(Rect(0, 0, 1, 1));
  // The second pixel stays transparent: it takes the background.
  TDessinImp::DessinerImageSurCanvas(Canvas(), Rect(0, 0, 20, 10), &Image, true, 0x00FF00);
  EXPECT_EQ(Pixel(2, 5), 0x4C4C4Cu);   // round(0.3 × 255) = 76
  EXPECT_EQ(Pixel(17, 5), 0x969696u);  // round(0.59 × 255) = 150
  // Without an image nothing is drawn, and the canvas stays white.
  TDessinImp::DessinerImageSurCanvas(Canvas(), Rect(50, 0, 60, 10), nullptr, true, clNone);
  EXPECT_EQ(Pixel(55, 5), 0xFFFFFFu);
}

TEST(DessinImpPolice, AdapterResolutionFontGardeLaTailleEnPoints) {
  TFont Police;
  // Set before the size, which is turned into pixels with it: 12 × 96 / 72 = 16.
  Police.SetPixelsPerInch(96);
  Police.SetSize(12);
  // False means the font already had that resolution and nothing changed. At 600 the height
  // becomes 12 × 600 / 72 = 100 pixels while the size stays 12 points.
  EXPECT_FALSE(TDessinImp::AdapterResolutionFont(96, Police));
  EXPECT_TRUE(TDessinImp::AdapterResolutionFont(600, Police));
  EXPECT_EQ(Police.GetHeight(), -100);
  EXPECT_EQ(Police.GetSize(), 12);
}

}  // namespace
