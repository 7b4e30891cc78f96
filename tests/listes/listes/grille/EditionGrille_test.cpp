#include "listes/listes/grille/EditionGrille.h"

#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using enum TypeToucheDeValidation;

}  // namespace

// The part over the bare grid of eight rows and three columns (the first fixed), apart from the grid's own.
// Each entry notes its cell and ends by Return, to go on.
class TEssaiEditionGrille : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FEdition.emplace(*FGrille, FProprietaire, FProprietaire);
  }
  void TearDown() override {
    FEdition.reset();
    TEssaiSaisieGrille::TearDown();
  }
  // A new grid whose columns of AEditables are edited, for the next case of a table.
  void Recommencer(std::initializer_list<Integer> AEditables) {
    TearDown();
    FTable = TPossede<TTableGrille>(Creer<TTableGrille>());
    Cellules.clear();
    SetUp();
    for (Integer Col : AEditables)
      Colonne(Col)->Edition = [this](Integer ACol, Integer ARow, TypeToucheDeValidation& ATouche, bool& AContinuer) {
        Cellules.append({ACol, ARow});
        ATouche = tvRetour;
        AContinuer = true;
      };
  }
  TColonnePeinte* Colonne(Integer ACol) const {
    return static_cast<TColonnePeinte*>(FGrille->GetInfoColonneGrille(ACol));
  }

  std::optional<TEditionGrille> FEdition;
  QList<TListCoord> Cellules;
};

// The next cell of an editing loop: rows of height 0 are not counted and the fixed rows end it; a step of one
// column passes over the columns that are not edited, a longer one must land on an edited column; a step to
// the right starts after a merged cell.
TEST_F(TEssaiEditionGrille, CelluleSuivante) {
  struct Cas {
    const char* Nom;
    std::initializer_list<Integer> Editables;
    TListCoord Depart;
    TListCoord Pas;
    std::optional<TListCoord> Suivante;
  };
  const Cas Table[] = {
      {"sans pas", {1, 2}, {1, 3}, {0, 0}, std::nullopt},
      {"ligne masquée passée", {1, 2}, {1, 3}, {0, 2}, TListCoord{1, 6}},
      {"après la dernière ligne", {1, 2}, {1, 8}, {0, 1}, std::nullopt},
      {"sur la ligne de titre", {1, 2}, {1, 1}, {0, -1}, std::nullopt},
      {"colonne non éditée passée", {0, 2}, {0, 3}, {1, 0}, TListCoord{2, 3}},
      {"vers la gauche", {0, 2}, {2, 3}, {-1, 0}, TListCoord{0, 3}},
      {"au bord", {0, 2}, {2, 3}, {1, 0}, std::nullopt},
      {"pas de deux sur une colonne éditée", {0, 2}, {0, 3}, {2, 0}, TListCoord{2, 3}},
      {"pas de deux sur une colonne non éditée", {0, 1}, {0, 3}, {2, 0}, std::nullopt},
      {"après une fusion", {1, 2}, {1, 2}, {1, 0}, std::nullopt},
      {"sans fusion", {1, 2}, {1, 3}, {1, 0}, TListCoord{2, 3}},
  };
  for (const Cas& LCas : Table) {
    Recommencer(LCas.Editables);
    FGrille->SetRowHeights(4, 0);
    // Article 2's cell of column 1 covers column 2 too.
    FGrille->SetAvecFusionCellules(true);
    Colonne(1)->Cellule = [this](Cardinal ANumero, TypeInfosCell& AInfosCell) {
      Decrire(ANumero, AInfosCell);
      if (ANumero == 2) AInfosCell.ColSpan = 2;
      return true;
    };
    TListCoord Cellule = LCas.Depart;
    EXPECT_EQ(FEdition->CelluleSuivanteEdition(Cellule, LCas.Pas), LCas.Suivante.has_value()) << LCas.Nom;
    if (LCas.Suivante) {
      EXPECT_EQ(Cellule, *LCas.Suivante) << LCas.Nom;
    }
  }
}

// The tracked cell's rectangles follow a scroll, in client and screen coordinates; without tracking a scroll
// tracks nothing. Forgetting the tracking forgets a rectangle taken by position too.
TEST_F(TEssaiEditionGrille, SuiviApresDefilement) {
  FGrille->SetHeight(100);
  FEdition->SuivreDefilement();
  EXPECT_FALSE(FEdition->CelluleSuivie());

  FEdition->SuivreCellule({1, 5});
  const TRect Avant = FEdition->RectEdition();
  FGrille->SetTopRow(3);
  FEdition->SuivreDefilement();
  EXPECT_EQ(FEdition->CelluleEditee(), (TListCoord{1, 5}));
  EXPECT_EQ(FEdition->RectEdition(), FEdition->GetRectEditionCellule(1, 5, 0, true));
  EXPECT_LT(FEdition->RectEdition().Top, Avant.Top);
  EXPECT_EQ(FEdition->RectEditionEcran().TopLeft(), FGrille->ClientToScreen(FEdition->RectEdition().TopLeft()));

  TRect Rect;
  FEdition->AjusterRect(Rect, TRect());
  EXPECT_TRUE(FEdition->RectEditionParPosition());
  FEdition->OublierCelluleSuivie();
  EXPECT_FALSE(FEdition->CelluleSuivie());
  EXPECT_FALSE(FEdition->RectEditionParPosition());
  EXPECT_EQ(FEdition->CelluleEditee(), (TListCoord{-1, -1}));
  EXPECT_TRUE(FEdition->RectEdition().IsEmpty());
}

// The creation row's entry goes to the columns by their numbers in the entry order, wherever they are shown;
// a hidden column is passed over. The current cell comes back to the column pressed.
TEST_F(TEssaiEditionGrille, OrdreDeSaisieDeCreation) {
  struct Cas {
    const char* Nom;
    std::function<void(TNorvikListe&)> Preparer;
    QList<TListCoord> Cellules;
  };
  const Cas Table[] = {
      {"ordre des colonnes", [](TNorvikListe&) {}, {{1, 0}, {2, 0}}},
      {"ordre donné",
       [](TNorvikListe& AGrille) {
         AGrille.ColonnesGrille().SetOrdreSaisieColonne(3, 2);
         AGrille.ColonnesGrille().SetOrdreSaisieColonne(2, 3);
       },
       {{2, 0}, {1, 0}}},
      {"colonne déplacée",
       [](TNorvikListe& AGrille) { AGrille.ColonnesGrille().DeplacerColonneNumero(3, 2); },
       {{2, 0}, {1, 0}}},
      {"colonne masquée",
       [](TNorvikListe& AGrille) { AGrille.ColonnesGrille().SetColonneNumeroVisible(2, false); },
       {{1, 0}}},
  };
  for (const Cas& LCas : Table) {
    Recommencer({1, 2});
    FGrille->SetKivOptions(
        TKivOptions{TKivOption::AvecMultiSelec, TKivOption::AvecModification, TKivOption::AvecCreation});
    LCas.Preparer(*FGrille);
    FEdition->EditerCreation(1);
    EXPECT_EQ(Cellules, LCas.Cellules) << LCas.Nom;
    EXPECT_FALSE(FEdition->SaisieCreationEnCours()) << LCas.Nom;
    EXPECT_FALSE(FEdition->CelluleSuivie()) << LCas.Nom;
    EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{1, 0})) << LCas.Nom;
  }
}

// The loop's steps start from a cell of the grid; a creation, from one of its columns.
TEST_F(TEssaiEditionGrille, HorsDeLaGrille) {
  TListCoord Dehors{1, 9};
  EXPECT_DEATH(FEdition->CelluleSuivanteEdition(Dehors, {0, 1}), "ACell");
  EXPECT_DEATH(FEdition->EditerCreation(3), "ACol");
}
