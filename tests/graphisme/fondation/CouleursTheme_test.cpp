/*
 * Checks the colours picked for the light and dark themes, and the lengths and font sizes that
 * follow the screen's DPI. Theme and DPI are both state shared by the whole program: a guard
 * object puts the theme back at the end of its scope, whereas the DPI is set by hand and has to be
 * returned to 96 by the test that changed it.
 */
#include "graphisme/fondation/CouleursTheme.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "objets/options/OptionsLibrairies.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// Sets the dark theme for one test.
class TThemeSombre {
public:
  // The former value is saved before the change, so guards may follow or enclose one another.
  explicit TThemeSombre(bool ASombre) : FAvant(OptionsLibrairies().GestionThemesVCL.ModeSombre) {
    OptionsLibrairies().GestionThemesVCL.ModeSombre = ASombre;
  }
  ~TThemeSombre() { OptionsLibrairies().GestionThemesVCL.ModeSombre = FAvant; }

private:
  bool FAvant;
};

}  // namespace

TEST(CouleursTheme, ClairEtSombre) {
  {
    const TThemeSombre Theme(false);
    EXPECT_EQ(GetCouleurFond(true), Gris(2));
    EXPECT_EQ(GetCouleurTexte(true), clWindowText);
    EXPECT_EQ(GetCouleurRouge(false), CouleurHtml(0xDC001E));
    EXPECT_EQ(GetCouleurRouge(true), CouleurHtml(0xF58B91));
    EXPECT_EQ(GetCouleurFondClair(), Gris(0));
  }
  const TThemeSombre Theme(true);
  EXPECT_TRUE(EstThemeSombre());
  EXPECT_EQ(GetCouleurFond(true), Gris(7));
  EXPECT_EQ(GetCouleurTexte(false), CouleurHtml(0x808080));
  EXPECT_EQ(GetCouleurRouge(false), CouleurHtml(0xF58B91));
  EXPECT_EQ(GetCouleurGrisMoyen(false), Gris(4));
  EXPECT_EQ(GetCouleurFondClair(), clBlack);
}

TEST(CouleursTheme, CouleurSelonEtats) {
  // The colours equal their own indexes, so an expected value names the slot chosen.
  const std::array<TColor, 9> Couleurs = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  // Bit 5 wins over bit 4 and gives 8. Otherwise bit 4 selects slots 0 to 3 and its absence 4 to
  // 7; bit 2 comes before bit 3, as the case with bits 4, 2 and 3 gives 0.
  const std::pair<Cardinal, TColor> Cas[] = {
      {1u << 5 | 1u << 4, 8},           {1u << 2, 4},           {1u << 3, 5},           {1u << 1, 6}, {0, 7},
      {1u << 4 | 1u << 2 | 1u << 3, 0}, {1u << 4 | 1u << 3, 1}, {1u << 4 | 1u << 1, 2}, {1u << 4, 3}};
  for (const auto& [Etats, Attendue] : Cas)
    EXPECT_EQ(GetCouleurSelonEtats(Etats, Couleurs), Attendue) << Etats;
}

TEST(AdaptationDPI, LongueursEtPolices) {
  ApplicationWidgets();
  // Lengths scale by DPI / 96: 100 * 120 / 96 = 125.
  for (const auto& [DPI, Attendu] : {std::pair{96, 100}, {120, 125}, {144, 150}, {192, 200}}) {
    Screen().SetPixelsPerInchEssai(DPI);
    EXPECT_EQ(AdapterDPIEcran(100), Attendu) << DPI;
  }
  Screen().SetPixelsPerInchEssai(144);
  EXPECT_TRUE(EstHautDPI());
  EXPECT_GT(AdapterSelonHauteurPolice(14), 14);
  Screen().SetPixelsPerInchEssai(96);
  EXPECT_EQ(AdapterSelonHauteurPolice(14), 14);
  EXPECT_EQ(GetEspacementStandard(), 20);
  EXPECT_EQ(GetNiveauSelonTaillePolice(10, TypeFontName::fontDefault), 2);
  EXPECT_EQ(GetNiveauSelonTaillePolice(12, TypeFontName::fontDefault), 0);
  EXPECT_EQ(GetNiveauSelonTaillePolice(7, TypeFontName::fontSmall), 0);
  EXPECT_EQ(GetTaillePoliceSelonNiveau(3, TypeFontName::fontChasseFixe), 11);
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  EXPECT_EQ(Police.GetName(), u"Arial"_s);
  // A height of -11 is 8 points at 96 DPI: 8 * 96 / 72 = 10.67, rounded.
  EXPECT_EQ(Police.GetHeight(), -11);
  EXPECT_EQ(Police.GetStyle(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(Police.GetColor(), GetCouleurTexte(true));
  InitialiserPolice(nullptr, {}, 8, clRed);
}

TEST(AdaptationDPI, TailleSelonDPI) {
  ApplicationWidgets();
  Screen().SetPixelsPerInchEssai(96);
  TypeTailleSelonDPI Taille = TypeTailleSelonDPI::CreerTailleSelonDPI(nullptr);
  Taille.SetLargeurSelonDPI(200);
  // The width follows the DPI at the time of reading: 200 set at 96 reads 200 * 144 / 96 = 300 at
  // 144.
  Screen().SetPixelsPerInchEssai(144);
  EXPECT_EQ(Taille.GetLargeurSelonDPI(), 300);
  Screen().SetPixelsPerInchEssai(96);
}
