/*
 * Paints check boxes, a switch, a radio button, capsules, chips and fitted text on a test canvas,
 * then reads the pixels back. The drawing calls that take a graphics object get one in a block of
 * its own, which ends before the pixels are read. Some tests also check that the canvas keeps the
 * pen, brush or font the caller had set.
 */
#include "graphisme/dessin/ZvGdiPlus.h"

#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

namespace {

// Whether a pixel of the zone is near the colour (0xRRGGBB), channel by channel.
class TEssaiGdiPlus : public TEssaiCanvas {
protected:
  // The right and bottom edges are left out, and the first match ends the scan. With the default
  // tolerance of 0 the colour has to match exactly; a larger one lets near shades count.
  bool Contient(const TRect& AZone, unsigned ACouleur, int ATolerance = 0) {
    const QColor A = QColor::fromRgb(ACouleur);
    for (int Y = AZone.Top; Y < AZone.Bottom; ++Y)
      for (int X = AZone.Left; X < AZone.Right; ++X) {
        const QColor C = QColor::fromRgb(FBitmap.Image().pixel(X, Y));
        if (std::abs(C.red() - A.red()) <= ATolerance && std::abs(C.green() - A.green()) <= ATolerance &&
            std::abs(C.blue() - A.blue()) <= ATolerance)
          return true;
      }
    return false;
  }
};

}  // namespace

TEST_F(TEssaiGdiPlus, CaseGriseeHachureeSansCoche) {
  TCheckDrawState Etat;
  Etat.Checked = true;
  Etat.Grayed = true;
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    DessinerCaseACocher(*Graphics, Canvas(), Rect(10, 10, 30, 30), Etat);
  }
  EXPECT_EQ(Pixel(10, 10), 0xB0B0B0u);
  EXPECT_TRUE(Contient(Rect(13, 13, 27, 27), 0xB0B0B0));
  // Grayed wins over Checked: the hatching has the border's gray, and nothing near black, the
  // colour of the tick below, is found inside.
  EXPECT_FALSE(Contient(Rect(13, 13, 27, 27), 0x000000, 40));

  Effacer();
  Etat.Grayed = false;
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    DessinerCaseACocher(*Graphics, Canvas(), Rect(10, 10, 30, 30), Etat);
  }
  EXPECT_TRUE(Contient(Rect(13, 13, 27, 27), 0x000000, 40));
  EXPECT_EQ(Canvas().Pen().GetColor(), clBlack);
}

TEST_F(TEssaiGdiPlus, InterrupteurEtRadio) {
  TCheckDrawState Etat;
  Etat.Checked = true;
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    DessinerInterrupteur(*Graphics, Canvas(), Rect(10, 10, 50, 26), Etat, 1);
  }
  // When checked, the dark part lies near the right end; the mirrored place on the left holds
  // nothing dark.
  EXPECT_TRUE(Contient(Rect(40, 16, 46, 20), 0x000000, 30));
  EXPECT_FALSE(Contient(Rect(14, 16, 20, 20), 0x000000, 30));
  Effacer();
  Etat.Checked = false;
  Etat.Enabled = false;
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    DessinerBoutonRadio(*Graphics, Canvas(), Rect(10, 10, 30, 30), Etat);
  }
  EXPECT_EQ(Pixel(20, 20), 0xEDEDEDu);
  EXPECT_TRUE(Contient(Rect(10, 19, 13, 21), 0xC5C5C5, 20));
}

TEST_F(TEssaiGdiPlus, OpaciteZeroOpaqueEtPuceSansCote) {
  Canvas().Brush().SetColor(clRed);
  // Without a pen the centre pixel shows the fill alone: pure red when opaque, no longer pure at
  // 128.
  Canvas().Pen().SetStyle(TPenStyle::psClear);
  DessinerCapsule(Canvas(), Rect(10, 10, 60, 30), OpaciteOpaque);
  EXPECT_EQ(Pixel(35, 20), 0xFF0000u);
  DessinerCapsule(Canvas(), Rect(100, 10, 150, 30), 128);
  EXPECT_NE(Pixel(125, 20), 0xFF0000u);
  Effacer();
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    // A last argument of 2 leaves the canvas empty, while 0 below fills the shape with the brush's
    // blue.
    DessinerPuce(*Graphics, Canvas(), Rect(10, 10, 100, 30), u"Puce"_s, nullptr, 2);
  }
  EXPECT_EQ(Encre(), "");
  Canvas().Brush().SetColor(clBlue);
  {
    const auto Graphics = CreerGraphicsGdiPlus(Canvas());
    DessinerPuce(*Graphics, Canvas(), Rect(10, 10, 100, 30), u"Puce"_s, nullptr, 0);
  }
  EXPECT_EQ(Pixel(20, 20), 0x0000FFu);
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
}

TEST_F(TEssaiGdiPlus, TexteAjuste) {
  InitialiserPoliceStandard(&Canvas().Font());
  const TCtrlColors Couleurs = TCtrlColors::CreateMulti(clWhite, clBlue, clBlack, clNone);
  const TResultatTexteAjuste Un = DessinerTexteAjuste(Canvas(), TypeCharShape::csCircle, Rect(0, 0, 4, 20), Couleurs,
                                                      u"W"_s, TypePerimetre::pFin, true, true);
  TFont Attendue;
  Attendue.Assign(Canvas().Font());
  Attendue.SetHeight(15);
  Attendue.SetStyle({TFontStyle::fsBold});
  // One character in a shape too narrow for it: the font keeps three quarters of the height.
  EXPECT_EQ(Un.RectTexte.Height(), QFontMetrics(Attendue.VersQFont()).height());
  // The circle shrinks to the smaller side of the 4 by 20 zone and stays at its top left.
  EXPECT_EQ(Un.RectForme, Rect(0, 0, 4, 4));
  EXPECT_EQ(Canvas().Font().GetHeight(), -11);
  EXPECT_EQ(Encre(), "");

  const TResultatTexteAjuste Invalide = DessinerTexteAjuste(Canvas(), TypeCharShape::csInvalid, Rect(10, 10, 60, 30),
                                                            Couleurs, u"AB"_s, TypePerimetre::pFin, false, true);
  EXPECT_FALSE(Invalide.RectTexte.IsEmpty());
  EXPECT_EQ(Encre(), "");
  EXPECT_EQ(Invalide.CouleurRemplissage, clBlue);

  const TResultatTexteAjuste Rond = DessinerTexteAjuste(Canvas(), TypeCharShape::csRoundRect, Rect(10, 10, 190, 30),
                                                        Couleurs, u"12"_s, TypePerimetre::pSans, false, true);
  EXPECT_EQ(Rond.CouleurContour, clBlue);
  EXPECT_EQ(Pixel(Rond.RectForme.Left + 2, 20), 0x0000FFu);
  EXPECT_EQ(Canvas().Pen().GetWidth(), 1);
  EXPECT_EQ(Canvas().Brush().GetColor(), clWhite);
}

TEST(ZvGdiPlus, PolygoneRegulier) {
  // The centre is (10, 10) and the radius 10. The points start on the right, go on through the
  // bottom, as Y grows downwards, and end with the first one again, so 4 sides give 5 points.
  const std::vector<TPoint> Losange = PointsPolygoneRegulier(Rect(0, 0, 20, 20), 4, 0);
  EXPECT_EQ(Losange, (std::vector<TPoint>{{20, 10}, {10, 20}, {0, 10}, {10, 0}, {20, 10}}));
}
