/*
 * Checks how a list grid turns column widths, row heights, options and scrolling into pixels, and
 * how it maps points back to cells. The fixture sizes the grid at 200 × 100 so that expected
 * values can be worked out by hand: with lines on, a cell is followed by a one-pixel line, which
 * puts column 1 at 65 and row 1 at 31. Tests alter the grid first, then calculate a
 * TListKivDrawInfo or query the geometry directly. Drawing states and rectangles are compared as
 * text.
 */
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

String Indices(const std::array<Integer, 2>& AIndices) { return u"%1/%2"_s.arg(AIndices[0]).arg(AIndices[1]); }

// One line per drawn state: boundaries, then the last fully/partly visible column and row of each part.
String Decrire(const TListKivDrawInfo& AInfo) {
  // Chained arg() calls fill the lowest-numbered marker left, so they must stay in marker order.
  // One call takes the six index texts for %9 to %14, leaving %15 and %16 to the fixed sums.
  return u"fixes(%1,%2) pleines(%3,%4) liste(%5,%6) coin(%7,%8) cols(%9 %10 %11) lignes(%12 %13 %14) "
         u"droite=%15 bas=%16"_s.arg(AInfo.FixedBoundaryX)
             .arg(AInfo.FixedBoundaryY)
             .arg(AInfo.FullVisBoundaryX)
             .arg(AInfo.FullVisBoundaryY)
             .arg(AInfo.ListBoundaryX)
             .arg(AInfo.ListBoundaryY)
             .arg(AInfo.CoinFixeDroitX)
             .arg(AInfo.CoinFixeDroitY)
             .arg(Indices(AInfo.FTabIndexCol[0]), Indices(AInfo.FTabIndexCol[1]), Indices(AInfo.FTabIndexCol[2]),
                  Indices(AInfo.FTabIndexRow[0]), Indices(AInfo.FTabIndexRow[1]), Indices(AInfo.FTabIndexRow[2]))
             .arg(AInfo.FSumFixedRight)
             .arg(AInfo.FSumFixedBottom);
}

String Decrire(const TRect& ARect) {
  return u"%1,%2,%3,%4"_s.arg(ARect.Left).arg(ARect.Top).arg(ARect.Right).arg(ARect.Bottom);
}

}  // namespace

// A 5 × 5 grid of 64-pixel columns, a 30-pixel title row and 22-pixel rows, drawn on 200 × 100.
class TEssaiGeometrie : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetBounds(0, 0, 200, 100);
  }
  // With fixed bottom rows, AMode decides whether they sit against the bottom edge (2) or right
  // after the last data row (0).
  String Info(Integer AMode = 2) {
    TListKivDrawInfo Info;
    FGrille->Geometrie().CalcDrawInfoXY(Info, FGrille->Width(), FGrille->Height(), AMode);
    return Decrire(Info);
  }

public:
  // Public because the table lambdas reach it through a TEssaiGeometrie&, which protected access
  // from the derived test class would not allow. The fixture owns the column; FixesDroite gets
  // only its raw pointer.
  TPossede<TColonneEssai> FColonneDroite{new TColonneEssai(40)};
};

TEST_F(TEssaiGeometrie, InformationsDeDessin) {
  struct Cas {
    const char* Nom;
    std::function<void(TEssaiGeometrie&)> Preparer;
    Integer Mode;
    const char16_t* Attendu;
  };
  // In the default case two columns of 65 take 65 to 195 and three rows of 23 take 31 to 100.
  // Column 3 shows only 5 pixels, hence 2/3, while row 3 is whole, hence 3/3. Without lines the
  // rows end at 30 + 3 × 22 = 96 and row 4 shows in part, hence 3/4.
  const Cas Table[] = {
      {"défaut", [](TEssaiGeometrie&) {}, 2,
       u"fixes(65,31) pleines(195,100) liste(200,100) coin(200,100) cols(0/0 2/3 -1/-1) lignes(0/0 3/3 -1/-1) "
       u"droite=0 bas=0"},
      {"sans traits", [](TEssaiGeometrie& AE) { AE.FGrille->SetOptions({}); }, 2,
       u"fixes(64,30) pleines(192,96) liste(200,100) coin(200,100) cols(0/0 2/3 -1/-1) lignes(0/0 3/4 -1/-1) "
       u"droite=0 bas=0"},
      {"étroite", [](TEssaiGeometrie& AE) { AE.FGrille->SetWidth(50); }, 2,
       u"fixes(50,31) pleines(0,100) liste(50,100) coin(50,100) cols(-1/0 1/0 -1/-1) lignes(0/0 3/3 -1/-1) "
       u"droite=0 bas=0"},
      {"ligne de hauteur nulle", [](TEssaiGeometrie& AE) { AE.FGrille->SetRowHeights(2, 0); }, 2,
       u"fixes(65,31) pleines(195,99) liste(200,99) coin(200,99) cols(0/0 2/3 -1/-1) lignes(0/0 4/4 -1/-1) "
       u"droite=0 bas=0"},
      {"lignes fixes en bas, mode 2",
       [](TEssaiGeometrie& AE) {
         // Two 20-pixel rows and the line between them make 41, so the list part stops at 100 - 41
         // = 59 although the data ends at 54.
         AE.FProprietaire.FixesBas = {20, 20};
         AE.FGrille->SetRowCount(2);
       },
       2,
       u"fixes(65,31) pleines(195,54) liste(200,59) coin(200,100) cols(0/0 2/3 -1/-1) lignes(0/0 1/1 1/1) "
       u"droite=0 bas=41"},
      {"lignes fixes en bas, mode 0",
       [](TEssaiGeometrie& AE) {
         // Here the same rows start at 54, where the data ends, and finish at 54 + 41 = 95.
         AE.FProprietaire.FixesBas = {20, 20};
         AE.FGrille->SetRowCount(2);
       },
       0,
       u"fixes(65,31) pleines(195,54) liste(200,54) coin(200,95) cols(0/0 2/3 -1/-1) lignes(0/0 1/1 1/1) "
       u"droite=0 bas=41"},
      {"colonnes fixes à droite",
       [](TEssaiGeometrie& AE) {
         // One column object entered twice: 40 + 1 + 30 = 71, so the list part ends at 200 - 71 =
         // 129.
         AE.FProprietaire.FixesDroite = {{AE.FColonneDroite.Get(), 40}, {AE.FColonneDroite.Get(), 30}};
       },
       2,
       u"fixes(65,31) pleines(0,100) liste(129,100) coin(200,100) cols(0/0 1/1 1/1) lignes(0/0 3/3 -1/-1) "
       u"droite=71 bas=0"},
  };
  for (const Cas& LCas : Table) {
    // Preparer alters the grid or its owner in place, so without a restart the width of 50, for
    // instance, would carry over to later cases.
    Recommencer();
    LCas.Preparer(*this);
    EXPECT_EQ(Info(LCas.Mode), QString::fromUtf16(LCas.Attendu)) << LCas.Nom;
  }
  // Entries are placed from the right edge inwards: the first takes 160 to 200, the second 129 to
  // 159. The shared object keeps the second rectangle.
  EXPECT_EQ(Decrire(FColonneDroite->DisplayRect()), u"129,0,159,100"_s);
}

TEST_F(TEssaiGeometrie, RectanglesDesCellules) {
  struct Cas {
    Integer Col, Row;
    bool VisibleSeulement;
    const char16_t* Attendu;
  };
  // Column 3 starts at 195 and is cut at 200 unless the full cell is asked for. Row 4 starts
  // exactly at the limit of 100, so its visible rectangle has no height but keeps its position.
  const Cas Table[] = {
      {0, 0, true, u"0,0,64,30"},       {1, 1, true, u"65,31,129,53"}, {3, 1, true, u"195,31,200,53"},
      {3, 1, false, u"195,31,259,53"},  {4, 1, true, u"0,0,0,0"},      {1, 4, true, u"65,100,129,100"},
      {1, 4, false, u"65,100,129,122"}, {-1, 0, true, u"0,0,0,0"},
  };
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  for (const Cas& LCas : Table)
    EXPECT_EQ(Decrire(FGrille->Geometrie().GetRectCelluleInfos(LCas.Col, LCas.Row, Info, LCas.VisibleSeulement)),
              QString::fromUtf16(LCas.Attendu))
        << LCas.Col << "," << LCas.Row;
  FGrille->SetLeftCol(2);
  // A column scrolled out on the left has no rectangle, even when the full cell is asked for.
  EXPECT_TRUE(FGrille->Geometrie().CellRect(1, 1, false).IsEmpty());
  // Column 1 is hidden, so the block shrinks to column 2, now at 65, over rows 1 and 2.
  EXPECT_EQ(Decrire(FGrille->Geometrie().GetRectBloc(1, 1, 2, 2, true)), u"65,31,129,76"_s);
}

TEST_F(TEssaiGeometrie, CelluleSousLaSouris) {
  FGrille->SetColCount(3);
  FGrille->SetRowHeights(2, 0);
  struct Cas {
    Integer X, Y;
    TListCoord Attendu;
  };
  // A line belongs to the cell before it: x = 64 is still column 0 and 194 still column 2. Row 2
  // has neither height nor line, so row 3 starts at 54 and y = 60 falls in it.
  const Cas Table[] = {
      {10, 10, {0, 0}},    {64, 10, {0, 0}}, {65, 10, {1, 0}},   {194, 40, {2, 1}},
      {195, 40, {-1, -1}}, {70, 60, {1, 3}}, {70, -1, {-1, -1}}, {70, 101, {-1, -1}},
  };
  for (const Cas& LCas : Table)
    EXPECT_EQ(FGrille->Geometrie().MouseCoord(LCas.X, LCas.Y), LCas.Attendu) << LCas.X << "," << LCas.Y;
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  // The answer is 1 to the right of the cells, 2 below them and 3 for both.
  EXPECT_EQ(TGeometrieGrille::GetPositionHorsListe({196, 10}, Info), 1);
  EXPECT_EQ(TGeometrieGrille::GetPositionHorsListe({10, Info.ListBoundaryY + 1}, Info), 2);
  EXPECT_EQ(TGeometrieGrille::GetPositionHorsListe({196, Info.ListBoundaryY + 1}, Info), 3);
}

TEST_F(TEssaiGeometrie, NombreDeCellulesVisibles) {
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  EXPECT_EQ(FGrille->Geometrie().GetNombreVisibles(Info), (TSize{1, 3}));
  FGrille->SetWidth(50);
  FGrille->SetHeight(20);
  FGrille->Geometrie().CalcDrawInfo(Info);
  // Even when the fixed column and the title do not fit, the count stays at one each way.
  EXPECT_EQ(FGrille->Geometrie().GetNombreVisibles(Info), (TSize{1, 1}));
}

TEST_F(TEssaiGeometrie, ZonesDeRedimensionnement) {
  FGrille->SetOptions(TNorvikListe::OptionsParDefaut +
                      TListOptions{TListOption::goColSizing, TListOption::goRowSizing});
  struct Cas {
    Integer X, Y, Etat, Indice, Position;
  };
  // Etat is 2 on a column border, 1 on a row border and 0 elsewhere, with index -1. The zone of
  // column 1's edge at 129 still holds at 134 and ends before 135.
  const Cas Table[] = {
      {127, 10, 2, 1, 129}, {134, 10, 2, 1, 129}, {135, 10, 0, -1, 0},
      {62, 10, 0, -1, 0},   {10, 53, 1, 1, 53},   {10, 49, 0, -1, 0},
  };
  for (const Cas& LCas : Table) {
    // The starting values of Etat and Indice match no expected result, so an output left unwritten
    // makes the case fail.
    Integer Etat = -1, Indice = -2, Position = 0;
    FGrille->Geometrie().CalcZoneRedimensionnement(LCas.X, LCas.Y, Etat, Indice, Position);
    EXPECT_EQ(Etat, LCas.Etat) << LCas.X << "," << LCas.Y;
    EXPECT_EQ(Indice, LCas.Indice) << LCas.X << "," << LCas.Y;
    if (Etat != 0) {
      EXPECT_EQ(Position, LCas.Position) << LCas.X << "," << LCas.Y;
    }
  }
}

// A border between two columns is drawn only when both sides ask for it, unless the column asks for both.
TEST_F(TEssaiGeometrie, BorduresDesColonnes) {
  using enum TypeCellBorder;
  const TypeCellBorders Demandes[] = {{cbTop}, {cbLeft, cbBottom}, {cbRight}, {cbTop}, {cbLeft, cbRight}};
  for (const TypeCellBorders& Bordures : Demandes) {
    auto* const Colonne = new TColonneEssai(30);
    Colonne->Borders = Bordures;
    FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
  }
  FGrille->Geometrie().CalcBorduresColonnes();
  // Column 1 loses its left border because column 0 asks for no right one, and column 2 loses its
  // right because column 3 asks for no left.
  const QList<TypeCellBorders> Attendu{{cbTop}, {cbBottom}, {}, {cbTop}, {cbLeft, cbRight}};
  EXPECT_EQ(FGrille->Geometrie().BorduresColonnes(), Attendu);
  FGrille->SetOptions({TListOption::goFixedVertLine});
  FGrille->Geometrie().CalcBorduresColonnes();
  EXPECT_EQ(FGrille->Geometrie().BorduresColonnes()[1], (TypeCellBorders{cbLeft, cbBottom}));
}

TEST_F(TEssaiGeometrie, RectanglesDesColonnesEtColonneSousUnPoint) {
  for (Integer Largeur : {50, 60, 70, 80})
    FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneEssai(Largeur));
  EXPECT_EQ(FGrille->ColCount(), 4);
  FGrille->SetFixedCols(1);
  TListKivDrawInfo Info;
  FGrille->Geometrie().CalcDrawInfo(Info);
  EXPECT_EQ(Decrire(FGrille->GetInfoColonneGrille(2)->DisplayRect()), u"112,0,182,100"_s);
  EXPECT_EQ(Decrire(FGrille->GetInfoColonneGrille(3)->DisplayRect()), u"183,0,200,100"_s);
  // Column 1 covers 51 to 111, and the line at 111 still counts as part of it.
  EXPECT_EQ(FGrille->Geometrie().GetColonneA(111), FGrille->GetInfoColonneGrille(1));
  EXPECT_EQ(FGrille->Geometrie().GetColonneA(199), FGrille->GetInfoColonneGrille(3));
  EXPECT_EQ(FGrille->Geometrie().GetColonneA(201), nullptr);
}
