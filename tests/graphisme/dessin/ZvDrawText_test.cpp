/*
 * Checks the text helpers from options to pixels: the options become DT_ flags, the text is cut to
 * a maximum length, then drawn at a point, in a zone or centred, with the rectangle used as the
 * result. Other tests cover the halo, the outline, the fitting of a font to a size and the
 * placement of pictures and rectangles. Expected sizes come from the canvas's own TextWidth and
 * TextHeight, so they hold for whatever standard font is installed.
 */
#include "graphisme/dessin/ZvDrawText.h"

#include "graphisme/fondation/PolicesGui.h"

#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

namespace {

// Records the texts a canvas is asked to draw.
class TCanvasJournal final : public TCanvasQt {
public:
  using TCanvasQt::TCanvasQt;
  std::vector<String> Textes;
  void TextOut(Integer AX, Integer AY, const String& ATexte) override {
    Textes.push_back(ATexte);
    // The text is still drawn, so the journal behaves like an ordinary canvas for the code under
    // test.
    TCanvasQt::TextOut(AX, AY, ATexte);
  }
};

class TEssaiTexte : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    InitialiserPoliceStandard(&Canvas().Font());
    Canvas().Font().SetColor(clBlack);
    // A clear brush keeps the text's background unpainted, so that the ink box holds the glyphs
    // alone.
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  }
  Integer Ligne() { return Canvas().TextHeight(u"M"_s); }
};

}  // namespace

TEST(ZvDrawText, DrapeauxEtCoupures) {
  EXPECT_EQ(FlagsTexte(ktCentre, {}), DT_CENTER | DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
  // Each of these options removes flags from the default set: the single line removes
  // DT_WORDBREAK, the prefixes DT_NOPREFIX, and the third both ellipsis flags. Only the alignment
  // is left.
  EXPECT_EQ(FlagsTexte(ktFinEnX,
                       {TOptionTexte::otLigneUnique, TOptionTexte::otSansPointsSuspension, TOptionTexte::otPrefixes}),
            DT_RIGHT);
  // The maximum length depends on the options: a single line is cut much shorter than a text that
  // may wrap.
  EXPECT_EQ(CouperTexte(String(2500, u'a'), {TOptionTexte::otLigneUnique}).size(), 2000);
  EXPECT_EQ(CouperTexte(String(50000, u'a'), {}).size(), 43679);
}

TEST_F(TEssaiTexte, EsperluetteDessineeSaufAvecLesPrefixes) {
  const Integer AvecEsperluette =
      DessinerTexteXY(Canvas(), 0, 0, 0, u"&Fichier"_s, ktGauche, {}, {TOptionTexte::otLigneUnique}).Width();
  const Integer SansEsperluette = DessinerTexteXY(Canvas(), 0, 0, 0, u"&Fichier"_s, ktGauche, {},
                                                  {TOptionTexte::otLigneUnique, TOptionTexte::otPrefixes})
                                      .Width();
  EXPECT_EQ(AvecEsperluette, Canvas().TextWidth(u"&Fichier"_s));
  EXPECT_EQ(SansEsperluette, Canvas().TextWidth(u"Fichier"_s));
  const TRect Halo = DessinerTexteXY(Canvas(), 10, 10, 0, u"X"_s, ktGauche, {}, {TOptionTexte::otHalo});
  // The halo adds one pixel around the text, so a text placed at 10 returns a rectangle that
  // starts at 9.
  EXPECT_EQ(Halo.Left, 9);
  EXPECT_EQ(Halo.Top, 9);
}

TEST_F(TEssaiTexte, ZoneHauteurMesureeOuCoupeeAuxLignes) {
  // A width of 0 means that the text sets the width; the returned rectangle is then exactly the
  // measured text.
  const TRect Mesuree = DessinerTexteZone(Canvas(), 5, 5, 0, u"Texte"_s, ktGauche, {}, {}, clNone);
  EXPECT_EQ(Mesuree, Bounds(5, 5, Canvas().TextWidth(u"Texte"_s), Ligne()));
  EXPECT_FALSE(Encre().empty());

  Effacer();
  Canvas().Font().SetColor(clBlack);
  const String Long = u"un deux trois quatre cinq six sept huit neuf dix"_s;
  const TRect Coupee =
      DessinerTexteDansZone(Canvas(), 0, 0, 60, Ligne() * 2 + Ligne() / 2, Long, ktGauche, {}, {}, clNone);
  // The zone is two and a half lines high and is returned at that height, but only whole lines are
  // drawn: the ink must end with the second, without a third line cut in half.
  EXPECT_EQ(Coupee.Height(), Ligne() * 2 + Ligne() / 2);
  EXPECT_LE(BoiteEncre().Bottom, 2 * Ligne());

  // With ktDroite the text ends at X plus the width, 100 + 50 = 150; with ktFinEnX, X itself is
  // the right end. A negative width gives an empty rectangle at the point.
  const TRect Droite = DessinerTexteZone(Canvas(), 100, 0, 50, u"ab"_s, ktDroite, {}, {}, clNone);
  EXPECT_EQ(Droite.Right, 150);
  const TRect FinEnX = DessinerTexteZone(Canvas(), 100, 0, 0, u"ab"_s, ktFinEnX, {}, {}, clNone);
  EXPECT_EQ(FinEnX.Right, 100);
  EXPECT_EQ(DessinerTexteZone(Canvas(), 7, 8, -1, u"ab"_s, ktGauche, {}, {}, clNone), Rect(7, 8, 7, 8));
}

TEST_F(TEssaiTexte, CentreTropLargeAlignéAGaucheAvecPoints) {
  const String Texte = u"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"_s;
  const TRect Ecrit = DessinerTexteCentre(Canvas(), Rect(20, 20, 80, 60), Texte, TAlignment::taCenter,
                                          {TOptionTexte::otLigneUnique}, clNone);
  // Centring a text wider than the zone would start it left of 20, so it is aligned at the left
  // edge and kept within the 60 pixels. The height is still centred, within 80 - 20 = 60 less the
  // top, that is 40.
  EXPECT_EQ(Ecrit.Left, 20);
  EXPECT_LE(Ecrit.Width(), 60);
  EXPECT_EQ(Ecrit.Top, 20 + (40 - Ligne()) / 2);
  const TRect Encre = BoiteEncre();
  EXPECT_GE(Encre.Left, 20);
  EXPECT_LE(Encre.Right, 80);

  TCanvasJournal Journal;
  Journal.Font().Assign(Canvas().Font());
  DessinerTexteContour(Journal, 0, 0, u"a"_s, clBlack, clWhite);
  // A single call for one letter reaches TextOut nine times, which the pixels alone would not
  // show.
  EXPECT_EQ(Journal.Textes.size(), 9u);
}

TEST_F(TEssaiTexte, HaloAutourDuTexte) {
  Canvas().Font().SetColor(clWhite);
  // The text itself is white, so any red found comes from the halo. The search starts at 8, two
  // pixels before the text, to include its outer edge.
  DessinerTexteRect(Canvas(), Rect(10, 10, 100, 40), u"I"_s, ktGauche, {}, {TOptionTexte::otHalo}, clRed);
  bool Rouge = false;
  for (int X = 8; X < 20; ++X)
    for (int Y = 8; Y < 30; ++Y)
      Rouge |= Pixel(X, Y) == 0xFF0000u;
  EXPECT_TRUE(Rouge);
}

TEST_F(TEssaiTexte, MesuresEtAjustementDePolice) {
  TSize Taille{20, 30};
  // No height makes this text fit a width of 20: the result is false and the font is left at
  // height 3. The next call starts from that small font and must still grow back to 11.
  EXPECT_FALSE(AjusterHauteurPolice(Canvas(), Taille, u"Un texte bien trop long"_s));
  EXPECT_EQ(Canvas().Font().GetHeight(), 3);
  Taille = {200, 11};
  EXPECT_TRUE(AjusterHauteurPolice(Canvas(), Taille, u"Court"_s));
  EXPECT_EQ(Canvas().Font().GetHeight(), 11);

  TSize Encre;
  TPoint Decalage;
  EXPECT_TRUE(MesurerEncreTexte(Canvas(), u"x"_s, Encre, Decalage));
  EXPECT_GT(Decalage.Y, 0);
  EXPECT_LT(Encre.cy, Canvas().TextHeight(u"x"_s));
  // A space has no ink. The offset must be set to zero, since the variable still holds the one
  // measured for "x".
  EXPECT_FALSE(MesurerEncreTexte(Canvas(), u" "_s, Encre, Decalage));
  EXPECT_EQ(Decalage, TPoint{});

  TFont Police;
  InitialiserPoliceStandard(&Police);
  EXPECT_GT(GetTailleTexteDPI(Police, u"Texte"_s, 192).cx, GetTailleTexteDPI(Police, u"Texte"_s, 96).cx);
  EXPECT_EQ(MesurerZoneTexteDPI(nullptr, u"Texte"_s, Rect(0, 0, 10, 10), 0, 96), TSize{});
}

TEST(ZvDrawTypes, PlacementsEtEtats) {
  ApplicationWidgets();
  TBitmap Image(100, 50);
  TRect Place;
  // The 100 by 50 picture is scaled by 0.4 to 40 by 20, and the spare height is halved: (40 - 20)
  // / 2 = 10.
  EXPECT_TRUE(AjusterImageDansRect(Rect(0, 0, 40, 40), &Image, 2, 2, Place));
  EXPECT_EQ(Place, Rect(0, 10, 40, 30));
  // A rectangle without width fails, but the place is still written, as an empty rectangle at its
  // corner.
  EXPECT_FALSE(AjusterImageDansRect(Rect(5, 5, 5, 40), &Image, 2, 2, Place));
  EXPECT_EQ(Place, Rect(5, 5, 5, 5));
  EXPECT_FALSE(AjusterImageDansRect(Rect(0, 0, 40, 40), nullptr, 0, 0, Place));
  EXPECT_EQ(PositionnerRectDansRect(10, 10, Rect(0, 0, 30, 30), 1, 5), Rect(20, 0, 30, 30));
  // A width of 9 in 30 leaves (30 - 9) / 2 = 10 on both sides, so the result is 10 wide, one more
  // than asked.
  EXPECT_EQ(PositionnerRectDansRect(9, 10, Rect(0, 0, 30, 30), 2, 1), Rect(10, 20, 20, 30));
  TCheckDrawState A, B;
  B.Hot = true;
  EXPECT_TRUE(EtatsDessinDifferents(A, B));
  EXPECT_FALSE(EtatsDessinDifferents(A, A));
  // The flag chooses the direction for a number of the wrong parity: 8 goes up to 9 or down to 7.
  EXPECT_EQ(RendreImpair(8, true), 9);
  EXPECT_EQ(RendreImpair(8, false), 7);
  EXPECT_EQ(RendrePair(7, false), 6);
  TShapeInfos Forme = TShapeInfos::CreateFull(TypeCharShape::csCircle, u"A"_s, TCtrlColors::CreateOne(clRed, clNone),
                                              u"aide"_s, TypePerimetre::pEpais);
  EXPECT_TRUE(Forme.Initialized());
  // Reset must clear the text as well as what Initialized tests, or a reused shape would keep its
  // old letter.
  Forme.Reset();
  EXPECT_FALSE(Forme.Initialized());
  EXPECT_TRUE(Forme.FText.isEmpty());
}
