/*
 * Checks colour conversion and the adjustments built on it, mostly through tables of input and
 * expected result. Colours are packed integers that may also designate a system colour, which has
 * to be resolved to red, green and blue before any computation. Hue, luminance and saturation run
 * on a scale of 240, with integer rounding that the expected values spell out.
 */
#include "noyau/types/Couleurs.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the low byte: RGB(1, 2, 3) is 0x030201.
constexpr TColor RGB(Integer R, Integer G, Integer B) { return R | (G << 8) | (B << 16); }
// The high byte 0xFF marks a system colour and the low byte is its index, here 0x0F.
constexpr TColor SystemeBoutonFond = TColor(0xFF00000F);
constexpr TColor SystemeInconnue = TColor(0xFF000050);

TEST(Couleurs, ConversionTSL) {
  // The triplets are in the order hue, luminance, saturation. Colours without saturation, black
  // and white included, take hue 160. The way back can lose a unit: 128 gives luminance 120, and
  // 120 * 255 div 240 is 127.
  const struct {
    TColor Couleur;
    TypeCouleurTSL TSL;
    TColor Retour;
  } Cas[] = {
      {RGB(255, 0, 0), {0, 120, 240}, RGB(255, 0, 0)},
      {RGB(0, 255, 0), {80, 120, 240}, RGB(0, 255, 0)},
      {RGB(0, 0, 255), {160, 120, 240}, RGB(0, 0, 255)},
      {RGB(255, 255, 0), {40, 120, 240}, RGB(255, 255, 0)},
      {RGB(255, 255, 255), {160, 240, 0}, RGB(255, 255, 255)},
      {RGB(0, 0, 0), {160, 0, 0}, RGB(0, 0, 0)},
      // A grey comes back as luminance * 255 div 240.
      {RGB(128, 128, 128), {160, 120, 0}, RGB(127, 127, 127)},
      {SystemeBoutonFond, {160, 226, 0}, RGB(240, 240, 240)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Couleur);
    const TypeCouleurTSL TSL = CouleurVersTSL(C.Couleur);
    EXPECT_EQ(TSL.Teinte, C.TSL.Teinte);
    EXPECT_EQ(TSL.Luminance, C.TSL.Luminance);
    EXPECT_EQ(TSL.Saturation, C.TSL.Saturation);
    EXPECT_EQ(TSL.VersCouleur(), C.Retour);
  }
}

TEST(Couleurs, CouleursSystemeFixes) {
  EXPECT_EQ(CouleurVersRGB(SystemeBoutonFond), RGB(240, 240, 240));
  EXPECT_EQ(CouleurVersRGB(TColor(0xFF000005)), RGB(255, 255, 255));
  // An index with no known colour resolves to black.
  EXPECT_EQ(CouleurVersRGB(SystemeInconnue), 0);
  EXPECT_EQ(CouleurVersRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Couleurs, LuminanceEtAjustement) {
  EXPECT_EQ(AssombrirCouleur(RGB(128, 128, 128), 500), 0);
  // The amount is taken off the luminance: pure red goes from 120 to 60, half as bright. Larger
  // amounts stop at 0 or 240.
  EXPECT_EQ(AssombrirCouleur(RGB(255, 0, 0), 60), RGB(128, 0, 0));
  EXPECT_EQ(EclaircirCouleur(RGB(0, 0, 255), 500), RGB(255, 255, 255));
  EXPECT_EQ(CouleurVersTSL(EclaircirCouleur(RGB(10, 200, 30), 1000)).Luminance, 240);

  // Without the adjustment the value comes back as given, still a system colour; with it, even 100
  // percent resolves it.
  EXPECT_EQ(AjusterCouleur(false, SystemeBoutonFond, 50, 50), SystemeBoutonFond);
  EXPECT_EQ(AjusterCouleur(true, SystemeBoutonFond, 100, 100), RGB(240, 240, 240));
  // The first percentage scales the luminance: 50 percent of 120 is 60.
  EXPECT_EQ(AjusterCouleur(true, RGB(255, 0, 0), 50, 100), RGB(128, 0, 0));
  // Percentages that leave the scale stay within it.
  EXPECT_EQ(AjusterCouleur(true, RGB(255, 0, 0), 300, 100), RGB(255, 255, 255));
  EXPECT_EQ(AjusterCouleur(true, RGB(255, 0, 0), -10, 100), 0);
}

TEST(Couleurs, GrisEtFondClair) {
  // Channels 8 apart still count as grey, 10 apart do not. A FondClair of 0 means that no light
  // background is checked for that row.
  const struct {
    Integer R, G, B;
    bool Gris;
    TColor FondClair;
  } Cas[] = {
      {200, 205, 208, true, RGB(250, 255, 255)},
      {100, 100, 100, true, RGB(180, 180, 180)},
      {200, 210, 200, false, 0},
      {255, 0, 0, false, RGB(220, 120, 120)},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.R << ',' << C.G << ',' << C.B);
    Byte R, G, B;
    bool Gris;
    AnalyserCouleur(RGB(C.R, C.G, C.B), R, G, B, Gris);
    EXPECT_EQ(R, C.R);
    EXPECT_EQ(G, C.G);
    EXPECT_EQ(B, C.B);
    EXPECT_EQ(Gris, C.Gris);
    if (C.FondClair != 0) {
      EXPECT_EQ(GetCouleurFondClaire(RGB(C.R, C.G, C.B)), C.FondClair);
    }
  }
  // A system colour is resolved before it is analysed.
  Byte R, G, B;
  bool Gris;
  AnalyserCouleur(SystemeBoutonFond, R, G, B, Gris);
  EXPECT_EQ(R, 240);
  EXPECT_TRUE(Gris);
}

TEST(Couleurs, ContrasteEtTexteLisible) {
  EXPECT_DOUBLE_EQ(LuminanceRelative(RGB(255, 255, 255)), 1);
  EXPECT_DOUBLE_EQ(LuminanceRelative(0), 0);
  // The ratio is (1 + 0.05) / (0 + 0.05) = 21, whichever colour is given first.
  EXPECT_DOUBLE_EQ(RapportContraste(0, RGB(255, 255, 255)), 21);
  EXPECT_DOUBLE_EQ(RapportContraste(RGB(255, 255, 255), 0), 21);
  EXPECT_DOUBLE_EQ(RapportContraste(RGB(9, 80, 200), RGB(9, 80, 200)), 1);

  // White is chosen as soon as it reaches 4.5, even if black contrasts more. On 118 white gives
  // about 4.54 and black 4.62, so white wins; on 119 white falls to about 4.48 and black is taken.
  const struct {
    TColor Fond;
    TColor Texte;
  } Cas[] = {
      {RGB(255, 255, 255), 0},
      {RGB(255, 255, 224), 0},
      {0, RGB(255, 255, 255)},
      {RGB(0, 0, 139), RGB(255, 255, 255)},
      // Mid greys on each side of the 4.5 ratio.
      {RGB(119, 119, 119), 0},
      {RGB(118, 118, 118), RGB(255, 255, 255)},
      {SystemeBoutonFond, 0},
  };
  for (const auto& C : Cas)
    EXPECT_EQ(GetCouleurTexteContrastee(C.Fond), C.Texte) << C.Fond;
}

}  // namespace
