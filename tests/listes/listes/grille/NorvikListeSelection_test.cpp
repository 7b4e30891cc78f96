#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SelectionGrille.h"

#include <gtest/gtest.h>

namespace {

constexpr TShiftState Shift{TShiftStateItem::ssShift};
constexpr TShiftState Ctrl{TShiftStateItem::ssCtrl};

}  // namespace

using TEssaiSelection = TEssaiSaisieGrille;

// Row mode, a table of clicks: options, rows selected before, the click → rows after.
TEST_F(TEssaiSelection, ClicsEnModeLignes) {
  struct Cas {
    const char* Nom;
    TKivOptions Options;
    QList<Cardinal> Avant;
    Integer Colonne;
    Integer Ligne;
    TShiftState Etat;
    QList<Cardinal> Apres;
  };
  const TKivOptions Multi{TKivOption::AvecMultiSelec};
  const QList<Cas> Table{
      {"Shift sans sélection", Multi, {}, 1, 4, Shift, {}},
      {"Shift depuis une ligne", Multi, {2}, 1, 5, Shift, {2, 3, 4, 5}},
      {"Shift vers le haut", Multi, {6}, 2, 3, Shift, {3, 4, 5, 6}},
      {"Ctrl ajoute", Multi, {2}, 1, 5, Ctrl, {2, 5}},
      {"Ctrl retire sans multi", {}, {2}, 1, 2, Ctrl, {}},
      {"Ctrl sur une autre ligne sans multi", {}, {2}, 1, 4, Ctrl, {4}},
      {"clic simple", Multi, {2, 3}, 1, 6, {}, {6}},
      {"clic simple sur la sélection avec drag multi",
       {TKivOption::AvecMultiSelec, TKivOption::AvecDragMulti},
       {2, 3},
       1,
       3,
       {},
       {2, 3}},
      {"colonne fixe refusée", Multi, {2}, 0, 5, {}, {2}},
      {"colonne fixe permise", {TKivOption::AvecMultiSelec, TKivOption::AvecSelectionFixedCol}, {2}, 0, 5, {}, {5}},
      {"ligne de titre", Multi, {2}, 1, 0, {}, {2}},
  };
  for (const Cas& C : Table) {
    FGrille->SetKivOptions(C.Options);
    FGrille->SetLignesSelectionnees(C.Avant);
    const bool Accepte = FGrille->Selection().SelectionnerSurClic({C.Colonne, C.Ligne}, C.Etat);
    EXPECT_EQ(Lignes(), C.Apres) << C.Nom;
    EXPECT_EQ(Accepte, C.Ligne >= 1 && (C.Colonne >= 1 || C.Options.Contient(TKivOption::AvecSelectionFixedCol)))
        << C.Nom;
  }
}

// A Shift range replaces the selection from the anchor that a Ctrl click set, once, as one block.
TEST_F(TEssaiSelection, PlageDepuisLAncre) {
  FGrille->Selection().SelectionnerSurClic({1, 2}, {});
  FGrille->Selection().SelectionnerSurClic({1, 6}, Ctrl);
  EXPECT_EQ(FGrille->Selection().LigneAncre(), 6);
  FProprietaire.Changements = 0;
  FGrille->Selection().SelectionnerSurClic({1, 4}, Shift);
  EXPECT_EQ(Lignes(), (QList<Cardinal>{4, 5, 6}));
  EXPECT_EQ(FProprietaire.Blocs, 1);
  EXPECT_EQ(FProprietaire.Changements, 1);
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{1, 4}));
  // Rows the owner refuses stay out of the range.
  FProprietaire.LignesRefusees = {5};
  FGrille->Selection().SelectionnerSurClic({1, 7}, Shift);
  EXPECT_EQ(Lignes(), (QList<Cardinal>{6, 7}));
}

// Cell mode: spans are selected by their first cell; blocks in both directions give the same cells.
TEST_F(TEssaiSelection, ClicsEnModeCellules) {
  AjouterOption(TListOption::goCellSelect);
  FGrille->Selection().SelectionnerSurClic({1, 2}, {});
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), (QList<TListCoord>{{1, 2}}));
  FGrille->Selection().SelectionnerSurClic({2, 4}, Shift);
  const QList<TListCoord> Bloc{{1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}};
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), Bloc);
  EXPECT_EQ(FProprietaire.Blocs, 1);
  FGrille->Selection().SelectionnerBlocCellules({2, 4}, {1, 2});
  QList<TListCoord> Inverse(Bloc.crbegin(), Bloc.crend());
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), Inverse);
  FGrille->Selection().SelectionnerSurClic({2, 4}, Ctrl);
  EXPECT_FALSE(FGrille->Selection().CelluleDansSelection({2, 4}));
  FGrille->Selection().SelectionnerSurClic({2, 7}, Ctrl);
  EXPECT_TRUE(FGrille->Selection().CelluleDansSelection({2, 7}));
  // Without multiple selection, Ctrl empties it wherever it clicks.
  FGrille->SetKivOptions({});
  FGrille->Selection().SelectionnerSurClic({1, 5}, Ctrl);
  EXPECT_TRUE(FGrille->Selection().CellulesSelectionnees().isEmpty());
  // With drag multi, a plain click on a selected cell keeps the whole selection.
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::AvecDragMulti});
  FGrille->Selection().SelectionnerBlocCellules({1, 1}, {2, 2});
  FGrille->Selection().SelectionnerSurClic({2, 2}, {});
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees().size(), 4);
}

// Hidden rows never stay selected; the positions count from 1; nothing selectable without selection.
TEST_F(TEssaiSelection, LignesSelectionneesEtLignesMasquees) {
  FGrille->SetRowHeights(3, 0);
  FGrille->Selection().AffecterLignesSelectionnees(TypeEnsemble<Cardinal>::CreerDepuisTableau({1, 3, 5}));
  EXPECT_EQ(Lignes(), (QList<Cardinal>{1, 5}));
  EXPECT_EQ(FGrille->GetLigneSelectionnee(0), 0u);
  EXPECT_EQ(FGrille->GetLigneSelectionnee(2), 5u);
  EXPECT_EQ(FGrille->GetLigneSelectionnee(3), 0u);
  EXPECT_TRUE(FGrille->Selection().DeselectionnerLigne(1));
  EXPECT_FALSE(FGrille->Selection().DeselectionnerLigne(1));
  FGrille->Selection().SelectionnerTout();
  EXPECT_EQ(Lignes(), (QList<Cardinal>{1, 2, 4, 5, 6, 7, 8}));
  FGrille->Selection().DeselectionnerTout();
  EXPECT_TRUE(Lignes().isEmpty());
  EXPECT_EQ(FGrille->CelluleCourante().Y, 0);
  FGrille->SetKivOptions({TKivOption::AvecMultiSelec, TKivOption::SansSelection});
  EXPECT_FALSE(FGrille->KivOptions().Contient(TKivOption::AvecMultiSelec));
  EXPECT_FALSE(FGrille->Selection().EstCelluleSelectionnable({1, 2}, true));
  FGrille->Selection().SelectionnerTout();
  EXPECT_TRUE(Lignes().isEmpty());
}

// Columns: selecting one takes every data cell of it; the others lose their mark.
TEST_F(TEssaiSelection, Colonnes) {
  AjouterOption(TListOption::goCellSelect);
  FGrille->Selection().SelectionnerColonneSeule(2);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees().size(), 8);
  EXPECT_TRUE(FGrille->ColonnesVisibles().at(2)->Selected);
  FGrille->Selection().SelectionnerColonnes(2, 1);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees().size(), 16);
  FGrille->Selection().SelectionnerColonne(2, false);
  EXPECT_TRUE(std::all_of(FGrille->Selection().CellulesSelectionnees().cbegin(),
                          FGrille->Selection().CellulesSelectionnees().cend(),
                          [](const TListCoord& C) { return C.X == 1; }));
  FGrille->Selection().DeselectionnerColonnes();
  EXPECT_TRUE(FGrille->Selection().CellulesSelectionnees().isEmpty());
}

// The records of the selection: whole rows in order, with two fixed rows row 1 read from grid row 2.
TEST_F(TEssaiSelection, EnregistrementsDeLaSelection) {
  FGrille->SetFixedRows(2);
  FGrille->SetNombreLignes(8, 0);
  FGrille->SetLignesSelectionnees({3, 1});
  const QList<TypeInfosCell> Cellules = FGrille->Selection().GetInfosCellsSelection(TypeInfoCellExport::iceDefault);
  ASSERT_EQ(Cellules.size(), 6);
  EXPECT_EQ(Cellules.at(0).FCellPos, (TPoint{0, 2}));
  EXPECT_EQ(Cellules.at(1).FTexte, u"Alpha"_s);
  EXPECT_EQ(Cellules.at(4).FTexte, u"Banane"_s);
  AjouterOption(TListOption::goCellSelect);
  FGrille->Selection().SelectionnerBlocCellules({2, 5}, {1, 4});
  QStringList Textes;
  for (TypeInfosCell Cellule : FGrille->Selection().GetInfosCellsSelection(TypeInfoCellExport::iceDefault))
    Textes.append(u"%1:%2"_s.arg(Cellule.FCellPos.Y).arg(Cellule.FTexte));
  EXPECT_EQ(Textes, (QStringList{u"4:Banane"_s, u"4:Banane"_s, u"5:Bleu"_s, u"5:Bleu"_s}));
  EXPECT_EQ(FGrille->Selection().GetInfosCellsSelection(TypeInfoCellExport::iceStat).first().FCellPos, (TPoint{2, 5}));
}

// The display table reads and sets the selection as its articles.
TEST_F(TEssaiSelection, GestionnaireDeSelectionDeLaTable) {
  const IRef<ISelectionManagerListe> Gestion = FTable->GetInterfaceur()->GetSelectionManager();
  ASSERT_TRUE(Gestion);
  FGrille->SetLignesSelectionnees({2, 4});
  const QList<Cardinal> Articles = Gestion->GetNumerosSelectionnes();
  ASSERT_EQ(Articles.size(), 2);
  Gestion->SetNumerosSelectionnes({Articles.at(1)});
  EXPECT_EQ(Lignes(), QList<Cardinal>{4});
  FGrille->DetacherInterfaceur();
  EXPECT_FALSE(FTable->GetInterfaceur()->GetSelectionManager());
  // A manager still held after the grid left answers nothing.
  Gestion->SetNumerosSelectionnes({1});
  EXPECT_TRUE(Gestion->GetNumerosSelectionnes().isEmpty());
}
