#include "listes/listes/grille/SelectionGrille.h"

#include "listes/listes/grille/GrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr TShiftState ShiftSelection{TShiftStateItem::ssShift};
constexpr TShiftState CtrlSelection{TShiftStateItem::ssCtrl};

// Counts the ranges it is told of.
class TProprietaireSelection final : public TProprietaireEssai {
public:
  void SurRequeteSelectionBloc() override { ++Blocs; }
  Integer Blocs = 0;
};

}  // namespace

// The part over a bare grid of one column and four plain rows from a display table, and its own owner.
class TEssaiSelectionGrille : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    AfficherLignesSimples(*FGrille, *FTable, 4, 300, {new TColonnePeinte(80, TColonnePeinte::TGenre::gTexte)});
    FSelection.emplace(*FGrille, FProprietaireSelection, FProprietaireSelection, FProprietaireSelection,
                       FProprietaireSelection);
  }
  void TearDown() override {
    FSelection.reset();
    TEssaiGrille::TearDown();
  }

  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
  TProprietaireSelection FProprietaireSelection;
  std::optional<TSelectionGrille> FSelection;
};

// Each manager created cuts the one before: the table that still holds an old one reads and sets nothing
// through it. Forgetting cuts the last one too.
TEST_F(TEssaiSelectionGrille, GestionnairesSuccessifs) {
  const IRef<ISelectionManagerListe> Ancien = FSelection->CreerGestionSelection();
  const IRef<ISelectionManagerListe> Nouveau = FSelection->CreerGestionSelection();
  FSelection->SetLignesSelectionnees({2});
  EXPECT_TRUE(Ancien->GetNumerosSelectionnes().isEmpty());
  const QList<Cardinal> Articles = Nouveau->GetNumerosSelectionnes();
  ASSERT_EQ(Articles.size(), 1);

  Ancien->SetNumerosSelectionnes({});
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), QList<Cardinal>{2});
  Nouveau->SetNumerosSelectionnes({});
  EXPECT_TRUE(FGrille->GetLignesSelectionnees().isEmpty());
  Nouveau->SetNumerosSelectionnes(Articles);
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), QList<Cardinal>{2});

  FSelection->OublierGestionSelection();
  EXPECT_TRUE(Nouveau->GetNumerosSelectionnes().isEmpty());
}

// The anchor is the part's own: a range started without one starts from the first selected row, a row
// added with Ctrl becomes the anchor, and the owner the part was given hears of each range that changed the
// selection, once.
TEST_F(TEssaiSelectionGrille, AncreEtPlages) {
  FSelection->SelectionnerSurClic({0, 2}, {});
  EXPECT_EQ(FSelection->LigneAncre(), 0);
  FSelection->SelectionnerSurClic({0, 4}, ShiftSelection);
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), (QList<Cardinal>{2, 3, 4}));
  EXPECT_EQ(FSelection->LigneAncre(), 2);
  EXPECT_EQ(FProprietaireSelection.Blocs, 1);
  FSelection->SelectionnerSurClic({0, 4}, ShiftSelection);
  EXPECT_EQ(FProprietaireSelection.Blocs, 1);

  FSelection->SelectionnerSurClic({0, 1}, {});
  FSelection->SelectionnerSurClic({0, 3}, CtrlSelection);
  EXPECT_EQ(FSelection->LigneAncre(), 3);
  EXPECT_EQ(FGrille->Selection().LigneAncre(), 0);
  FSelection->SelectionnerSurClic({0, 4}, ShiftSelection);
  EXPECT_EQ(FGrille->GetLignesSelectionnees(), (QList<Cardinal>{3, 4}));
  EXPECT_EQ(FProprietaireSelection.Blocs, 2);
}

// A manager is made for a table: none is attached to the grid.
TEST_F(TEssaiSelectionGrille, GestionnaireSansTable) {
  FGrille->DetacherInterfaceur();
  EXPECT_DEATH(FSelection->CreerGestionSelection(), "Interfaceur");
}
