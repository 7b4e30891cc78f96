/*
 * Checks the grid's state without painting: counts, sizes, scroll position, zoom, owner requests,
 * cell names and the order and visibility of columns. A case changes the grid through its methods,
 * then reads the result back from the grid or from what the recording owner holds. A second
 * fixture adds four named columns, a to d, and sums up their full order and their visible order in
 * one string. Cell coordinates are column first, then row, counted from 0 with the fixed ones
 * included.
 */
#include "gui/listes/grille/GrilleEssai.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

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
  FGrille->SetFixedRows(3);
  FGrille->SetRowCount(2);
  // Shrinking to 2 rows cuts the 3 fixed rows to 2, and growing to 8 does not bring the third
  // back.
  EXPECT_EQ(FGrille->FixedRows(), 2);
  FGrille->SetRowCount(8);
  EXPECT_EQ(FGrille->FixedRows(), 2);
  EXPECT_EQ(FProprietaire.Appels.filter(u"avant"_s).size(), 2);
  EXPECT_EQ(FProprietaire.Appels.filter(u"apres"_s).size(), 2);
  // The last row's height is one that a shrink to 1 row would lose, so it shows that the rollback
  // restores sizes as well as counts.
  FGrille->SetRowHeights(7, 40);
  FProprietaire.LeverApresLignes = true;
  EXPECT_LEVE(FGrille->SetRowCount(1), EInvalidOperation, u"échec"_s);
  EXPECT_EQ(FGrille->RowCount(), 8);
  EXPECT_EQ(FGrille->FixedRows(), 2);
  EXPECT_EQ(FGrille->TableHauteurs().Nombre(), 8);
  EXPECT_EQ(FGrille->GetHauteurLigneBrute(7), 40);
}

TEST_F(TEssaiGrille, ErreursDeTailleSansChangement) {
  FGrille->SetColWidths(2, 90);
  // The refused count must leave everything as it was: the count, the table of 5 widths and the
  // width of 90.
  EXPECT_LEVE(FGrille->SetColCount(TTableTailles::NombreMaximum + 1), EInvalidListOperation,
              u"Grille trop grande pour l'opération"_s);
  EXPECT_EQ(FGrille->ColCount(), 5);
  EXPECT_EQ(FGrille->TableLargeurs().Nombre(), 5);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(2), 90);
  EXPECT_LEVE(FGrille->SetColWidths(5, 10), EInvalidListOperation, u"Indice de grille hors limites"_s);
  EXPECT_LEVE(FGrille->SetRowHeights(-1, 10), EInvalidListOperation, u"Indice de grille hors limites"_s);
  // Widths below the minimum are raised to it: 1 becomes 5. Raising the minimum to 30 also lifts
  // widths already stored, 5 to 30, but leaves 90 alone.
  FGrille->SetColWidths(1, 1);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 5);
  FGrille->SetDefaultMinColWidth(30);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 30);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(2), 90);
  FGrille->SetColCount(0);
  EXPECT_EQ(FGrille->FixedCols(), 0);
}

TEST_F(TEssaiGrille, HautGaucheEtCelluleCourante) {
  FGrille->SetCelluleCourante(4, 4);
  // Columns run from 0 to 4, so column 5 is ignored without an error and the current cell stays at
  // {4, 4}.
  FGrille->SetCelluleCourante(5, 0);
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{4, 4}));
  FGrille->SetTopRow(3);
  FGrille->SetTopRow(3);
  // One notification for two identical calls: setting the same top row again is silent, and so was
  // moving the current cell.
  EXPECT_EQ(FProprietaire.Appels, QStringList{u"hautgauche"_s});
  FGrille->SetFixedCols(2);
  // Changing the fixed columns resets the scroll position on both axes: the top row goes from 3
  // back to 1.
  EXPECT_EQ(FGrille->HautGauche(), (TListCoord{2, 1}));
}

TEST_F(TEssaiGrille, Zoom) {
  for (Integer I = 0; I < 7; ++I)
    FGrille->Zoomer(1);
  // Starting from 1, seven steps would give 8; the level stops at 6 and the plus button is
  // disabled.
  EXPECT_EQ(FGrille->NiveauZoom(), 6);
  EXPECT_TRUE(FProprietaire.ZoomMoins);
  EXPECT_FALSE(FProprietaire.ZoomPlus);
  EXPECT_GT(FGrille->FacteurZoom(), 1.3);
  EXPECT_EQ(FGrille->GetHauteurLigne(2), std::lround(22 * FGrille->FacteurZoom()));
  FGrille->ReinitialiserZoom(true);
  FGrille->Zoomer(-1);
  EXPECT_EQ(FGrille->NiveauZoom(), 1);
  EXPECT_FALSE(FProprietaire.ZoomMoins);
  EXPECT_TRUE(FProprietaire.ZoomPlus);
  EXPECT_EQ(FGrille->FacteurZoom(), 1.0);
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
  // The owner answers true throughout this table, so each false comes from the grid itself.
  // Creation is accepted on title row 0 but not in the data. Deletion is refused on the title row,
  // and on fixed column 0 it needs AvecSelectionFixedCol. Dragging is refused on the fixed column,
  // while modification passes even in the corner.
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
  FGrille->SetKivOptions({TKivOption::AvecModification});
  EXPECT_TRUE(FGrille->EstEditable());
  FGrille->SetKivOptions({TKivOption::AvecSuppression});
  EXPECT_FALSE(FGrille->EstEditable());
  FGrille->SetKivOptions({TKivOption::SansSelection, TKivOption::AvecMultiSelec});
  EXPECT_EQ(FGrille->KivOptions(), TKivOptions{TKivOption::SansSelection});
  FProprietaire.Reponse = false;
  FGrille->SetKivOptions({TKivOption::AvecModification});
  // The option allows the request, so the false here is the owner's answer passed through.
  EXPECT_FALSE(FGrille->RequeteModification({1, 1}));
}

TEST_F(TEssaiGrille, LaGardeDeModificationTombeAvecLErreur) {
  // The owner throws inside DoModification. The flag must fall on that path too, or the grid would
  // go on reporting a modification that has ended.
  FProprietaire.LeverSurModification = true;
  EXPECT_LEVE(FGrille->DoModification(), EInvalidOperation, u"échec"_s);
  EXPECT_FALSE(FGrille->ModificationEnCours());
}

TEST_F(TEssaiGrille, LettresEtNomsDeCellules) {
  // The numbering has no zero digit: A to Z are 0 to 25, then AA to ZZ are 26 to 701, since 26 +
  // 26 * 26 makes 702 names.
  const std::pair<Integer, const char16_t*> Table[] = {{0, u"A"},   {25, u"Z"},  {26, u"AA"},
                                                       {51, u"AZ"}, {52, u"BA"}, {701, u"ZZ"}};
  for (const auto& [Colonne, Lettres] : Table)
    EXPECT_EQ(TNorvikListe::GetLettresColonne(Colonne), QString::fromUtf16(Lettres)) << Colonne;
  FGrille->SetFixedRows(1);
  EXPECT_EQ(FGrille->GetNomCellule({2, 5}), u"C5"_s);
}

class TEssaiColonnes : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    for (const char16_t* Nom : {u"a", u"b", u"c", u"d"}) {
      auto* const Colonne = new TColonneEssai(40);
      Colonne->CreateNom(QString::fromUtf16(Nom), 40, String());
      FGrille->AjouterInfoColonne(Colonne);
    }
  }
  String Ordre() const {
    QStringList Noms;
    for (const TAbstractInfoColonneBase* Colonne : FGrille->Colonnes())
      Noms.append(Colonne->Nom);
    return Noms.join(u',') + u" | "_s + FGrille->GetNomsColonnesVisibles().join(u',');
  }
};

TEST_F(TEssaiColonnes, DeplacementsEtVisibilite) {
  struct Cas {
    std::function<void(TNorvikListe&)> Action;
    const char16_t* Attendu;
  };
  // The cases run on one grid and build on each other, so their order matters. Positions count
  // from 1 and are clamped: moving b to 99 puts it last, moving c to 0 leaves it first. An unknown
  // name changes nothing, and a hidden column keeps its place in the full order.
  const Cas Table[] = {
      {[](TNorvikListe& AG) { AG.DeplacerColonne(u"a"_s, 3); }, u"b,c,a,d | b,c,a,d"},
      {[](TNorvikListe& AG) { AG.DeplacerColonne(u"b"_s, 99); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.DeplacerColonne(u"c"_s, 0); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.DeplacerColonne(u"z"_s, 1); }, u"c,a,d,b | c,a,d,b"},
      {[](TNorvikListe& AG) { AG.SetColonneVisible(u"a"_s, false); }, u"c,a,d,b | c,d,b"},
      {[](TNorvikListe& AG) { AG.DeplacerColonne(u"b"_s, 1); }, u"b,c,a,d | b,c,d"},
      {[](TNorvikListe& AG) { AG.SetColonneVisible(u"a"_s, true); }, u"b,c,a,d | b,c,a,d"},
  };
  for (const Cas& LCas : Table) {
    LCas.Action(*FGrille);
    EXPECT_EQ(Ordre(), QString::fromUtf16(LCas.Attendu));
    EXPECT_EQ(FGrille->ColCount(), FGrille->ColonnesVisibles().size());
  }
  // ToujoursVisible makes hiding c ineffective. With Autorisee false, d cannot be shown again, so
  // it stays in the full order and is missing from the visible one.
  FGrille->GetInfoColonneNom(u"c"_s)->ToujoursVisible = true;
  FGrille->SetColonneVisible(u"c"_s, false);
  FGrille->GetInfoColonneNom(u"d"_s)->Autorisee = false;
  FGrille->SetColonneVisible(u"d"_s, false);
  FGrille->SetColonneVisible(u"d"_s, true);
  EXPECT_EQ(Ordre(), u"b,c,a,d | b,c,a"_s);
  // A column's number is its rank when added and survives moves: b was added second and keeps 2,
  // though it now stands at position 1. Column d, number 4, is hidden and has visible rank 0; the
  // third visible column is a, whose number is 1.
  EXPECT_EQ(FGrille->GetNumeroColonne(u"b"_s), 2);
  EXPECT_EQ(FGrille->GetPositionColonne(u"b"_s), 1);
  EXPECT_EQ(FGrille->GetRangVisibleColonne(4), 0);
  EXPECT_EQ(FGrille->GetNumeroColonneVisible(3), 1);
  EXPECT_EQ(FGrille->GetNumeroColonne(u"z"_s), -1);
}

// A column's width lies between its minimum and maximum counts of characters, plus the cell margins.
TEST_F(TEssaiColonnes, BornesDesLargeurs) {
  TAbstractInfoColonneBase* const Colonne = FGrille->GetInfoColonneGrille(1);
  Colonne->NombreMinChar = 5;
  Colonne->NombreMaxChar = 10;
  const Integer C = FGrille->TailleCaractere().cx;
  const Integer Marges = 2 * FGrille->GetEcart4();
  // With characters 7 wide and margins of 8, the bounds would be 5 * 7 + 8 = 43 and 10 * 7 + 8 =
  // 78; 7 * 7 + 8 = 57 lies between them and is kept.
  EXPECT_EQ(FGrille->BornerLargeurColonne(1, 0), 5 * C + Marges);
  EXPECT_EQ(FGrille->BornerLargeurColonne(1, 1000), 10 * C + Marges);
  EXPECT_EQ(FGrille->BornerLargeurColonne(1, 7 * C + Marges), 7 * C + Marges);
  // Column 9 does not exist: the bounds fall back to 3 and 100 characters, without margins.
  EXPECT_EQ(FGrille->BornerLargeurColonne(9, 0), 3 * C);
  EXPECT_EQ(FGrille->BornerLargeurColonne(9, 10000), 100 * C);
  FGrille->SetLargeurColonne(u"b"_s, 77);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 77);
  EXPECT_EQ(FGrille->GetLargeurColonne(u"b"_s), 77);
}

// A group spans the columns it names on its title row; with two title rows the group row takes its height.
TEST_F(TEssaiColonnes, GroupesDeColonnes) {
  EXPECT_EQ(FGrille->AjouterColonneAGroupe(u"a"_s, 7, 0, u"Groupe"_s), 0);
  // The number 7 identifies the group: b joins the one that a created, whose first title stays. A
  // new number, 8, opens the group at index 1.
  EXPECT_EQ(FGrille->AjouterColonneAGroupe(u"b"_s, 7, 0, u"Autre titre"_s), 0);
  EXPECT_EQ(FGrille->AjouterColonneAGroupe(u"c"_s, 8, 0, u"Second"_s), 1);
  TGroupeColonne Groupe;
  ASSERT_TRUE(FGrille->ChercherGroupeColonne(u"b"_s, 0, Groupe));
  EXPECT_EQ(Groupe.Titre, u"Groupe"_s);
  EXPECT_FALSE(FGrille->ChercherGroupeColonne(u"d"_s, 0, Groupe));
  EXPECT_FALSE(FGrille->ChercherGroupeID(7, 1, Groupe));
  FGrille->SetFixedRows(2);
  EXPECT_EQ(FGrille->GetHauteurLigne(0), FGrille->HauteurGroupe());
  EXPECT_EQ(FGrille->GetHauteurLigne(1), FGrille->HauteurTitre());
  FGrille->SupprimerInfosColonnes();
  EXPECT_FALSE(FGrille->AvecGroupesColonnes());
  EXPECT_EQ(FGrille->ColCount(), 0);
}
