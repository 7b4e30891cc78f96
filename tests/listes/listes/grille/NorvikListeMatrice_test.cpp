/*
 * Checks the matrix of visible cells that the grid lays out for painting: its zones, the
 * conversion between grid and matrix coordinates, and the life of the cell records.
 * CalculerDisposition() builds the matrix for a given size, so it has to run before cells are
 * fetched by matrix position. Matrix indices count only what is shown: hidden rows and
 * scrolled-out columns take no place, and fixed bottom rows come after the data rows.
 */
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

String Limites(const TypeDelimiteurCadranMatrix& ACadran) {
  QStringList Zones;
  for (Integer I = 0; I < 6; ++I) {
    // The loop relies on the zones having the values 0 to 5, in the order in which the expected
    // texts list them. A zone without cells reads -1..-1.
    const auto Zone = TypeCadranMatrix(I);
    Zones.append(
        u"%1..%2"_s.arg(ACadran.GetLimite(Zone, TypeLimite::lDebut)).arg(ACadran.GetLimite(Zone, TypeLimite::lFin)));
  }
  return Zones.join(u' ');
}

// The zones (left, top, right, bottom, horizontal, vertical), then the grid row of each matrix row.
String Matrice(const TNorvikListe& AGrille) {
  const auto& Paint = AGrille.Geometrie().StructPaint();
  QStringList Lignes;
  for (Integer Ligne : Paint.FListYToRow)
    Lignes.append(String::number(Ligne));
  return u"%1 | %2 x %3 | %4"_s.arg(Limites(Paint.FCadranMatrice))
      .arg(Paint.FNBColsVisible)
      .arg(Paint.FNbRowsVisible)
      .arg(Lignes.join(u','));
}

}  // namespace

class TEssaiMatrice : public TEssaiGrille {
protected:
  void Disposer(Integer AWidth = 200, Integer AHeight = 100) {
    FGrille->Geometrie().CalculerDisposition(AWidth, AHeight);
  }

public:
  // Public so that the table lambdas can reach it through a TEssaiMatrice&; the fixture keeps
  // ownership.
  TPossede<TColonneEssai> FColonneDroite{new TColonneEssai(30)};
};

TEST_F(TEssaiMatrice, DispositionSelonLaGrille) {
  struct Cas {
    const char* Nom;
    std::function<void(TEssaiMatrice&)> Preparer;
    const char16_t* Attendu;
  };
  // Partly visible cells count, hence 4 columns in 200 pixels. The zero-height row 2 is skipped,
  // giving 0,1,3,4. Fixed bottom rows number from 0 again, giving 0,1,2,0,1. Scrolled to column 3,
  // only columns 0, 3 and 4 remain, so the matrix is 3 wide.
  const Cas Table[] = {
      {"défaut", [](TEssaiMatrice&) {}, u"0..0 0..0 -1..-1 -1..-1 1..3 1..3 | 4 x 4 | 0,1,2,3"},
      {"ligne de hauteur nulle", [](TEssaiMatrice& AE) { AE.FGrille->SetRowHeights(2, 0); },
       u"0..0 0..0 -1..-1 -1..-1 1..3 1..3 | 4 x 4 | 0,1,3,4"},
      {"lignes fixes en bas",
       [](TEssaiMatrice& AE) {
         AE.FProprietaire.FixesBas = {20, 20};
       },
       u"0..0 0..0 -1..-1 3..4 1..3 1..2 | 4 x 5 | 0,1,2,0,1"},
      {"colonne fixe à droite",
       [](TEssaiMatrice& AE) {
         AE.FProprietaire.FixesDroite = {{AE.FColonneDroite.Get(), 30}};
       },
       u"0..0 0..0 3..3 -1..-1 1..2 1..3 | 4 x 4 | 0,1,2,3"},
      {"défilée", [](TEssaiMatrice& AE) { AE.FGrille->SetLeftCol(3); },
       u"0..0 0..0 -1..-1 -1..-1 1..2 1..3 | 3 x 4 | 0,1,2,3"},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    LCas.Preparer(*this);
    Disposer();
    EXPECT_EQ(Matrice(*FGrille), QString::fromUtf16(LCas.Attendu)) << LCas.Nom;
  }
}

TEST_F(TEssaiMatrice, LignesEtColonnesDeLaMatrice) {
  FProprietaire.FixesBas = {20, 20};
  FGrille->SetRowHeights(2, 0);
  FGrille->SetRowCount(4);
  Disposer();
  // Row 2 has no height and so no matrix row, which moves grid row 3 up to matrix row 2 and the
  // first bottom row to 3.
  EXPECT_EQ(FGrille->Geometrie().GetLigneMatrice(2), -1);
  EXPECT_EQ(FGrille->Geometrie().GetLigneMatrice(3), 2);
  EXPECT_EQ(FGrille->Geometrie().GetLigneMatriceBas(0), 3);
  EXPECT_EQ(FGrille->Geometrie().GetLigneMatrice(1), 1);
  // Only two bottom rows are declared, so index 2 gives -1.
  EXPECT_EQ(FGrille->Geometrie().GetLigneMatriceBas(2), -1);
  FGrille->SetColCount(10);
  FGrille->SetLeftCol(5);
  // One fixed column, then the offset from the first scrolled column: 1 + (7 - 5) = 3.
  EXPECT_EQ(FGrille->Geometrie().GetColonneMatrice(7), 3);
  EXPECT_EQ(FGrille->Geometrie().GetColonneMatrice(0), 0);
  EXPECT_EQ(FGrille->Geometrie().GetCoordMatrice({7, 3}), (TListCoord{3, 2}));
  Disposer();
  TListKivDrawInfo Info;
  // Unlike Disposer(), this call is given no size of its own.
  FGrille->Geometrie().CalcDrawInfo(Info);
  // Column 4 lies left of the first scrolled column, while column 0 is fixed and stays drawn.
  EXPECT_FALSE(FGrille->Geometrie().EstColonneDessinee(Info, 4));
  EXPECT_TRUE(FGrille->Geometrie().EstColonneDessinee(Info, 0));
  EXPECT_TRUE(FGrille->Geometrie().EstColonneDessinee(Info, 8));
  EXPECT_FALSE(FGrille->Geometrie().EstColonneDessinee(Info, 9));
}

// A smaller layout keeps the rows and cells of the larger one; an empty one changes nothing.
TEST_F(TEssaiMatrice, LaMatriceNeFaitQueCroitre) {
  Disposer(400, 200);
  // Held by reference, so the checks below read the state after each new layout, whereas the two
  // sizes are copies to compare with.
  const auto& Paint = FGrille->Geometrie().StructPaint();
  const std::size_t Lignes = Paint.FMatricesInfosCells.size();
  const std::size_t Cellules = Paint.FMatricesInfosCells[0].Cellules.size();
  EXPECT_EQ(Lignes, 5u);
  EXPECT_EQ(Cellules, 5u);
  TNorvikListe::TMetaInfosCell* Cellule = nullptr;
  // Nothing has been painted, so the record exists but is not initialised.
  ASSERT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({4, 4}, Cellule), TypeReponseMeta::rmNonInitialisee);
  Disposer(100, 50);
  EXPECT_EQ(Paint.FNbRowsVisible, 2);
  EXPECT_EQ(Paint.FNBColsVisible, 2);
  EXPECT_EQ(Paint.FMatricesInfosCells.size(), Lignes);
  TNorvikListe::TMetaInfosCell* Meme = nullptr;
  FGrille->Geometrie().GetMetaInfosCellAt({4, 4}, Meme);
  // The same address must come back: shrinking the layout to 2 × 2 neither moves nor frees the
  // record.
  EXPECT_EQ(Meme, Cellule);
  FGrille->SetColCount(0);
  Disposer();
  EXPECT_EQ(Paint.FNBColsVisible, 0);
  EXPECT_EQ(Paint.FMatricesInfosCells.size(), Lignes);
  TNorvikListe::TMetaInfosCell* Aucune = nullptr;
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({0, 9}, Aucune), TypeReponseMeta::rmLigneHors);
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({9, 0}, Aucune), TypeReponseMeta::rmColonneHors);
}

// Cells covered by a span that starts further left lead to the span's first cell.
TEST_F(TEssaiMatrice, DebutDUnSpan) {
  Disposer();
  // The response is ignored, so the pointer also comes back for a record not yet initialised.
  // Coordinates must lie inside the matrix, since callers write through the result.
  auto Cellule = [this](Integer AX, Integer AY) {
    TNorvikListe::TMetaInfosCell* Meta = nullptr;
    FGrille->Geometrie().GetMetaInfosCellAt({AX, AY}, Meta);
    return Meta;
  };
  Cellule(1, 1)->FInitialized = true;
  Cellule(1, 1)->AssignPosCellRect(1, 1, Rect(65, 31, 194, 53));
  // Cells 2 and 3 are marked initialised but given no position or rectangle, as cells covered by
  // the one in column 1.
  for (Integer X : {2, 3})
    Cellule(X, 1)->FInitialized = true;
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCell({3, 1}), Cellule(1, 1));
  // Row 2 has no span, so the cell itself is returned.
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCell({2, 2}), Cellule(2, 2));
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCell({50, 1}), nullptr);
  TListCoord Debut{3, 1};
  TRect Zone;
  // With merging off the call refuses; with merging on it still refuses when the last argument is
  // true. Only on success are Debut and Zone checked as rewritten to the span's first cell and
  // full rectangle.
  EXPECT_FALSE(FGrille->Geometrie().RamenerAuDebutSpan(Debut, Zone, false));
  FGrille->SetAvecFusionCellules(true);
  EXPECT_FALSE(FGrille->Geometrie().RamenerAuDebutSpan(Debut, Zone, true));
  EXPECT_TRUE(FGrille->Geometrie().RamenerAuDebutSpan(Debut, Zone, false));
  EXPECT_EQ(Debut, (TListCoord{1, 1}));
  EXPECT_EQ(Zone, Rect(65, 31, 194, 53));
}

TEST(MetaInfosCell, Invalider) {
  TMetaInfosCell Cellule;
  Cellule.FBrushColor = clRed;
  Cellule.AssignPosCellRect(2, 3, Rect(1, 1, 5, 5));
  Cellule.FInfosCell.CreateStd(u"texte"_s, TAlignment::taLeftJustify, String());
  Cellule.Invalider();
  EXPECT_EQ(Cellule.FPositionCell, (TListCoord{-1, -1}));
  EXPECT_TRUE(Cellule.FCellRect.IsEmpty());
  // The brush colour survives, while position, rectangle and cell content are reset.
  EXPECT_EQ(Cellule.FBrushColor, clRed);
  EXPECT_FALSE(Cellule.FInfosCell.Initialized());
  Cellule.FInfosCumul.FLevel = 3;
  Cellule.Invalider();
  // The group information is cleared only if it was marked Initialized: level 3 stays here and
  // falls to 0 once the flag is set below.
  EXPECT_EQ(Cellule.FInfosCumul.FLevel, 3);
  Cellule.FInfosCumul.CreateLevel(true, 2, 3, TypeDessinCumul::dcTitre);
  Cellule.FInfosCumul.Initialized = true;
  Cellule.Invalider();
  EXPECT_EQ(Cellule.FInfosCumul.FLevel, 0);
  EXPECT_FALSE(Cellule.FInfosCumul.FEstDeploye);
}
