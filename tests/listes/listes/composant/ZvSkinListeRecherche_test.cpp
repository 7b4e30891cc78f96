/*
 * Drives the list's search panel: opening and closing it, filtering rows, keeping or restoring the
 * selection, choosing a result, and searching in a tree or before a sort. The fixture installs its
 * own clock in THorlogeApplication, so a test passes the typing delay by adding to a counter
 * instead of waiting. Taper sets the text, moves that clock and has the panel run the search;
 * LignesVisibles then reads the outcome from the row heights.
 */
#include "controles/controles/editions/ZvListBox.h"
#include "listes/listes/arbres/TableAffTreeList.h"
#include "listes/listes/composant/ZvSkinListe.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/collections/IndexXi.h"

#include "SkinListeEssai.h"

#include <gtest/gtest.h>

namespace {

// Each cell shows its article number, on the group rows of a tree too.
class TColonneNumero final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneNumero, TAbstractInfoColonneBase);

public:
  TColonneNumero() { CreateNom(u"numero"_s, 80, u"Numéro"_s); }
  Integer CalculerLargeurDefaultAuDPI() override { return 80; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(u"n%1"_s.arg(ANumero), TAlignment::taLeftJustify, String());
    return true;
  }
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul&, TypeInfosCell& AInfosCell) override {
    TListKivDrawState Etat;
    return GetInfosCell(ANumero, Etat, AInfosCell);
  }
};

}  // namespace

class TEssaiRecherche : public TEssaiListeSur<TZvSkinListe> {
protected:
  void SetUp() override {
    TEssaiListeSur::SetUp();
    THorlogeApplication::Definir(&Horloge);
    // Maintenant is static and keeps its value between tests, so each one starts it afresh.
    Maintenant = 1000000;
  }
  void TearDown() override {
    // The base tears down while Horloge is still installed; withdrawing the pointer afterwards
    // keeps later tests off this clock.
    TEssaiListeSur::TearDown();
    THorlogeApplication::Definir(nullptr);
  }
  // The text typed in the open panel, searched once its delay has passed.
  void Taper(const String& ATexte) {
    TListeSmartSearch* const Champ = FListe->GetChampRecherche();
    ASSERT_NE(Champ, nullptr);
    Champ->SetText(ATexte);
    // The clock must move between SetText and ServirRecherche, or no time would have passed since
    // the text was set.
    Maintenant += 1000;
    Champ->ServirRecherche();
  }
  // The data rows the search leaves shown.
  QList<Integer> LignesVisibles() {
    QList<Integer> Resultat;
    TNorvikListe& Grille = *FListe->GetListe();
    // A filtered row keeps its grid index and has height 0. Results count data rows from 1: with
    // one fixed row, grid row 1 gives 1 - 1 + 1 = 1.
    for (Integer Row = Grille.FixedRows(); Row < Grille.RowCount(); ++Row)
      if (Grille.GetHauteurLigne(Row) > 0) Resultat.append(Row - Grille.FixedRows() + 1);
    return Resultat;
  }
  void ControleF() { FListe->TraiterToucheRelachee('F', {TShiftStateItem::ssCtrl}); }

  // Static, because the clock is handed over as a plain function pointer.
  static Int64 Horloge() { return Maintenant; }
  static inline Int64 Maintenant = 0;
};

// Ctrl+F opens the panel only with the search button shown and enabled and never twice; Escape closes it.
TEST_F(TEssaiRecherche, OuvertureParCtrlF) {
  Remplir({60}, {10u, 20u, 30u});
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, false);
  ControleF();
  EXPECT_FALSE(FListe->EstRechercheAffichee());
  FListe->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
  ControleF();
  ASSERT_TRUE(FListe->EstRechercheAffichee());
  EXPECT_EQ(FListe->GetChampRecherche()->GetTexteComplementaire(),
            u"Rechercher dans les lignes affichées (Ctrl + F)"_s);
  EXPECT_FALSE(FListe->GetBoutonInterne(TypeBoutonInterne::bRecherche)->GetEnabled());
  Word Touche = VK_ESCAPE;
  FListe->GetChampRecherche()->KeyDown(Touche, {});
  EXPECT_FALSE(FListe->EstRechercheAffichee());
  EXPECT_TRUE(FListe->GetBoutonInterne(TypeBoutonInterne::bRecherche)->GetEnabled());
  // Without data rows nothing opens.
  FListe->SetNombreLignes(0);
  FListe->AfficherRecherche();
  EXPECT_FALSE(FListe->EstRechercheAffichee());
}

// The text hides the rows that do not match; closing after selecting nothing brings the former selection back.
TEST_F(TEssaiRecherche, FiltreEtRestaurationDeLaSelection) {
  Remplir({60}, {10u, 20u, 30u, 40u});
  FListe->GetListe()->SetLignesSelectionnees({4});
  FListe->AfficherRecherche();
  Taper(u"ligne 2"_s);
  EXPECT_EQ(LignesVisibles(), QList<Integer>{2});
  // The selected row 4 is now hidden, and hiding it took it out of the selection.
  EXPECT_EQ(FListe->GetNombreLignesSelectionnees(), 0);
  Taper(String());
  EXPECT_EQ(LignesVisibles(), (QList<Integer>{1, 2, 3, 4}));
  Taper(u"ligne 3"_s);
  FListe->FermerRecherche(true);
  EXPECT_EQ(LignesVisibles(), (QList<Integer>{1, 2, 3, 4}));
  EXPECT_EQ(FListe->GetListe()->GetLignesSelectionnees(), QList<Cardinal>{4});
  // A selection made during the search stays.
  FListe->AfficherRecherche();
  Taper(u"ligne 1"_s);
  FListe->GetListe()->SetLignesSelectionnees({1});
  FListe->FermerRecherche(true);
  EXPECT_EQ(FListe->GetListe()->GetLignesSelectionnees(), QList<Cardinal>{1});
}

// Choosing a result makes its row current.
TEST_F(TEssaiRecherche, ChoixDUnResultat) {
  Remplir({60, 60});
  // With the three rows from Remplir this makes 40, enough for a row 29.
  for (Cardinal Ref = 4; Ref <= 40; ++Ref)
    FTable->Ajouter(LigneListe{Ref * 10});
  FTable->ValiderModifications();
  FListe->SetNombreLignes(FTable->GetNombreLignesTriees());
  FListe->AfficherRecherche();
  Taper(u"ligne 29"_s);
  TListeSmartSearch& Champ = *FListe->GetChampRecherche();
  // The result list is filled by hand, so the choice does not depend on what the panel put there.
  Champ.ListeDeroulante().ListBox().SetItems({u"Ligne 29"_s});
  Champ.ListeDeroulante().ListBox().SetItemIndex(0);
  Champ.ValiderSelection();
  // With one fixed row, 29 + 1 - 1 = 29: data row 29 is also grid row 29.
  EXPECT_EQ(FListe->GetListe()->CelluleCourante(), (TListCoord{1, 29 + FListe->GetFixedRows() - 1}));
}

// In a tree, a match keeps the rows of its groups shown.
TEST_F(TEssaiRecherche, LesGroupesDuResultatRestentVisibles) {
  TPossede<TTableAffTreeList> Arbre{::Creer<TTableAffTreeList>()};
  auto Ajouter = [&Arbre](Cardinal APere, const String& ACaption) {
    return Arbre->AjouterNoeud(APere, 3, TypeTreeNode::DefaultTreeNode(ACaption, nullptr));
  };
  // A holds A1 and A2, A2 holds A21, and B holds B1: six nodes in all, the six rows expected
  // below.
  const Cardinal A = Ajouter(0, u"A"_s);
  Ajouter(A, u"A1"_s);
  const Cardinal A2 = Ajouter(A, u"A2"_s);
  const Cardinal A21 = Ajouter(A2, u"A21"_s);
  const Cardinal B = Ajouter(0, u"B"_s);
  Ajouter(B, u"B1"_s);
  FListe->AjouterColonne(new TColonneNumero);
  FListe->SetFixedCols(0);
  FListe->SetInterfaceur(Arbre->GetInterfaceur());
  FListe->SetNombreLignes(Arbre->GetNombreLignesTriees());
  FListe->AfficherRecherche();
  ASSERT_TRUE(FListe->EstRechercheAffichee());
  EXPECT_EQ(FListe->GetRowCount() - FListe->GetFixedRows(), 6) << "tout est déployé";
  Taper(u"n%1"_s.arg(A21));
  TIndexComparaison_* const Index = Arbre->GetInterfaceur()->GetIndexComparaison();
  QList<Integer> Attendues;
  // The match and its ancestors stay; A1, B and B1 are hidden. Positions come from the index,
  // since article numbers are not row numbers.
  for (const Cardinal Article : {A, A2, A21})
    Attendues.append(Index->PositionDeNumero(Article));
  std::sort(Attendues.begin(), Attendues.end());
  EXPECT_EQ(LignesVisibles(), Attendues);
  // Arbre is local and dies before the fixture's list, which must let go of its interfaceur first.
  FListe->SetInterfaceur(nullptr);
}

// A sort keeps the selected article and the rows the search hides, each at its new place.
TEST_F(TEssaiRecherche, LeTriSuitLesArticles) {
  Remplir({60}, {10u, 20u, 30u, 40u});
  FListe->SetNombreTris(1);
  FListe->SetTriDesactive(false);
  FListe->AfficherRecherche();
  Taper(u"ligne 2"_s);
  ASSERT_EQ(LignesVisibles(), QList<Integer>{2});
  FListe->GetListe()->SetLignesSelectionnees({2});
  // Article numbers are taken before the sort, as row numbers change with it.
  const QList<Cardinal> Articles = FListe->GetListe()->GetArticlesSelectionnes();
  // Sorting four rows in descending order sends row 2 to 4 - 2 + 1 = 3, for the visible row and
  // the selection alike.
  FListe->AppliquerTri(*FListe->GetCurseurTri(1), 1, -1);
  EXPECT_EQ(LignesVisibles(), QList<Integer>{3});
  EXPECT_EQ(FListe->GetListe()->GetLignesSelectionnees(), QList<Cardinal>{3});
  EXPECT_EQ(FListe->GetListe()->GetArticlesSelectionnes(), Articles);
}
