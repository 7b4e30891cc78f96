/*
 * Checks the cell frames of the grid panel, by their computed rectangles and by a rendered pixel,
 * then the skin data and colour that flow and grid panels pick up from their form. Both tests
 * build their panels on the fixture's white form, which owns them and frees them at the end.
 */
#include "fenetres/fenetres/ZvGridPanel.h"

#include "fenetres/fenetres/ZvFlowPanel.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/ZvSkinData.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class ZvGridPanel : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TZvSkinForm(nullptr);
    FFiche->SetBounds(0, 0, 300, 200);
    FFiche->SetColor(clWhite);
  }
  void TearDown() override { FFiche->Free(); }

  TZvSkinForm* FFiche = nullptr;
};

// Frames share their lines with their neighbours; a cell of a column without size has none.
TEST_F(ZvGridPanel, CadresDesCellules) {
  auto* const Grille = new TZvGridPanel(FFiche);
  Grille->SetParent(FFiche);
  Grille->SetBounds(0, 0, 200, 100);
  // On a width of 200, the first column gets 0 and the other two 100 each. The six children then
  // fill three columns and two rows of 50, so index 1 lies in column 1, row 0, and index 5 in
  // column 2, row 1.
  Grille->SetColumns({{TSizeStyle::ssAbsolute, 0}, {TSizeStyle::ssPercent, 50}, {TSizeStyle::ssPercent, 50}});
  std::vector<TWinControl*> Enfants;
  for (Integer I = 0; I < 6; ++I) {
    auto* const Enfant = new TWinControl(Grille);
    Enfant->SetBounds(0, 0, 10, 10);
    Enfant->SetParent(Grille);
    Enfants.push_back(Enfant);
  }
  Grille->SetDrawBorders(true);
  auto Cadre = [&](Integer AIndex) { return Grille->RectCadre(*Grille->ItemDe(Enfants[std::size_t(AIndex)])); };
  EXPECT_EQ(Cadre(0), TRect{}) << "colonne sans largeur";
  EXPECT_EQ(Cadre(1), Rect(-1, 0, 100, 50)) << "pas la première colonne : un pixel à gauche";
  // Column 2 starts at 100 and row 1 at 50; each steps back one pixel, to 99 and 49, to overlap
  // the neighbour's line.
  EXPECT_EQ(Cadre(5), Rect(99, 49, 200, 100));
  Grille->SetControlCell(Enfants[1], 1, 0, 2, 2);
  // Column 1, row 0, spanning two by two: the union of (-1, 0, 100, 50) and (99, 49, 200, 100)
  // among others.
  EXPECT_EQ(Cadre(1), Rect(-1, 0, 200, 100)) << "les cellules couvertes s'ajoutent";

  QImage Image(Grille->size(), QImage::Format_RGB32);
  Grille->render(&Image);
  // The right edge, 200, is exclusive, so the line is drawn at 199. The mask drops the alpha byte.
  EXPECT_EQ(Image.pixel(199, 50) & 0xFFFFFF, CouleurVersQColor(GetCouleurCadre()).rgb() & 0xFFFFFF);
}

// The flow and grid panels take the skin data of the form and its colour.
TEST_F(ZvGridPanel, PanneauxHabilles) {
  FFiche->SetZvSkinData(new TZvSkinData(FFiche));
  auto* const Flux = new TZvFlowPanel(FFiche);
  // These defaults are read before SetParent, so they come from the panel itself and not from the
  // form.
  EXPECT_EQ(Flux->GetBevelOuter(), TBevelCut::bvNone);
  EXPECT_FALSE(Flux->GetShowCaption());
  Flux->SetParent(FFiche);
  EXPECT_TRUE(Flux->GetZvSkinData());
  EXPECT_EQ(Flux->GetColor(), clWhite);
  auto* const Grille = new TZvGridPanel(FFiche);
  Grille->SetParent(FFiche);
  EXPECT_TRUE(Grille->GetZvSkinData());
}

}  // namespace
