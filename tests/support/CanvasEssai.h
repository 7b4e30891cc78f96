#pragma once
// For drawing tests: a white picture of 200 × 100 at 96 DPI to draw on through its canvas, its pixels,
// and the box of what was drawn as a text dump.

#include "vcl/graphiques/Images.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

// The box of the pixels of AImage that are not white, within AZone when given; empty when none.
inline TRect BoiteEncreImage(const QImage& AImage, std::optional<TRect> AZone = std::nullopt) {
  const TRect Zone = AZone.value_or(Rect(0, 0, AImage.width(), AImage.height()));
  int G = Zone.Right, H = Zone.Bottom, D = -1, B = -1;
  for (int Y = Zone.Top; Y < Zone.Bottom; ++Y)
    for (int X = Zone.Left; X < Zone.Right; ++X)
      if ((AImage.pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF) {
        G = std::min(G, X);
        H = std::min(H, Y);
        D = std::max(D, X);
        B = std::max(B, Y);
      }
  return D < 0 ? TRect{} : Rect(G, H, D + 1, B + 1);
}

class TEssaiCanvas : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    Effacer();
  }
  // White again, tools back to the defaults.
  void Effacer() {
    FBitmap.SetSize(200, 100);
    FBitmap.Canvas().Brush().Assign(TBrush());
    FBitmap.Canvas().Pen().Assign(TPen());
    FBitmap.Canvas().FillRect(Rect(0, 0, 200, 100));
  }
  TCanvas& Canvas() { return FBitmap.Canvas(); }
  // 0xRRGGBB.
  unsigned Pixel(int AX, int AY) { return FBitmap.Image().pixel(AX, AY) & 0xFFFFFF; }
  // The box of the pixels that are not white, "l,t,r,b" with right and bottom excluded; "" when none.
  std::string Encre() {
    const TRect B = BoiteEncre();
    if (B.IsEmpty()) return "";
    return std::to_string(B.Left) + "," + std::to_string(B.Top) + "," + std::to_string(B.Right) + "," +
           std::to_string(B.Bottom);
  }
  // Within AZone when given.
  TRect BoiteEncre(std::optional<TRect> AZone = std::nullopt) { return BoiteEncreImage(FBitmap.Image(), AZone); }

  TBitmap FBitmap;
};
