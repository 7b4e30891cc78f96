/*
 * Exercises a list grid through its public setters and getters, without painting it: counts,
 * sizes, zoom, permitted requests, then the column tables behind it. The owner object
 * FProprietaire plays two parts, recording the grid's notifications in Appels and, through its
 * flags, refusing a request or raising an error inside a callback. From TEssaiColonnes on, four
 * named columns are loaded first, and the tests follow two tables kept in step: the full column
 * order and the visible columns the grid shows. Steps within a test build on one another, so
 * reordering them changes the expected values.
 */
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/InfoColonne.h"
#include "controles/controlesdessines/ZvDrawButton.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

// The defaults other tests start from. No size table exists until a size is set, so the width is
// simply five columns of 64, 320 in all, and the top-left scrolling cell is {1, 1}, just past the
// fixed row and column.
TEST_F(TEssaiGrille, ValeursDUneGrilleNeuve) {
  EXPECT_EQ(FGrille->ColCount(), 5);
  EXPECT_EQ(FGrille->RowCount(), 5);
  EXPECT_EQ(FGrille->FixedCols(), 1);
  EXPECT_EQ(FGrille->FixedRows(), 1);
  EXPECT_EQ(FGrille->HautGauche(), (TListCoord{1, 1}));
  EXPECT_FALSE(FGrille->TableLargeurs().Existe() || FGrille->TableHauteurs().Existe());
  EXPECT_EQ(FGrille->Width(), 5 * 64);
  EXPECT_EQ(FGrille->Options(), TNorvikListe::OptionsParDefaut);
  EXPECT_EQ(FGrille->KivOptions(), TKivOptions{TKivOption::AvecMultiSelec});
  EXPECT_EQ(FGrille->NiveauZoom(), 1);
  EXPECT_EQ(FGrille->DefaultMinColWidth(), 5);
  EXPECT_GT(FGrille->SeuilLigneHaute(), 2 * 4);
}

// The row count is announced before and reported after; a failed report puts the counts and tables back.
TEST_F(TEssaiGrille, NombreDeLignesEtRetablissement) {
  // Shrinking to 2 rows pulls the 3 fixed rows down to 2, and growing to 8 does not bring the
  // third back. Appels ends with two announcements and two reports, one pair per SetRowCount, so
  // SetFixedRows adds none.
  FGrille->SetFixedRows(3);
  FGrille->SetRowCount(2);
  EXPECT_EQ(FGrille->FixedRows(), 2);
  FGrille->SetRowCount(8);
  EXPECT_EQ(FGrille->FixedRows(), 2);
  EXPECT_EQ(FProprietaire.Appels.filter(u"avant"_s).size(), 2);
  EXPECT_EQ(FProprietaire.Appels.filter(u"apres"_s).size(), 2);
  // Setting one height creates the table, with an entry for each of the 8 rows. Row 7 is chosen
  // because a shrink to 1 row would drop it, so finding 40 there afterwards proves the table came
  // back with its contents.
  FGrille->SetRowHeights(7, 40);
  FProprietaire.LeverApresLignes = true;
  // The owner raises in the report that follows the change, when the new count is already in
  // place. Going to 1 row would also cut the fixed rows to 1, so the count, the fixed rows and the
  // heights all have to be put back.
  EXPECT_LEVE(FGrille->SetRowCount(1), EInvalidOperation, u"échec"_s);
  EXPECT_EQ(FGrille->RowCount(), 8);
  EXPECT_EQ(FGrille->FixedRows(), 2);
  EXPECT_EQ(FGrille->TableHauteurs().Nombre(), 8);
  EXPECT_EQ(FGrille->GetHauteurLigneBrute(7), 40);
}

// A refused size or index raises and leaves the grid as it was, whereas a width that is merely too
// small is raised to the minimum.
TEST_F(TEssaiGrille, ErreursDeTailleSansChangement) {
  // This creates the width table, so the refused column count below can be checked against the
  // table and its 90 as well as against the count.
  FGrille->SetColWidths(2, 90);
  EXPECT_LEVE(FGrille->SetColCount(TTableTailles::NombreMaximum + 1), EInvalidListOperation,
              u"Grille trop grande pour l'opération"_s);
  EXPECT_EQ(FGrille->ColCount(), 5);
  EXPECT_EQ(FGrille->TableLargeurs().Nombre(), 5);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(2), 90);
  // With five columns the valid indices run from 0 to 4, so 5 is the first one refused; -1 tests
  // the lower end on the rows.
  EXPECT_LEVE(FGrille->SetColWidths(5, 10), EInvalidListOperation, u"Indice de grille hors limites"_s);
  EXPECT_LEVE(FGrille->SetRowHeights(-1, 10), EInvalidListOperation, u"Indice de grille hors limites"_s);
  // The width 1 is stored as 5, the default minimum. Raising that minimum to 30 then reworks
  // widths already stored: column 1 goes from 5 to 30, while column 2 keeps its 90.
  FGrille->SetColWidths(1, 1);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 5);
  FGrille->SetDefaultMinColWidth(30);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 30);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(2), 90);
  // An empty grid is accepted, and the fixed column count follows it down from 1 to 0.
  FGrille->SetColCount(0);
  EXPECT_EQ(FGrille->FixedCols(), 0);
}

// A current cell outside the grid is ignored, and the scrolling corner is reported only when it
// really moves.
TEST_F(TEssaiGrille, HautGaucheEtCelluleCourante) {
  FGrille->SetCelluleCourante(4, 4);
  // Column 5 does not exist in a five-column grid, so the current cell stays at {4, 4} even though
  // row 0 is valid.
  FGrille->SetCelluleCourante(5, 0);
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{4, 4}));
  // The second call asks for the row already on top and adds nothing. The comparison covers the
  // whole of Appels, so it also shows that moving the current cell left no entry there.
  FGrille->SetTopRow(3);
  FGrille->SetTopRow(3);
  EXPECT_EQ(FProprietaire.Appels, QStringList{u"hautgauche"_s});
  // Changing the fixed columns sends the corner back to the first cell past the fixed ones: the
  // column becomes 2, and the row scrolled to 3 returns to 1.
  FGrille->SetFixedCols(2);
  EXPECT_EQ(FGrille->HautGauche(), (TListCoord{2, 1}));
}

// Zoom levels stop at 1 and 6, and the owner is told which directions remain possible.
TEST_F(TEssaiGrille, Zoom) {
  // Seven steps from level 1 would reach 8; the level stops at 6, where only zooming out is still
  // offered.
  for (Integer I = 0; I < 7; ++I)
    FGrille->Zoomer(1);
  EXPECT_EQ(FGrille->NiveauZoom(), 6);
  EXPECT_TRUE(FProprietaire.ZoomMoins);
  EXPECT_FALSE(FProprietaire.ZoomPlus);
  EXPECT_GT(FGrille->FacteurZoom(), 1.3);
  // Row heights are scaled when read: the 22 of an ordinary row is multiplied by the factor and
  // rounded to the nearest pixel.
  EXPECT_EQ(FGrille->GetHauteurLigne(2), std::lround(22 * FGrille->FacteurZoom()));
  // The reset returns to level 1, so the step down that follows meets the lower limit, and only
  // zooming in is offered.
  FGrille->ReinitialiserZoom(true);
  FGrille->Zoomer(-1);
  EXPECT_EQ(FGrille->NiveauZoom(), 1);
  EXPECT_FALSE(FProprietaire.ZoomMoins);
  EXPECT_TRUE(FProprietaire.ZoomPlus);
  EXPECT_EQ(FGrille->FacteurZoom(), 1.0);
  // The owner can veto a zoom: the level stays at 1 although level 3 lies within the limits.
  FProprietaire.ZoomPermis = false;
  FGrille->Zoomer(2);
  EXPECT_EQ(FGrille->NiveauZoom(), 1);
}

// Each request reaches the owner only when the options allow it.
TEST_F(TEssaiGrille, RequetesSelonLesOptions) {
  struct Cas {
    TKivOptions Options;
    TListCoord Cellule;
    bool Creation, Modification, Suppression, Deplacement;
  };
  // The rows pair an option with a cell where it applies and one where it does not. Creation is
  // accepted on row 0 but not on a data row; deletion in column 0 also needs
  // AvecSelectionFixedCol; dragging is refused from column 0. Modification is accepted even at {0,
  // 0}.
  const Cas Table[] = {
      {{}, {2, 2}, false, false, false, false},
      {{TKivOption::AvecCreation}, {2, 0}, true, false, false, false},
      {{TKivOption::AvecCreation}, {2, 2}, false, false, false, false},
      {{TKivOption::AvecModification}, {0, 0}, false, true, false, false},
      {{TKivOption::AvecSuppression}, {0, 2}, false, false, false, false},
      {{TKivOption::AvecSuppression, TKivOption::AvecSelectionFixedCol}, {0, 2}, false, false, true, false},
      {{TKivOption::AvecSuppression}, {1, 0}, false, false, false, false},
      {{TKivOption::AvecDragDrop}, {1, 1}, false, false, false, true},
      {{TKivOption::AvecDragDrop}, {0, 1}, false, false, false, false},
  };
  for (const Cas& LCas : Table) {
    FGrille->SetKivOptions(LCas.Options);
    EXPECT_EQ(FGrille->RequeteCreation(LCas.Cellule), LCas.Creation);
    EXPECT_EQ(FGrille->RequeteModification(LCas.Cellule), LCas.Modification);
    EXPECT_EQ(FGrille->RequeteSuppression(LCas.Cellule), LCas.Suppression);
    EXPECT_EQ(FGrille->RequeteDeplacement(LCas.Cellule), LCas.Deplacement);
  }
  // Being editable depends on the modification option; the right to delete alone is not enough.
  FGrille->SetKivOptions({TKivOption::AvecModification});
  EXPECT_TRUE(FGrille->EstEditable());
  FGrille->SetKivOptions({TKivOption::AvecSuppression});
  EXPECT_FALSE(FGrille->EstEditable());
  // The two options contradict each other, so the setter drops multiple selection and keeps
  // SansSelection.
  FGrille->SetKivOptions({TKivOption::SansSelection, TKivOption::AvecMultiSelec});
  EXPECT_EQ(FGrille->KivOptions(), TKivOptions{TKivOption::SansSelection});
  // With the option granted, the owner still has the last word: its negative answer refuses the
  // request.
  FProprietaire.Reponse = false;
  FGrille->SetKivOptions({TKivOption::AvecModification});
  EXPECT_FALSE(FGrille->RequeteModification({1, 1}));
}

// The flag marking a modification under way must be cleared when the owner raises too, or the grid
// would go on reporting a modification that has already ended.
TEST_F(TEssaiGrille, LaGardeDeModificationTombeAvecLErreur) {
  FProprietaire.LeverSurModification = true;
  EXPECT_LEVE(FGrille->DoModification(), EInvalidOperation, u"échec"_s);
  EXPECT_FALSE(FGrille->ModificationEnCours());
}

// Column letters count from A for column 0 and carry on without a zero digit: 25 is Z, 26 is AA,
// 51 is AZ, 52 is BA. Two letters run out at 26 + 26 * 26 - 1 = 701, and larger numbers stay at
// ZZ.
TEST_F(TEssaiGrille, LettresEtNomsDeCellules) {
  const std::pair<Integer, const char16_t*> Table[] = {{0, u"A"},   {25, u"Z"},   {26, u"AA"},  {51, u"AZ"},
                                                       {52, u"BA"}, {701, u"ZZ"}, {5000, u"ZZ"}};
  for (const auto& [Colonne, Lettres] : Table)
    EXPECT_EQ(TColonnesGrille::GetLettresColonne(Colonne), QString::fromUtf16(Lettres)) << Colonne;
  FGrille->SetFixedRows(1);
  // The fixed column takes a letter like the others, so column 2 is C.
  EXPECT_EQ(FGrille->ColonnesGrille().GetNomCellule({2, 5}), u"C5"_s);
}

// Loads columns a, b, c and d, each 40 wide, which receive the numbers 1 to 4 in that order. A
// number stays with its column when the column moves or is hidden, unlike its position, which is
// why the tests check both.
class TEssaiColonnes : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    for (const char16_t* Nom : {u"a", u"b", u"c", u"d"}) {
      auto* const Colonne = new TColonneEssai(40);
      Colonne->CreateNom(QString::fromUtf16(Nom), 40, String());
      // The grid takes over the new column object; the fixture keeps no pointer and deletes
      // nothing.
      FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
    }
  }
  // Writes both tables as one string, full order first and visible columns after the bar. With a
  // hidden in second place it reads "c,a,d,b | c,d,b".
  String Ordre() const {
    QStringList Noms;
    for (const TAbstractInfoColonneBase* Colonne : FGrille->ColonnesGrille().Colonnes())
      Noms.append(Colonne->Nom);
    return Noms.join(u',') + u" | "_s + FGrille->ColonnesGrille().GetNomsColonnesVisibles().join(u',');
  }
};

// Moves and visibility changes must keep both tables and the grid's column count in agreement.
TEST_F(TEssaiColonnes, DeplacementsEtVisibilite) {
  struct Cas {
    std::function<void(TNorvikListe&)> Action;
    const char16_t* Attendu;
  };
  // Each case starts from the order the previous one left. Target positions count from 1: a moved
  // to 3 gives b,c,a,d, and 99 means the end. The unknown name z changes nothing. A hidden column
  // keeps its place in the full order, so a comes back between c and d even though b moved in the
  // meantime.
  const Cas Table[] = {
      {[](TNorvikListe& AG) { AG.ColonnesGrille().DeplacerColonne(u"a"_s, 3); }, u"b,c,a,d | b,c,a,d"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().DeplacerColonne(u"b"_s, 99); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().DeplacerColonne(u"c"_s, 0); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().DeplacerColonne(u"z"_s, 1); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().SetColonneVisible(u"a"_s, false); }, u"c,a,d,b | c,d,b"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().DeplacerColonne(u"b"_s, 1); }, u"b,c,a,d | b,c,d"},
      {[](TNorvikListe& AG) { AG.ColonnesGrille().SetColonneVisible(u"a"_s, true); }, u"b,c,a,d | b,c,a,d"},
  };
  for (const Cas& LCas : Table) {
    LCas.Action(*FGrille);
    EXPECT_EQ(Ordre(), QString::fromUtf16(LCas.Attendu));
    EXPECT_EQ(FGrille->ColCount(), FGrille->ColonnesVisibles().size());
  }
  // Two flags overrule the request: c, marked ToujoursVisible, cannot be hidden, and d, once
  // hidden and no longer Autorisee, cannot be shown again.
  FGrille->GetInfoColonneNom(u"c"_s)->ToujoursVisible = true;
  FGrille->ColonnesGrille().SetColonneVisible(u"c"_s, false);
  FGrille->GetInfoColonneNom(u"d"_s)->Autorisee = false;
  FGrille->ColonnesGrille().SetColonneVisible(u"d"_s, false);
  FGrille->ColonnesGrille().SetColonneVisible(u"d"_s, true);
  EXPECT_EQ(Ordre(), u"b,c,a,d | b,c,a"_s);
  // After the moves, b still has number 2 but stands at position 1. For visible ranks 0 means
  // hidden, as for d (number 4), and the third visible column is a, number 1. An unknown name
  // gives -1.
  EXPECT_EQ(FGrille->ColonnesGrille().GetNumeroColonne(u"b"_s), 2);
  EXPECT_EQ(FGrille->ColonnesGrille().GetPositionColonne(u"b"_s), 1);
  EXPECT_EQ(FGrille->ColonnesGrille().GetRangVisibleColonne(4), 0);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNumeroColonneVisible(3), 1);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNumeroColonne(u"z"_s), -1);
}

// A column's width lies between its minimum and maximum counts of characters, plus the cell margins.
TEST_F(TEssaiColonnes, BornesDesLargeurs) {
  TAbstractInfoColonneBase* const Colonne = FGrille->GetInfoColonneGrille(1);
  Colonne->NombreMinChar = 5;
  Colonne->NombreMaxChar = 10;
  const Integer C = FGrille->TailleCaractere().cx;
  const Integer Marges = 2 * FGrille->GetEcart4();
  // The asked width is clamped, not refused: 0 gives the minimum of 5 characters, 1000 the maximum
  // of 10, and 7 characters plus margins passes unchanged.
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 0), 5 * C + Marges);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 1000), 10 * C + Marges);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 7 * C + Marges), 7 * C + Marges);
  // Grid column 9 has no column description, so general limits of 3 and 100 characters apply,
  // without margins.
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(9, 0), 3 * C);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(9, 10000), 100 * C);
  // Setting a width by name reaches both the column description and the grid column showing it,
  // here b at index 1.
  FGrille->SetLargeurColonne(u"b"_s, 77);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 77);
  EXPECT_EQ(FGrille->GetLargeurColonne(u"b"_s), 77);
}

// A group spans the columns it names on its title row; with two title rows the group row takes its height.
TEST_F(TEssaiColonnes, GroupesDeColonnes) {
  // The return value is the group's index in the group list. The second call finds group 7 already
  // there and returns 0 again, keeping the first title; the new identifier 8 gets index 1.
  EXPECT_EQ(FGrille->ColonnesGrille().AjouterColonneAGroupe(u"a"_s, 7, 0, u"Groupe"_s), 0);
  EXPECT_EQ(FGrille->ColonnesGrille().AjouterColonneAGroupe(u"b"_s, 7, 0, u"Autre titre"_s), 0);
  EXPECT_EQ(FGrille->ColonnesGrille().AjouterColonneAGroupe(u"c"_s, 8, 0, u"Second"_s), 1);
  TGroupeColonne Groupe;
  ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeColonne(u"b"_s, 0, Groupe));
  EXPECT_EQ(Groupe.Titre, u"Groupe"_s);
  EXPECT_FALSE(FGrille->ColonnesGrille().ChercherGroupeColonne(u"d"_s, 0, Groupe));
  // A group is found by identifier and title row together: 7 exists on row 0 only.
  EXPECT_FALSE(FGrille->ColonnesGrille().ChercherGroupeID(7, 1, Groupe));
  FGrille->SetFixedRows(2);
  EXPECT_EQ(FGrille->GetHauteurLigne(0), FGrille->HauteurGroupe());
  EXPECT_EQ(FGrille->GetHauteurLigne(1), FGrille->HauteurTitre());
  // Removing the columns also removes the groups that name them and leaves the grid with no
  // column.
  FGrille->ColonnesGrille().SupprimerInfosColonnes();
  EXPECT_FALSE(FGrille->ColonnesGrille().AvecGroupesColonnes());
  EXPECT_EQ(FGrille->ColCount(), 0);
}

// Lookups by number, position and name, moves by number, and hiding tells the owner.
TEST_F(TEssaiColonnes, NumerosEtPositions) {
  // The first argument is the column's number and the second its target position: number 3 is c,
  // which goes to the front. Number 9 below is unknown and moves nothing.
  FGrille->ColonnesGrille().DeplacerColonneNumero(3, 1);
  EXPECT_EQ(Ordre(), u"c,a,b,d | c,a,b,d"_s);
  EXPECT_EQ(FGrille->GetInfoColonneGrille(0)->Nom, u"c"_s);
  FGrille->ColonnesGrille().DeplacerColonneNumero(9, 1);
  FGrille->ColonnesGrille().SetColonneNumeroVisible(1, false);
  EXPECT_EQ(Ordre(), u"c,a,b,d | c,b,d"_s);
  // The count covers the set-up, both moves and the hiding, so a single entry shows that moving a
  // column does not send this notice.
  EXPECT_EQ(FProprietaire.Appels.count(u"colonnes"_s), 1);
  // Hiding a column removes it from visible lookups only; by name it is still found, with its
  // number 1.
  EXPECT_EQ(FGrille->ColonnesGrille().GetInfoColonneVisibleNom(u"a"_s), nullptr);
  EXPECT_EQ(FGrille->GetInfoColonneNom(u"a"_s)->Numero, 1);
  // Beware of the index base: GetInfoColonneRang counts from 0, so 1 is a in c,a,b,d.
  // GetNumeroColonneRang counts from 1, so 1 is c, number 3, and 0 is out of range.
  EXPECT_EQ(FGrille->ColonnesGrille().GetInfoColonneRang(1)->Nom, u"a"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().GetInfoColonneRang(4), nullptr);
  // Visible positions count from 1 and skip hidden columns: in c,b,d the second is b and the third
  // d.
  EXPECT_EQ(FGrille->ColonnesGrille().GetInfoColonneVisible(2)->Nom, u"b"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNomColonne(4), u"d"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNomColonne(5), String());
  EXPECT_EQ(FGrille->ColonnesGrille().GetNumeroColonneRang(1), 3);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNumeroColonneRang(0), -1);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNomColonneVisible(3), u"d"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().GetNomColonneVisible(4), String());
  EXPECT_FALSE(FGrille->ColonnesGrille().EstColonneNumeroVisible(1));
  EXPECT_TRUE(FGrille->ColonnesGrille().EstColonneNumeroVisible(2));
  EXPECT_EQ(FGrille->ColonnesGrille().GetRangColonne(1), 2);
  // The two failures differ: 0 for a known column that is hidden, -1 for a number no column has.
  EXPECT_EQ(FGrille->ColonnesGrille().GetRangVisibleColonne(1), 0);
  EXPECT_EQ(FGrille->ColonnesGrille().GetRangVisibleColonne(7), -1);
}

// Saved numbers and flags restore both tables; lists of different lengths change nothing.
TEST_F(TEssaiColonnes, RestaurerColonnes) {
  struct Cas {
    QList<Integer> Numeros;
    QList<bool> Visibles;
    const char16_t* Attendu;
  };
  // In the second case the unknown 9 and the repeated 4 are skipped, and c, number 3, drops out
  // because it is not listed. Column b is restored hidden, which gives d,b,a with d,a visible. Two
  // empty lists have equal lengths, so they are applied and empty both tables.
  const Cas Table[] = {
      {{4, 2}, {true}, u"a,b,c,d | a,b,c,d"},
      {{4, 2, 9, 1, 4}, {true, false, true, true, true}, u"d,b,a | d,a"},
      {{}, {}, u" | "},
  };
  for (const Cas& LCas : Table) {
    FGrille->ColonnesGrille().RestaurerColonnes(LCas.Numeros, LCas.Visibles);
    EXPECT_EQ(Ordre(), QString::fromUtf16(LCas.Attendu));
    EXPECT_EQ(FGrille->ColCount(), FGrille->ColonnesVisibles().size());
  }
}

// The editing sequence follows the declarations; a position past its end is ignored.
TEST_F(TEssaiColonnes, OrdreDeSaisie) {
  EXPECT_EQ(FGrille->ColonnesGrille().OrdreSaisieColonnes(), (QList<Integer>{1, 2, 3, 4}));
  // The call overwrites one position and does not insert or swap: 1,2,3,4 becomes 3,2,3,4, so
  // number 3 appears twice and number 1 is gone. Positions count from 1, which is why both 5 and 0
  // are ignored.
  FGrille->ColonnesGrille().SetOrdreSaisieColonne(3, 1);
  FGrille->ColonnesGrille().SetOrdreSaisieColonne(1, 5);
  FGrille->ColonnesGrille().SetOrdreSaisieColonne(1, 0);
  EXPECT_EQ(FGrille->ColonnesGrille().OrdreSaisieColonnes(), (QList<Integer>{3, 2, 3, 4}));
  FGrille->ColonnesGrille().SupprimerInfosColonnes();
  EXPECT_TRUE(FGrille->ColonnesGrille().OrdreSaisieColonnes().isEmpty());
}

// A hidden column keeps its width for later; an unknown number reads the grid; default widths come back.
TEST_F(TEssaiColonnes, LargeursParNumero) {
  // With b hidden, grid column 1 shows c. The 90 given to number 2 must therefore stay in b's
  // description and leave grid column 1 at 40.
  FGrille->ColonnesGrille().SetColonneVisible(u"b"_s, false);
  FGrille->ColonnesGrille().SetLargeurColonneNumero(2, 90);
  EXPECT_EQ(FGrille->ColonnesGrille().GetLargeurColonneNumero(2), 90);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 40);
  FGrille->SetLargeurColonne(u"c"_s, 70);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 70);
  EXPECT_EQ(FGrille->ColonnesGrille().GetLargeurColonneNumero(7), FGrille->DefaultColWidth());
  FGrille->ColonnesGrille().AppliquerLargeursParDefaut();
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 40);
  EXPECT_EQ(FGrille->GetLargeurColonne(u"c"_s), 40);
  EXPECT_FALSE(FGrille->MiseAJourEnCours());
}

// A model cell bounds the width by its text; a title glyph needs room of its own.
TEST_F(TEssaiColonnes, BornesSelonLaCelluleModele) {
  TAbstractInfoColonneBase* const Colonne = FGrille->GetInfoColonneGrille(0);
  Colonne->ChaineTypeCol.CreateStd(u"00000"_s, TAlignment::taLeftJustify, String());
  // The text has to be measured in the grid's normal font, so that font is selected before
  // TextWidth is called.
  FGrille->AppliquerPoliceNormale();
  const Integer T = FGrille->GetCanvasDessin().TextWidth(u"00000"_s);
  const Integer Marges = 2 * FGrille->GetEcart4();
  // The model text sets both limits: its width plus margins at least, and twice its width, with no
  // margins added, at most.
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(0, 0), T + Marges);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(0, 1000), 2 * T);
  TAbstractInfoColonneBase* const Etroite = FGrille->GetInfoColonneGrille(1);
  // With both character counts at 0 only the margins are left, which isolates the room the title
  // glyph adds below.
  Etroite->NombreMinChar = 0;
  Etroite->NombreMaxChar = 0;
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 1000), Marges);
  Etroite->ParametrerPelmFontTitre(
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      TPicTextPosition::ptpLeftPicCenterTxt);
  // The glyph takes one character width with a gap on either side. This room raises the lower
  // limit when it exceeds the margins, and is itself the upper limit.
  const Integer Glyphe = 2 * FGrille->GetEcart3() + FGrille->TailleCaractere().cx;
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 0), std::max(Marges, Glyphe));
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(1, 1000), Glyphe);
}

namespace {

// A column with title buttons.
class TColonneBoutonsTitre final : public TAbstractInfoColonne {
  NORVIK_CLASSE(TColonneBoutonsTitre, TAbstractInfoColonne);

public:
  TColonneBoutonsTitre() { CreateNom(u"boutons"_s, 40, String()); }
  // A constant, whatever the DPI, so the expected widths do not depend on the screen.
  Integer CalculerLargeurDefaultAuDPI() override { return 40; }
};

}  // namespace

// Each title button takes its own room, with its gap, beside the title's glyph.
TEST_F(TEssaiColonnes, BornesAvecLesBoutonsDuTitre) {
  auto* const Colonne = new TColonneBoutonsTitre;
  FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
  Colonne->NombreMinChar = 0;
  Colonne->NombreMaxChar = 0;
  Colonne->ParametrerPelmFontTitre(
      TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      TPicTextPosition::ptpLeftPicCenterTxt);
  // Both buttons must be declared before their widths are read below.
  Colonne->DeclarerBtnTitreParametre(String(), nullptr);
  Colonne->DeclarerBtnTitrePopup(nullptr, String(), nullptr);
  const Integer G = FGrille->GetEcart3();
  // One gap precedes each of the three decorations and a last one is added in the checks. With a
  // gap of 3, a character of 8 and buttons of 16, that makes 4 * 3 + 8 + 2 * 16 = 52.
  const Integer Decorations = G + FGrille->TailleCaractere().cx + G + Colonne->BtnTitleParametre()->GetLargeur() + G +
                              Colonne->BtnTitlePopupMenu()->GetLargeur();
  // A button of zero width would let the checks pass even if its room were not counted.
  ASSERT_GT(Colonne->BtnTitleParametre()->GetLargeur(), 0);
  const Integer Col = FGrille->ColCount() - 1;
  ASSERT_EQ(FGrille->GetInfoColonneGrille(Col), Colonne);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(Col, 0), G + Decorations);
  EXPECT_EQ(FGrille->ColonnesGrille().BornerLargeurColonne(Col, 1000), G + Decorations);
}

// A title under a group covers the group's columns; a title without group stretches over the title rows
// where its column has none.
TEST_F(TEssaiColonnes, RectanglesDesTitresGroupes) {
  FGrille->SetFixedCols(0);
  FGrille->SetFixedRows(2);
  // The bounds leave room for all four columns, 160 pixels in total, so their cell rectangles can
  // be compared.
  FGrille->SetBounds(0, 0, 400, 200);
  TRect Zone = FGrille->Geometrie().CellRect(1, 0, true);
  // The rectangle is passed in as the column's own cell and widened in place. The result is the
  // group's identifier, or 0 when the column has no group on that row.
  EXPECT_EQ(FGrille->ColonnesGrille().CalculerRectTitreGroupe(u"b"_s, 2, Zone, 0, true, false, nullptr), 0);
  EXPECT_EQ(Zone, FGrille->Geometrie().CellRect(1, 0, true));
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"a"_s, 7, 0, u"Groupe"_s);
  FGrille->ColonnesGrille().AjouterColonneAGroupe(u"b"_s, 7, 0, u"Groupe"_s);
  Zone = FGrille->Geometrie().CellRect(1, 0, true);
  EXPECT_EQ(FGrille->ColonnesGrille().CalculerRectTitreGroupe(u"b"_s, 2, Zone, 0, true, false, nullptr), 7);
  EXPECT_EQ(Zone.Left, FGrille->Geometrie().CellRect(0, 0, true).Left);
  EXPECT_EQ(Zone.Right, FGrille->Geometrie().CellRect(1, 0, true).Right);
  TGroupeColonne Groupe;
  ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeID(7, 0, Groupe));
  // The calculation also stores the widened rectangle in the group itself.
  EXPECT_EQ(Groupe.Rect, Zone);
  // Starting from a, the group's first column, the same area is reached by extending to the right
  // instead of the left.
  Zone = FGrille->Geometrie().CellRect(0, 0, true);
  FGrille->ColonnesGrille().CalculerRectTitreGroupe(u"a"_s, 1, Zone, 0, true, false, nullptr);
  EXPECT_EQ(Zone.Right, FGrille->Geometrie().CellRect(1, 0, true).Right);

  // Column c has no group: its title on row 1 goes up over row 0; a's stays on its row.
  Zone = FGrille->Geometrie().CellRect(2, 1, true);
  EXPECT_EQ(FGrille->ColonnesGrille().CalculerRectTitreGroupe(u"c"_s, 3, Zone, 1, true, false, nullptr), 0);
  EXPECT_EQ(Zone.Top, FGrille->Geometrie().CellRect(2, 0, true).Top);
  EXPECT_EQ(Zone.Bottom, FGrille->Geometrie().CellRect(2, 1, true).Bottom);
  Zone = FGrille->Geometrie().CellRect(0, 1, true);
  FGrille->ColonnesGrille().CalculerRectTitreGroupe(u"a"_s, 1, Zone, 1, true, false, nullptr);
  EXPECT_EQ(Zone, FGrille->Geometrie().CellRect(0, 1, true));

  // Titling an unknown identifier creates the group, at the next index and with no columns.
  FGrille->ColonnesGrille().SetTitreGroupe(9, u"Nouveau"_s, 0);
  ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeID(9, 0, Groupe));
  EXPECT_EQ(Groupe.Index, 1);
  EXPECT_EQ(Groupe.NomsColonnes.Nombre, 0);
  // The search filled a copy, so the new title reaches the grid only through RemplacerGroupe,
  // which finds its target by Index. Index 5 is past the two groups and is ignored, not appended.
  Groupe.Titre = u"Remplacé"_s;
  FGrille->ColonnesGrille().RemplacerGroupe(Groupe);
  Groupe.Index = 5;
  FGrille->ColonnesGrille().RemplacerGroupe(Groupe);
  ASSERT_TRUE(FGrille->ColonnesGrille().ChercherGroupeID(9, 0, Groupe));
  EXPECT_EQ(Groupe.Titre, u"Remplacé"_s);
  EXPECT_EQ(FGrille->ColonnesGrille().GroupesColonnes().size(), 2);
  FGrille->ColonnesGrille().ViderGroupesColonnes();
  EXPECT_FALSE(FGrille->ColonnesGrille().AvecGroupesColonnes());
}

// Inside an update block columns and widths change at once; the end reports the widths back once.
TEST_F(TEssaiColonnes, BlocDeMiseAJour) {
  FGrille->DebutMiseAJourGrille();
  FGrille->ColonnesGrille().SetColonneVisible(u"d"_s, false);
  FGrille->ColonnesGrille().SetColonneVisible(u"d"_s, true);
  FGrille->ColonnesGrille().MettreAJourColonnes();
  FGrille->SetColWidths(0, 55);
  FGrille->SetColWidths(1, 66);
  EXPECT_EQ(FGrille->ColCount(), 4);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 66);
  // The grid column already has 55, but a's description keeps 40 until the block ends.
  EXPECT_EQ(FGrille->GetLargeurColonne(u"a"_s), 40);
  // Taken just before the end of the block, so the increase checked below comes from
  // FinMiseAJourGrille alone.
  const Integer Dispositions = FProprietaire.Dispositions;
  FGrille->FinMiseAJourGrille();
  EXPECT_EQ(FGrille->GetLargeurColonne(u"a"_s), 55);
  EXPECT_EQ(FGrille->GetLargeurColonne(u"b"_s), 66);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(0), 55);
  EXPECT_GT(FProprietaire.Dispositions, Dispositions);
  EXPECT_FALSE(FGrille->MiseAJourEnCours());
}
