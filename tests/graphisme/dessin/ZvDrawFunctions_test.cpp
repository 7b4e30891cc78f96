/*
 * Draws faces, arrows, ticks, tinted rectangles, check boxes and radio buttons on a test canvas,
 * then checks single pixels, the box of the ink and the returned rectangles. Several tests also
 * set a pen colour first and expect it back after the call. The ink box covers all that was drawn
 * since the last Effacer, so the canvas is cleared before a new measurement.
 */
#include "graphisme/dessin/ZvDraw6Etats.h"
#include "graphisme/dessin/ZvDrawFunctions.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

using enum EnumFBITypeImage;

namespace {

// The values are written with red in the high byte, as Pixel returns them, so they need no
// conversion.
unsigned Rgb(Cardinal ARRGGBB) { return ARRGGBB; }

}  // namespace

TEST_F(TEssaiCanvas, FaceSansCadreRemplieDeLaCouleurDEtat) {
  // A given background replaces the state's colour for the normal and disabled states only;
  // clicked or under the mouse, the face ignores clRed and keeps its own colour.
  const std::tuple<EnumFBITypeImage, TColor, Cardinal> Cas[] = {
      {FBITI_Normal, clNone, 0xF8F8F8},   {FBITI_Normal, clRed, 0xFF0000}, {FBITI_Disabled, clRed, 0xFF0000},
      {FBITI_Disabled, clNone, 0xEDEDED}, {FBITI_Click, clRed, 0x6B6E77},  {FBITI_DownMouseOn, clNone, 0x4B4B4B},
      {FBITI_MouseOn, clRed, 0xE2E2E2}};
  for (const auto& [Etat, Fond, Attendu] : Cas) {
    Effacer();
    PreparerCanvas6Etats(Canvas(), Rect(0, 0, 10, 10), Etat, false, false, Fond, clNone, clNone, clNone);
    EXPECT_EQ(Pixel(0, 0), Rgb(Attendu)) << int(Etat);
    EXPECT_EQ(Pixel(9, 9), Rgb(Attendu)) << int(Etat);
  }
  PreparerCanvas6Etats(Canvas(), Rect(0, 0, 10, 10), FBITI_Down, false, false, clNone, clNone, clNone, clNone);
  EXPECT_EQ(Canvas().Font().GetColor(), clWhite);
}

TEST_F(TEssaiCanvas, FaceAvecCadreOctogonale) {
  Canvas().Pen().SetColor(clLime);
  // With the fifth argument true the caller's lime pen stays in place; with false, as below, the
  // frame is drawn in its own grey.
  PreparerCanvas6Etats(Canvas(), Rect(0, 0, 20, 20), FBITI_Click, true, true, clNone, clNone, clNone, clNone);
  EXPECT_EQ(Canvas().Pen().GetColor(), clLime);
  EXPECT_EQ(Canvas().Brush().GetColor(), Gris(7));
  Effacer();
  PreparerCanvas6Etats(Canvas(), Rect(0, 0, 20, 20), FBITI_Normal, true, false, clNone, clNone, clNone, clNone);
  // The corner stays white because the octagon cuts it off, though the ink box still reaches all
  // four sides.
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Pixel(10, 0), Rgb(0x6B6E77));
  EXPECT_EQ(Pixel(10, 10), Rgb(0xEDEDED));
  EXPECT_EQ(Encre(), "0,0,20,20");
}

TEST_F(TEssaiCanvas, FlechesEtMarques) {
  // Directions 1 and 3 swap width and height, and an unknown direction gives an empty size.
  EXPECT_EQ(TailleFleche(8, 1), (TSize{5, 10}));
  EXPECT_EQ(TailleFleche(8, 3), (TSize{10, 5}));
  EXPECT_EQ(TailleFleche(8, 4), (TSize{7, 7}));
  EXPECT_EQ(TailleFleche(8, 9), (TSize{}));
  EXPECT_EQ(DessinerFleche(Canvas(), 10, 10, 8, 1, clBlack, clBlack), Rect(10, 10, 15, 20));
  // The ink goes one pixel beyond the returned rectangle: the column x = 15 and the row y = 20 are
  // drawn too. The same holds for the 101 further down, in a rectangle that ends at 100.
  EXPECT_EQ(Encre(), "10,10,16,21");
  EXPECT_EQ(DessinerFleche(Canvas(), 10, 10, 8, 7, clBlack, clBlack), Rect(10, 10, 10, 10));
  EXPECT_EQ(Canvas().Pen().GetColor(), clBlack);
  Effacer();
  Canvas().Pen().SetColor(clGreen);
  DessinerFlecheDansRect(Canvas(), Rect(0, 0, 100, 50), 8, 3, 1, 2, clRed, clRed);
  EXPECT_EQ(Canvas().Pen().GetColor(), clGreen);
  EXPECT_EQ(BoiteEncre().Right, 101);
  Effacer();
  const TRect Fleche = DrawTick(Canvas(), 20, 20, 9, tkArrow, clBlack, clBlack);
  EXPECT_EQ(Fleche, Rect(20, 20, 29, 30));
  // The last kinds are plain numbers: 2 gives a mark 2 high over the full width, 12 an empty
  // rectangle.
  EXPECT_EQ(DrawTick(Canvas(), 0, 0, 9, 2, clBlack, clBlack), Rect(0, 0, 9, 2));
  EXPECT_EQ(DrawTick(Canvas(), 0, 0, 9, 12, clBlack, clBlack), Rect(0, 0, 0, 0));
}

TEST_F(TEssaiCanvas, RectanglesTeintes) {
  RemplirRectTransparent(Canvas(), 128, Rect(5, 5, 5, 20), clBlack, clRed);
  EXPECT_EQ(Encre(), "");
  Canvas().Pen().SetColor(clGreen);
  RemplirRectTransparent(Canvas(), 128, Rect(10, 10, 20, 20), clBlack, clRed);
  EXPECT_EQ(Pixel(10, 10), 0u);
  const unsigned Milieu = Pixel(15, 15);
  // Red at 128 of 255 over white leaves the red channel full and lowers blue to 255 - 128 = 127.
  EXPECT_EQ(Milieu >> 16, 0xFFu);
  EXPECT_NEAR(int(Milieu & 0xFF), 127, 2);
  EXPECT_EQ(Canvas().Pen().GetColor(), clGreen);
  TeinterRect(Canvas(), Rect(30, 10, 40, 20), 1);
  EXPECT_GT((Pixel(35, 15) >> 8) & 0xFF, Pixel(35, 15) & 0xFF);
}

TEST_F(TEssaiCanvas, CasesEtRadiosSansLissage) {
  TCheckDrawState Etat;
  Etat.Checked = true;
  Etat.Enabled = false;
  DessinerCaseACocherGdi(Canvas(), 10, 10, 13, Etat);
  EXPECT_EQ(Pixel(10, 10), Rgb(0x6B6E77));
  EXPECT_EQ(Pixel(12, 20), Rgb(0xEDEDED));
  // The frame has the same colour as the tick, so the search stays inside the box, from 13 to 20;
  // a wider one would succeed without a tick.
  bool Coche = false;
  for (int X = 13; X < 21; ++X)
    for (int Y = 13; Y < 21; ++Y)
      Coche |= Pixel(X, Y) == Rgb(0x6B6E77);
  EXPECT_TRUE(Coche);
  Etat.Enabled = true;
  Etat.Hot = true;
  DessinerBoutonRadioGdi(Canvas(), 50, 10, 12, Etat);
  // The centre of a button 12 wide placed at (50, 10) is (56, 16), where the dot is; Checked is
  // still set from the check box above.
  EXPECT_EQ(Pixel(56, 16), Rgb(0x4B4B4B));
  EXPECT_EQ(Canvas().Brush().GetColor(), clWhite);
}
