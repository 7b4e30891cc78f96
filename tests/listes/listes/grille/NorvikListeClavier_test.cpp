#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/RechercheClavierGrille.h"
#include "listes/listes/grille/SaisieGrilleEssai.h"
#include "listes/listes/grille/SelectionGrille.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

constexpr TShiftState Shift{TShiftStateItem::ssShift};
constexpr TShiftState Ctrl{TShiftStateItem::ssCtrl};

}  // namespace

class TEssaiClavier : public TEssaiSaisieGrille {
protected:
  // Row ALigne alone selected and current.
  void Partir(Integer ALigne) {
    FGrille->Selection().SelectionnerLigneSeule({1, ALigne});
    FGrille->SetCelluleCourante(1, ALigne);
  }
};

// A table of keys: the grid's size, the row started from, the key → current row, selection, consumed.
TEST_F(TEssaiClavier, Navigation) {
  struct Cas {
    const char* Nom;
    Integer Hauteur;
    Integer Depart;
    Word Touche;
    TShiftState Etat;
    Integer Ligne;
    QList<Cardinal> Selection;
    bool Consommee;
  };
  const QList<Cas> Table{
      {"bas", 300, 2, VK_DOWN, {}, 3, {3}, true},
      {"haut", 300, 2, VK_UP, {}, 1, {1}, true},
      {"bas sur la dernière ligne", 300, 8, VK_DOWN, {}, 8, {8}, false},
      {"fin", 300, 2, VK_END, {}, 8, {8}, true},
      {"début", 300, 6, VK_HOME, {}, 1, {1}, true},
      {"page bas près de la fin", 100, 7, VK_NEXT, {}, 8, {8}, true},
      {"page bas", 100, 1, VK_NEXT, {}, 4, {4}, true},
      {"page haut", 100, 3, VK_PRIOR, {}, 1, {1}, true},
      {"Ctrl fin", 300, 2, VK_END, Ctrl, 8, {8}, true},
      {"Shift bas étend", 300, 2, VK_DOWN, Shift, 3, {2, 3}, true},
      {"suppression sans suppression permise", 300, 2, VK_DELETE, {}, 2, {2}, false},
  };
  for (const Cas& C : Table) {
    FGrille->SetHeight(C.Hauteur);
    FGrille->SetTopRow(1);
    Partir(C.Depart);
    EXPECT_EQ(Touche(C.Touche, C.Etat) == 0, C.Consommee) << C.Nom;
    EXPECT_EQ(FGrille->CelluleCourante().Y, C.Ligne) << C.Nom;
    EXPECT_EQ(Lignes(), C.Selection) << C.Nom;
  }
}

// Without multiple selection Shift moves the selection; a grid of fixed rows only swallows every key.
TEST_F(TEssaiClavier, ShiftSansMultiEtGrilleSansDonnees) {
  FGrille->SetKivOptions({});
  Partir(2);
  Touche(VK_DOWN, Shift);
  EXPECT_EQ(Lignes(), QList<Cardinal>{3});
  Partir(8);
  EXPECT_EQ(Touche(VK_DOWN), VK_DOWN) << "rien en dessous : la touche reste";
  FGrille->SetNombreLignes(0, 0);
  for (Word Cle : {VK_DOWN, VK_DELETE, VK_HOME, Word('A')})
    EXPECT_EQ(Touche(Cle), 0) << Cle;
}

// Rows the owner refuses are stepped over going down; going up, the first data row is reached anyway and
// shown, the selection staying where it was.
TEST_F(TEssaiClavier, LignesNonSelectionnables) {
  FProprietaire.LignesRefusees = {3, 1};
  Partir(2);
  Touche(VK_DOWN);
  EXPECT_EQ(FGrille->CelluleCourante().Y, 4);
  Partir(2);
  FGrille->SetTopRow(2);
  Touche(VK_UP);
  EXPECT_EQ(FGrille->CelluleCourante().Y, 1);
  EXPECT_EQ(FGrille->TopRow(), 1);
  EXPECT_EQ(Lignes(), QList<Cardinal>{2});
  FProprietaire.LignesRefusees = {5, 6, 7, 8};
  Partir(4);
  Touche(VK_DOWN);
  EXPECT_EQ(FGrille->CelluleCourante().Y, 4);
}

// Cell mode: Left and Right move the current cell and stop at the grid's edges.
TEST_F(TEssaiClavier, GaucheDroiteEnModeCellules) {
  AjouterOption(TListOption::goCellSelect);
  FGrille->Geometrie().CalculerDisposition(FGrille->Width(), FGrille->Height());
  FGrille->Selection().SelectionnerCellule({1, 2});
  Touche(VK_RIGHT);
  EXPECT_EQ(FGrille->CelluleCourante(), (TListCoord{2, 2}));
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), (QList<TListCoord>{{2, 2}}));
  EXPECT_EQ(Touche(VK_RIGHT), VK_RIGHT);
  Touche(VK_DOWN, Shift);
  EXPECT_EQ(FGrille->Selection().CellulesSelectionnees(), (QList<TListCoord>{{2, 2}, {2, 3}}));
}

// The type-ahead search finds the best row of the sort column; a pause of 1.6 s starts a new search.
TEST_F(TEssaiClavier, RechercheAuClavier) {
  FProprietaire.ColonneTri = 1;
  Taper(FGrille, u"ab"_s);
  EXPECT_EQ(FGrille->Recherche().TexteRecherche(), u"ab"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{2}) << "Abricot";
  EXPECT_TRUE(FProprietaire.Evenements.contains(u"clic"_s));
  Maintenant += 1600;
  Taper(FGrille, u"c"_s);
  EXPECT_EQ(FGrille->Recherche().TexteRecherche(), u"c"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{5}) << "Cerise";
  Taper(FGrille, u"i"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{6}) << "Citron";
  EnvoyerTouche(FGrille, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
  EXPECT_EQ(FGrille->Recherche().TexteRecherche(), u"c"_s);
  EnvoyerTouche(FGrille, Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s);
  EXPECT_TRUE(FGrille->Recherche().TexteRecherche().isEmpty());
  // The timer ends it too.
  Taper(FGrille, u"d"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{7});
  FGrille->TimerTick(TNorvikListe::TimerRecherche);
  EXPECT_TRUE(FGrille->Recherche().TexteRecherche().isEmpty());
  // Without a sort column nothing is searched.
  FProprietaire.ColonneTri = -1;
  Taper(FGrille, u"f"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{7});
}

// The run options: the external search may be skipped, and the sort column searched only when allowed.
TEST_F(TEssaiClavier, OptionsDeLaRechercheAuClavier) {
  TypeOptionsLibrairies& Options = OptionsLibrairies();
  const TALaSortie Retablir([&Options, Avant = Options] { Options = Avant; });
  struct LCas {
    const char* Nom;
    bool Forcer, Autoriser;
    Integer LigneExterne;
    QList<Cardinal> Lignes;
  };
  const LCas Cas[] = {
      {"recherche externe", false, true, 3, {3}},
      {"externe sans réponse, colonne", false, true, -1, {2}},
      {"externe écartée", true, true, 3, {2}},
      {"colonne interdite", false, false, -2, {}},
  };
  FProprietaire.ColonneTri = 1;
  for (const LCas& UnCas : Cas) {
    Options.ForcerParseurListeAutomatique = UnCas.Forcer;
    Options.AutoriserParseurListeAutomatique = UnCas.Autoriser;
    FProprietaire.LigneParseur = UnCas.LigneExterne;
    FGrille->ViderLignesSelectionnees();
    FGrille->Recherche().ReinitialiserRecherche();
    Taper(FGrille, u"ab"_s);
    EXPECT_EQ(Lignes(), UnCas.Lignes) << UnCas.Nom;
  }
}

// The search reads the rows of the level it starts from: a grouping row in between is passed over.
TEST_F(TEssaiClavier, RechercheParmiLesLignesDuNiveau) {
  FProprietaire.ColonneTri = 1;
  FTable->Vider();
  for (Cardinal Ref = 1; Ref <= 8; ++Ref)
    FTable->Ajouter(LigneGrille{Ref, Ref == 3 ? 1 : 0});
  FTable->ValiderModifications();
  FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
  Taper(FGrille, u"b"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{4}) << "Bleu, Banane regroupant les lignes suivantes";
  Maintenant += 1600;
  Taper(FGrille, u"f"_s);
  EXPECT_EQ(Lignes(), QList<Cardinal>{8}) << "Figue, la dernière ligne";
}

TEST_F(TEssaiClavier, GenreMajoritaire) {
  auto Cellule = [](TypeDrawCell AGenre, const String& ATexte) {
    return TypeCelluleParseur{AGenre, 0, String(), ATexte};
  };
  EXPECT_EQ(TRechercheClavierGrille::GetTypeDrawCellMajoritaire({}), TypeDrawCell::dwDefault);
  EXPECT_EQ(TRechercheClavierGrille::GetTypeDrawCellMajoritaire({Cellule(TypeDrawCell::dwTexte, String()),
                                                                 Cellule(TypeDrawCell::dwTexte, String()),
                                                                 Cellule(TypeDrawCell::dwDate, String())}),
            TypeDrawCell::dwDate);
  EXPECT_EQ(TRechercheClavierGrille::GetTypeDrawCellMajoritaire(
                {Cellule(TypeDrawCell::dwDate, String()), Cellule(TypeDrawCell::dwTexte, u"a"_s)}),
            TypeDrawCell::dwTexte)
      << "à égalité, le plus petit genre";
}

// The wheel scrolls a row at a time within the rows, Ctrl zooms; at zoom 6 only the buttons change.
TEST_F(TEssaiClavier, Molette) {
  FGrille->SetHeight(100);
  TournerMolette(FGrille, {50, 50}, -1);
  EXPECT_EQ(FGrille->TopRow(), 2);
  TournerMolette(FGrille, {50, 50}, 1);
  TournerMolette(FGrille, {50, 50}, 1);
  EXPECT_EQ(FGrille->TopRow(), 1);
  for (Integer I = 0; I < 10; ++I)
    TournerMolette(FGrille, {50, 50}, -1);
  EXPECT_EQ(FGrille->TopRow(), 6);
  for (Integer I = 0; I < 6; ++I)
    Controle(*FGrille).DoMouseWheel(Ctrl, 120, {50, 50});
  EXPECT_EQ(FGrille->NiveauZoom(), 6);
  FProprietaire.ZoomPlus = true;
  Controle(*FGrille).DoMouseWheel(Ctrl, 120, {50, 50});
  EXPECT_EQ(FGrille->NiveauZoom(), 6);
  EXPECT_FALSE(FProprietaire.ZoomPlus);
  EXPECT_EQ(FGrille->TopRow(), 6);
}

// The grid takes the arrows from the form, not Tab.
TEST_F(TEssaiClavier, ToucheSpeciales) {
  EXPECT_TRUE(FGrille->WantSpecialKey(VK_DOWN, {}));
  EXPECT_TRUE(FGrille->WantSpecialKey(VK_LEFT, {}));
  EXPECT_FALSE(FGrille->WantSpecialKey(VK_TAB, {}));
  EXPECT_FALSE(FGrille->WantSpecialKey(VK_RETURN, {}));
}
