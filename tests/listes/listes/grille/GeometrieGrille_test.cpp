#include "listes/listes/grille/GeometrieGrille.h"

#include "listes/listes/grille/GrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

// The sums and the zone of a point need no grid.
TEST(TGeometrieGrille, SommesDesZonesFixesEtZoneDUnPoint) {
  struct CasSomme {
    QList<Integer> Tailles;
    Integer Ligne;
    Integer Droite, Bas;
  };
  const CasSomme Sommes[] = {
      {{}, 3, 0, 0},
      {{40}, 3, 40, 40},
      {{40, 20, 10}, 3, 76, 76},
      {{40, 20}, 0, 60, 60},
  };
  for (const CasSomme& Cas : Sommes) {
    QList<TypeColonneFixeDroite> Colonnes;
    for (const Integer Taille : Cas.Tailles)
      Colonnes.append({nullptr, Taille, 0});
    EXPECT_EQ(TGeometrieGrille::SommeFixesDroite(Colonnes, Cas.Ligne), Cas.Droite) << Cas.Tailles.size();
    EXPECT_EQ(TGeometrieGrille::SommeFixesBas(Cas.Tailles, Cas.Ligne), Cas.Bas) << Cas.Tailles.size();
  }

  TListKivDrawInfo Info;
  Info.ListBoundaryX = 100;
  Info.ListBoundaryY = 50;
  struct CasPoint {
    TPoint Point;
    Integer Zone;
  };
  const CasPoint Points[] = {{{100, 50}, 0}, {{101, 0}, 1}, {{0, 51}, 2}, {{101, 51}, 3}};
  for (const CasPoint& Cas : Points)
    EXPECT_EQ(TGeometrieGrille::GetPositionHorsListe(Cas.Point, Info), Cas.Zone) << Cas.Point.X << "," << Cas.Point.Y;
}

// The part over a bare grid of 5 × 5 cells, 64-pixel columns, a 30-pixel title row and 22-pixel rows, 200 × 100,
// and its own owner, whose fixed right columns and bottom rows each case sets.
class TEssaiGeometrieGrille : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetBounds(0, 0, 200, 100);
    FGeometrie.emplace(*FGrille, FProprietaireGeometrie);
  }
  void TearDown() override {
    FGeometrie.reset();
    TEssaiGrille::TearDown();
  }

public:
  TListKivDrawInfo Info() {
    TListKivDrawInfo Resultat;
    FGeometrie->CalcDrawInfo(Resultat);
    return Resultat;
  }

  TProprietaireEssai FProprietaireGeometrie;
  std::optional<TGeometrieGrille> FGeometrie;
  TPossede<TColonnePeinte> FColonneDroite{new TColonnePeinte(40, TColonnePeinte::TGenre::gTexte)};
};

// Each cell shown whole is the cell under its own centre, scrolled, with thick lines, a hidden row and fixed
// zones on every side.
TEST_F(TEssaiGeometrieGrille, ChaqueCelluleEstSousSonCentre) {
  FGrille->SetBounds(0, 0, 400, 260);
  FGrille->ChangerTaille(8, 12);
  FGrille->SetListLineWidth(3);
  FGrille->SetColWidths(3, 20);
  FGrille->SetRowHeights(5, 0);
  FGrille->DeplacerHautGauche(2, 3);
  FProprietaireGeometrie.FixesDroite = {{FColonneDroite.Get(), 40, 1}};
  FProprietaireGeometrie.FixesBas = {20};
  const TListKivDrawInfo Dessin = Info();
  const Integer DerniereCol = Dessin.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  const Integer DerniereLigne = Dessin.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  ASSERT_GE(DerniereCol, 4);
  ASSERT_GE(DerniereLigne, 6);
  Integer Cellules = 0;
  for (Integer Col = 0; Col <= DerniereCol; ++Col)
    for (Integer Row = 0; Row <= DerniereLigne; ++Row) {
      if ((Col > 0 && Col < 2) || (Row > 0 && Row < 3) || Row == 5) continue;
      const TRect Zone = FGeometrie->GetRectCelluleInfos(Col, Row, Dessin, true);
      ASSERT_FALSE(Zone.IsEmpty()) << Col << "," << Row;
      EXPECT_EQ(FGeometrie->MouseCoord((Zone.Left + Zone.Right) / 2, (Zone.Top + Zone.Bottom) / 2),
                (TListCoord{Col, Row}))
          << Col << "," << Row;
      ++Cellules;
    }
  EXPECT_GE(Cellules, 12);
  // The hidden row has no rectangle of its own: the row after it starts where it would.
  EXPECT_EQ(FGeometrie->GetRectCelluleInfos(2, 5, Dessin, true).Top,
            FGeometrie->GetRectCelluleInfos(2, 6, Dessin, true).Top);
}

TEST_F(TEssaiGeometrieGrille, HautGaucheLePlusLoinPourUneCellule) {
  struct Cas {
    const char* Nom;
    std::function<void(TEssaiGeometrieGrille&)> Preparer;
    TListCoord Attendu;
  };
  const Cas Table[] = {
      {"sans zone fixe du propriétaire", [](TEssaiGeometrieGrille&) {}, {3, 2}},
      {"une ligne fixe en bas", [](TEssaiGeometrieGrille& AE) { AE.FProprietaireGeometrie.FixesBas = {20}; }, {3, 3}},
      {"une colonne fixe à droite",
       [](TEssaiGeometrieGrille& AE) {
         AE.FProprietaireGeometrie.FixesDroite = {{AE.FColonneDroite.Get(), 40, 0}};
       },
       {4, 2}},
      {"une ligne cachée", [](TEssaiGeometrieGrille& AE) { AE.FGrille->SetRowHeights(3, 0); }, {3, 1}},
  };
  for (const Cas& LCas : Table) {
    LCas.Preparer(*this);
    EXPECT_EQ(FGeometrie->CalcHautGaucheMax({4, 4}, Info()), LCas.Attendu) << LCas.Nom;
    FProprietaireGeometrie.FixesBas.clear();
    FProprietaireGeometrie.FixesDroite.clear();
    FGrille->SetRowHeights(3, FGrille->DefaultRowHeight());
  }
}

// The top-left cell moves the least for the cell to be whole in view, and the grid's owner hears of a move only.
TEST_F(TEssaiGeometrieGrille, DefilementJusquAUneCellule) {
  FGrille->ChangerTaille(8, 10);
  struct Cas {
    TListCoord Depart;
    TListCoord Cellule;
    TListCoord Attendu;
  };
  const Cas Table[] = {
      {{1, 1}, {2, 3}, {1, 1}},  // already in view
      {{1, 1}, {7, 1}, {6, 1}},  // right of the view: the last column ends at the edge
      {{1, 1}, {1, 9}, {1, 7}},  // below the view
      {{5, 6}, {2, 2}, {2, 2}},  // left and above: it becomes the top-left cell
      {{5, 6}, {0, 0}, {1, 1}},  // in the fixed zone: the first scrolling cell
  };
  for (const Cas& LCas : Table) {
    FGrille->DeplacerHautGauche(LCas.Depart.X, LCas.Depart.Y);
    FProprietaire.Appels.clear();
    FGeometrie->ClampInView(LCas.Cellule);
    EXPECT_EQ(FGrille->HautGauche(), LCas.Attendu) << LCas.Cellule.X << "," << LCas.Cellule.Y;
    EXPECT_EQ(FProprietaire.Appels.count(u"hautgauche"_s), LCas.Depart == LCas.Attendu ? 0 : 1)
        << LCas.Cellule.X << "," << LCas.Cellule.Y;
  }
}

// Grown to show everything, the grid brings its top-left cell back to the first scrolling one; grown in part,
// to the last that leaves no empty space.
TEST_F(TEssaiGeometrieGrille, HautGaucheRameneApresAgrandissement) {
  FGrille->DeplacerHautGauche(4, 4);
  FGeometrie->LimiterHautGauche(Info());
  EXPECT_EQ(FGrille->HautGauche(), (TListCoord{3, 2}));
  FGrille->SetBounds(0, 0, 600, 400);
  FGeometrie->LimiterHautGauche(Info());
  EXPECT_EQ(FGrille->HautGauche(), (TListCoord{1, 1}));
}

using TEssaiGeometrieGrilleDeathTest = TEssaiGeometrieGrille;

// Modes are 0, 1 and 2: another is a caller's bug.
TEST_F(TEssaiGeometrieGrilleDeathTest, ModeInconnuAvorte) {
  TListKivDrawInfo Dessin;
  EXPECT_DEATH(FGeometrie->CalcDrawInfoXY(Dessin, 200, 100, 3), "AMode");
  EXPECT_DEATH(FGeometrie->CalcInfosFixes(Dessin, 200, -1), "AMode");
}
