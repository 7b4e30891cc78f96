/*
 * Checks how a text is placed in a rectangle: centred, moved to the left when too wide, or centred
 * in height. The results are read back as the box of the ink on a test canvas. A second canvas
 * records the TextOut calls instead, for the path that writes without a device.
 */
#include "graphisme/dessin/EcritureTexteRect.h"

#include "graphisme/fondation/PolicesGui.h"

#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

namespace {

class TEssaiEcriture : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    InitialiserPoliceStandard(&Canvas().Font());
    Canvas().Font().SetColor(clBlack);
  }
  // Measured with the canvas's current font, so the expected heights follow the font rather than
  // fixed numbers.
  Integer Ligne() { return Canvas().TextHeight(u"M"_s); }
};

// A canvas without device that still writes with TextOut, as a print target does.
class TCanvasSansHandle final : public TCanvasQt {
public:
  std::vector<std::pair<TPoint, String>> Ecrits;
  void TextOut(Integer AX, Integer AY, const String& ATexte) override { Ecrits.push_back({{AX, AY}, ATexte}); }
};

}  // namespace

TEST_F(TEssaiEcriture, CentreTropLargeAlignéAGaucheTroisPixelsDedans) {
  const String Texte = u"Un texte trop large pour la cellule"_s;
  EcrireTexteDansRect(Canvas(), Rect(50, 10, 100, 30), Texte, DT_CENTER);
  const TRect Encre = BoiteEncre();
  ASSERT_FALSE(Encre.IsEmpty());
  // The rectangle starts at 50 and the text 3 pixels further in; up to 2 more are allowed for the
  // blank at the glyph's left. On the right the same inset gives 100 - 3 = 97.
  EXPECT_GE(Encre.Left, 53);
  EXPECT_LE(Encre.Left, 55);
  EXPECT_LE(Encre.Right, 97);
  EXPECT_LE(Encre.Bottom, 10 + Ligne());

  Effacer();
  Canvas().Font().SetColor(clBlack);
  EcrireTexteDansRect(Canvas(), Rect(50, 10, 100, 90), u"mot mot mot"_s, DT_CENTER | DT_WORDBREAK);
  // Wrapped, it stays centred.
  const TRect Lignes = BoiteEncre();
  EXPECT_GT(Lignes.Bottom, 10 + Ligne());
  EXPECT_LE(std::abs((Lignes.Left + Lignes.Right) / 2 - 75), 2);
}

TEST_F(TEssaiEcriture, CentrageVertical) {
  TRect Cellule = Bounds(0, 10, 100, Ligne());
  CentrerTexteVerticalement(Canvas(), Cellule, u"un deux trois"_s, DT_WORDBREAK, 0);
  EXPECT_EQ(Cellule, Bounds(0, 10, 100, Ligne()));
  TRect TroisLignes = Bounds(0, 10, 30, Ligne());
  // At a width of 30 the text wraps and is higher than the cell. The cell must then stay as it is:
  // centring would move its top above 10 and lose the first line.
  CentrerTexteVerticalement(Canvas(), TroisLignes, u"un deux trois"_s, DT_WORDBREAK, 0);
  EXPECT_EQ(TroisLignes, Bounds(0, 10, 30, Ligne()));
  TRect TropBasse = Bounds(0, 10, 30, Ligne() - 2);
  CentrerTexteVerticalement(Canvas(), TropBasse, u"un deux trois"_s, DT_WORDBREAK, 0);
  EXPECT_EQ(TropBasse, Bounds(0, 10, 30, Ligne() - 2));
  TRect Haute = Bounds(0, 0, 100, 41);
  CentrerTexteVerticalement(Canvas(), Haute, u"un"_s, DT_SINGLELINE, 0);
  // The rectangle shrinks to one line and the spare height is halved: a line of 15 would give a
  // top of (41 - 15) / 2 = 13.
  EXPECT_EQ(Haute, Bounds(0, (41 - Ligne()) / 2, 100, Ligne()));

  EcrireTexteDansRect(Canvas(), Bounds(0, 0, 30, Ligne()), u"un deux trois"_s, DT_WORDBREAK | DT_VCENTER);
  EXPECT_LE(BoiteEncre().Bottom, Ligne());
}

TEST_F(TEssaiEcriture, SansHandleEtRemplissage) {
  TCanvasSansHandle SansHandle;
  EXPECT_TRUE(EcrireSiSansHandle(SansHandle, 1, 2, u"a"_s));
  RemplirEtEcrireTexte(SansHandle, Rect(10, 20, 50, 40), u"b"_s, 0, 3, 4);
  EcrireTexteDansRect(SansHandle, Rect(10, 20, 50, 40), u"c"_s, DT_CENTER);
  EcrireTexteDansRect(SansHandle, Rect(10, 20, 50, 40), String(), DT_CENTER);
  // The empty string writes nothing, hence three records for four calls. The offsets 3 and 4 are
  // added to the corner (10, 20), while DT_CENTER is ignored without a device.
  ASSERT_EQ(SansHandle.Ecrits.size(), 3u);
  EXPECT_EQ(SansHandle.Ecrits[1].first, (TPoint{13, 24}));
  EXPECT_EQ(SansHandle.Ecrits[2].first, (TPoint{10, 20}));
  EXPECT_FALSE(EcrireSiSansHandle(Canvas(), 0, 0, u"a"_s));

  Canvas().Brush().SetColor(clBlue);
  RemplirEtEcrireTexte(Canvas(), Rect(10, 20, 50, 40), u"b"_s, 0, 3, 4);
  EXPECT_EQ(Pixel(49, 39), 0x0000FFu);
  EXPECT_EQ(Canvas().GetBkMode(), OPAQUE);
}
