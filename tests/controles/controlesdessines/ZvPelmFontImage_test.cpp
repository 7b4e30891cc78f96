/*
 * Checks that an image control paints a font glyph centred and in the requested colour, and scales
 * its size.
 */
#include "controles/controlesdessines/ZvPelmFontImage.h"

#include "support/CanvasEssai.h"

namespace {

using TEssaiImagePelmFont = TEssaiCanvas;

TEST_F(TEssaiImagePelmFont, ImageDeGlypheCentreeDansLeControle) {
  auto* const Image = new TZvPelmFontImage(nullptr);
  Image->SetBounds(0, 0, 40, 24);
  Image->SetColor(clWhite);
  Image->SetCanvasExplicite(&Canvas());
  Image->SetGlyphe(C_icon_bug, clRed);
  const TRect Boite = BoiteEncre();
  // A centred square of 24 in a width of 40 spans columns 8 to 32.
  EXPECT_GE(Boite.Left, 8);
  EXPECT_LE(Boite.Right, 32);
  int Rouges = 0;
  for (int Y = 0; Y < 24; ++Y)
    for (int X = 8; X < 32; ++X)
      if (Pixel(X, Y) == 0xFF0000) ++Rouges;
  EXPECT_GT(Rouges, 30);
  Image->SetGlyphSize(10);
  Image->ChangeScale(3, 2);
  EXPECT_EQ(Image->GetGlyphSize(), 15);
  Image->Free();
}

}  // namespace
