#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NavigationClavierGrille.h"

#include "listes/listes/arbres/TableAffTreeList.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

// The part over the bare grid of eight rows and three columns of 60 pixels (the first fixed), 150 by 100: one
// scrolling column and three rows shown whole.
class TEssaiNavigationClavierGrille : public TEssaiSaisieGrille {
protected:
  void SetUp() override {
    TEssaiSaisieGrille::SetUp();
    FGrille->SetBounds(0, 0, 150, 100);
    FNavigation.emplace(*FGrille, FProprietaire);
  }
  void TearDown() override {
    FNavigation.reset();
    TEssaiSaisieGrille::TearDown();
  }

  std::optional<TNavigationClavierGrille> FNavigation;
};

// The least scroll that shows the cell from the top-left cell given, within the last top-left cell that still
// shows the grid's last cell; with the left column forced, to the fixed columns.
TEST_F(TEssaiNavigationClavierGrille, DefilementVersUneCellule) {
  TListKivDrawInfo DrawInfo;
  FGrille->Geometrie().CalcDrawInfo(DrawInfo);
  const TListCoord Max = FGrille->Geometrie().CalcHautGaucheMax({2, 8}, DrawInfo);
  ASSERT_LT(Max.Y, 8);
  struct Cas {
    const char* Nom;
    TListCoord HautGauche;
    TListCoord Cellule;
    bool GaucheFixe;
    TListCoord Apres;
  };
  const Cas Table[] = {
      {"visible", {1, 1}, {1, 3}, false, {1, 1}},
      {"au-dessus", {1, 5}, {1, 2}, false, {1, 2}},
      {"en dessous, borné", {1, 1}, {1, 8}, false, {1, Max.Y}},
      {"à droite", {1, 1}, {2, 2}, false, {2, 1}},
      {"gauche fixe", {2, 1}, {2, 2}, true, {1, 1}},
  };
  for (const Cas& LCas : Table) {
    FGrille->DeplacerHautGauche(LCas.HautGauche.X, LCas.HautGauche.Y);
    FNavigation->DefilerVers(LCas.Cellule, FGrille->HautGauche(), 0, 3, LCas.GaucheFixe);
    EXPECT_EQ(FGrille->HautGauche(), LCas.Apres) << LCas.Nom;
  }
}

// The wheel scrolls nothing while the owner's vertical bar is inactive.
TEST_F(TEssaiNavigationClavierGrille, MoletteSansAscenseur) {
  class TProprietaireSansAscenseur final : public TProprietaireEssai {
  public:
    bool AscenseurVerticalActif() override { return false; }
  } SansAscenseur;
  TNavigationClavierGrille Navigation(*FGrille, SansAscenseur);
  Navigation.DefilerMolette(true);
  EXPECT_EQ(FGrille->TopRow(), 1);
  FNavigation->DefilerMolette(true);
  EXPECT_EQ(FGrille->TopRow(), 2);
}

// A scroll goes to a cell of the grid.
TEST_F(TEssaiNavigationClavierGrille, DefilementHorsDeLaGrille) {
  EXPECT_DEATH(FNavigation->DefilerVers({1, 9}, FGrille->HautGauche(), 0, 3, false), "ACell");
}

// The part over a bare grid of one column showing a tree, collapsed: A (A1, A2), B.
class TEssaiNavigationCumuls : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    const Cardinal A = Ajouter(0, u"A"_s);
    Ajouter(A, u"A1"_s);
    Ajouter(A, u"A2"_s);
    Ajouter(0, u"B"_s);
    FGrille->SetBounds(0, 0, 300, 200);
    FGrille->ColonnesGrille().AjouterInfoColonne(new TColonnePeinte(80, TColonnePeinte::TGenre::gTexte));
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(FArbre->GetNombreLignesTriees(), 0);
    FGrille->AttacherInterfaceur(FArbre->GetInterfaceur());
    FNavigation.emplace(*FGrille, FProprietaire);
  }
  void TearDown() override {
    FNavigation.reset();
    TEssaiGrille::TearDown();
  }
  Cardinal Ajouter(Cardinal APere, const String& ACaption) {
    return FArbre->AjouterNoeud(APere, 3, TypeTreeNode::DefaultTreeNode(ACaption, nullptr));
  }
  Integer LignesDonnees() const { return FGrille->RowCount() - FGrille->FixedRows(); }

  TPossede<TTableAffTreeList> FArbre{::Creer<TTableAffTreeList>()};
  std::optional<TNavigationClavierGrille> FNavigation;
};

// Right deploys a collapsed row, then goes to its first child; Left goes to the parent, then collapses it.
// Nothing happens past a leaf or a root; a row without article is not a grouping row the key went through.
TEST_F(TEssaiNavigationCumuls, GaucheEtDroite) {
  struct Etape {
    const char* Nom;
    Integer Ligne;
    bool Droite;
    bool Resultat;
    Integer Apres;
    Integer Lignes;
  };
  const Etape Etapes[] = {
      {"A déployée", 1, true, true, 1, 4}, {"vers A1", 1, true, true, 2, 4},    {"A1 sans fils", 2, true, false, 2, 4},
      {"vers A", 2, false, true, 1, 4},    {"A repliée", 1, false, true, 1, 2}, {"A sans père", 1, false, false, 1, 2},
  };
  ASSERT_EQ(LignesDonnees(), 2);
  for (const Etape& LEtape : Etapes) {
    FNavigation->NouvelleTouche();
    TListCoord Cible{0, LEtape.Ligne};
    EXPECT_EQ(FNavigation->NaviguerCumul(Cible, LEtape.Droite), LEtape.Resultat) << LEtape.Nom;
    EXPECT_EQ(Cible.Y, LEtape.Apres) << LEtape.Nom;
    EXPECT_EQ(LignesDonnees(), LEtape.Lignes) << LEtape.Nom;
    EXPECT_TRUE(FNavigation->RepliParClavier()) << LEtape.Nom;
  }
  FNavigation->NouvelleTouche();
  TListCoord Titre{0, 0};
  EXPECT_FALSE(FNavigation->NaviguerCumul(Titre, true));
  EXPECT_FALSE(FNavigation->RepliParClavier());
}
