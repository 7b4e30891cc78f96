#include "listes/listes/grille/GesteColonnesGrille.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

// The part over the bare grid of eight rows and three columns (the first fixed), reporting to its own owner,
// which may refuse a column's target. No press went through the grid: every move leaves the click distance.
class TEssaiGesteColonnesGrille : public TEssaiSaisieGrille {
protected:
  class TProprietaireGeste final : public TProprietaireEssai {
  public:
    bool SurAutoriserDeplacementColonne(Integer, Integer AA) override { return AA != CibleRefusee; }
    void SurColonneDeplacee(Integer ADe, Integer AA) override {
      Evenements.append(u"colonne %1 %2"_s.arg(ADe).arg(AA));
    }
    void SurLigneDeplacee(Integer ADe, Integer AA) override { Evenements.append(u"ligne %1 %2"_s.arg(ADe).arg(AA)); }
    Integer CibleRefusee = -2;
    QStringList Evenements;
  };

  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FGeste.emplace(*FGrille, FProprietaireGeste, FProprietaireGeste);
  }
  void TearDown() override {
    FGeste.reset();
    TEssaiSaisieGrille::TearDown();
  }
  // A new grid over new rows and a silent owner, for the next case of a table.
  void Recommencer() {
    TearDown();
    FTable = TPossede<TTableGrille>(Creer<TTableGrille>());
    FProprietaireGeste.Evenements.clear();
    FProprietaireGeste.CibleRefusee = -2;
    SetUp();
  }
  // The bottom border of data row ARow, over the fixed column.
  TPoint BordLigne(Integer ARow) const { return {5, FGrille->Geometrie().CellRect(0, ARow, false).Bottom}; }
  TPoint BordColonne(Integer ACol) const { return {FGrille->Geometrie().CellRect(ACol, 0, false).Right, 10}; }

  TProprietaireGeste FProprietaireGeste;
  std::optional<TGesteColonnesGrille> FGeste;
};

// What the release leaves to the grid, by the gesture: nothing under way; a border pressed without a move
// (nothing else happens); a title pressed, or dragged only over a place the owner refuses (a click); a border
// or a title that went somewhere (the gesture's, which is applied).
TEST_F(TEssaiGesteColonnesGrille, FinsDuGeste) {
  using enum TGesteColonnesGrille::TypeFinGeste;
  using TEtat = TGesteColonnesGrille::TypeEtatGrille;
  struct Cas {
    const char* Nom;
    TListOption Option;
    bool Bord;                    // a press on column 1's border, else on its title
    std::optional<Integer> Vers;  // the column the mouse goes over, or the border's new abscissa
    Integer CibleRefusee;
    TGesteColonnesGrille::TypeFinGeste Fin;
    Integer Elargissement;  // of column 1
    String Ordre;
  };
  const Integer Bord = BordColonne(1).X;
  const Cas Table[] = {
      {"sans geste", TListOption::goColMoving, false, std::nullopt, -2, fgSansGeste, 0, u"c0 c1 c2"_s},
      {"bord immobile", TListOption::goColSizing, true, std::nullopt, -2, fgSansSuite, 0, u"c0 c1 c2"_s},
      {"bord tiré", TListOption::goColSizing, true, Bord + 25, -2, fgGeste, 25, u"c0 c1 c2"_s},
      {"titre immobile", TListOption::goColMoving, false, std::nullopt, -2, fgClic, 0, u"c0 c1 c2"_s},
      {"cible refusée", TListOption::goColMoving, false, 2, 2, fgClic, 0, u"c0 c1 c2"_s},
      {"titre tiré", TListOption::goColMoving, false, 2, -2, fgGeste, 0, u"c0 c2 c1"_s},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    const Integer Largeur = FGrille->GetLargeurColonneBrute(1);
    FProprietaireGeste.CibleRefusee = LCas.CibleRefusee;
    AjouterOption(LCas.Option);
    if (LCas.Fin != fgSansGeste) {
      const TPoint Appui = LCas.Bord ? BordColonne(1) : Centre(1, 0);
      ASSERT_TRUE(LCas.Bord ? FGeste->CommencerRedimensionnement(Appui.X, Appui.Y, {})
                            : FGeste->CommencerDeplacement({1, 0}))
          << LCas.Nom;
      EXPECT_EQ(FGeste->EtatGrille(), LCas.Bord ? TEtat::egColSizing : TEtat::egColMoving) << LCas.Nom;
      if (LCas.Vers) {
        const TPoint Point = LCas.Bord ? TPoint{*LCas.Vers, Appui.Y} : Centre(*LCas.Vers, 0);
        EXPECT_TRUE(FGeste->SuivreGeste(Point.X, Point.Y)) << LCas.Nom;
      }
    }
    EXPECT_EQ(FGeste->TerminerGeste(), LCas.Fin) << LCas.Nom;
    FGeste->RelacherGeste();
    EXPECT_EQ(FGeste->EtatGrille(), TEtat::egNormal) << LCas.Nom;
    EXPECT_FALSE(FGeste->EnCours()) << LCas.Nom;
    EXPECT_NEAR(FGrille->GetLargeurColonneBrute(1), Largeur + LCas.Elargissement, 1) << LCas.Nom;
    EXPECT_EQ(FGrille->ColonnesGrille().GetNomsColonnesVisibles().join(u' '), LCas.Ordre) << LCas.Nom;
  }
}

// Dragging a row's bottom border over the fixed column sizes that row alone.
TEST_F(TEssaiGesteColonnesGrille, LigneRedimensionnee) {
  AjouterOption(TListOption::goRowSizing);
  const Integer Avant = FGrille->GetHauteurLigne(3);
  const TPoint Bord = BordLigne(3);
  ASSERT_TRUE(FGeste->CommencerRedimensionnement(Bord.X, Bord.Y, {}));
  EXPECT_EQ(FGeste->EtatGrille(), TGesteColonnesGrille::TypeEtatGrille::egRowSizing);
  EXPECT_EQ(FGeste->Indice(), 3);
  FGeste->SuivreGeste(Bord.X, Bord.Y + 15);
  EXPECT_EQ(FGeste->TerminerGeste(), TGesteColonnesGrille::TypeFinGeste::fgGeste);
  EXPECT_NEAR(FGrille->GetHauteurLigne(3), Avant + 15, 1);
  EXPECT_EQ(FGrille->GetHauteurLigne(2), Avant);
  EXPECT_EQ(FGrille->GetHauteurLigne(4), Avant);
}

// A row moved by its fixed cell takes its height along, the rows between shift by one, the current cell
// follows its row and the owner hears of it.
TEST_F(TEssaiGesteColonnesGrille, LigneDeplaceeAvecSaHauteur) {
  AjouterOption(TListOption::goRowMoving);
  FGrille->SetRowHeights(2, 40);
  const Integer Normale = FGrille->GetHauteurLigne(3);
  FGrille->SetCelluleCourante(1, 3);
  ASSERT_TRUE(FGeste->CommencerDeplacement({0, 2}));
  const TPoint Cible = Centre(0, 4);
  FGeste->SuivreGeste(Cible.X, Cible.Y);
  EXPECT_EQ(FGeste->Position(), 4);
  EXPECT_EQ(FGeste->TerminerGeste(), TGesteColonnesGrille::TypeFinGeste::fgGeste);
  EXPECT_EQ(FGrille->GetHauteurLigne(4), 40);
  EXPECT_EQ(FGrille->GetHauteurLigne(2), Normale);
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{1, 2}));
  EXPECT_EQ(FProprietaireGeste.Evenements, QStringList{u"ligne 2 4"_s});
}

// Rows removed while a row is dragged: a row no longer in the grid moves nowhere and nobody is told.
TEST_F(TEssaiGesteColonnesGrille, LignesRetireesPendantLeDeplacement) {
  AjouterOption(TListOption::goRowMoving);
  FGrille->SetRowHeights(7, 40);
  ASSERT_TRUE(FGeste->CommencerDeplacement({0, 7}));
  const TPoint Cible = Centre(0, 8);
  FGeste->SuivreGeste(Cible.X, Cible.Y);
  ASSERT_EQ(FGeste->Position(), 8);
  FGrille->SetRowCount(5);
  EXPECT_EQ(FGeste->TerminerGeste(), TGesteColonnesGrille::TypeFinGeste::fgGeste);
  EXPECT_TRUE(FProprietaireGeste.Evenements.isEmpty());
}

// A visible column moved: the current cell's column follows it, those between shift by one, the others stay;
// a position outside the visible columns moves nothing and tells nobody.
TEST_F(TEssaiGesteColonnesGrille, ColonneVisibleEtCelluleCourante) {
  struct Cas {
    Integer De;
    Integer A;
    Integer Courante;
    Integer Apres;
  };
  const Cas Table[] = {
      {1, 2, 1, 2}, {1, 2, 2, 1}, {2, 1, 1, 2}, {2, 1, 0, 0}, {0, 2, 1, 0},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    FGrille->SetCelluleCourante(LCas.Courante, 3);
    FGeste->DeplacerColonneVisible(LCas.De, LCas.A);
    EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{LCas.Apres, 3})) << LCas.De << "→" << LCas.A;
    EXPECT_EQ(FProprietaireGeste.Evenements, QStringList{u"colonne %1 %2"_s.arg(LCas.De).arg(LCas.A)});
  }
  for (const auto& [De, A] : {std::pair{1, 3}, std::pair{-1, 1}, std::pair{2, 2}}) {
    Recommencer();
    FGeste->DeplacerColonneVisible(De, A);
    EXPECT_EQ(FGrille->ColonnesGrille().GetNomsColonnesVisibles().join(u' '), u"c0 c1 c2"_s) << De << "→" << A;
    EXPECT_TRUE(FProprietaireGeste.Evenements.isEmpty()) << De << "→" << A;
  }
}

// A move starts from a cell of the grid.
TEST_F(TEssaiGesteColonnesGrille, DeplacementHorsDeLaGrille) {
  AjouterOption(TListOption::goColMoving);
  EXPECT_DEATH(FGeste->CommencerDeplacement({-1, -1}), "ACell");
}
