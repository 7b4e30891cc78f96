/*
 * Checks a tree view laid over a grid, where nodes are known by number and only the deployed ones
 * occupy rows. The fixture builds a small tree whose numbers the tests then use to query, select,
 * move, check, hint and delete. Tests read a node as a copy, change it and hand it back through
 * ModifierNoeud. Event handlers record what the tree announces, or refuse it, and the structure is
 * then read again to see what really happened.
 */
#include "gui/listes/arbres/ZvTreeviewListe.h"

#include "gui/listes/grille/NorvikListe.h"

#include "support/FicheEssai.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"

namespace {

// A tree: Racine (Alpha (A1, A2), Beta), Gamma; Racine deployed.
class TEssaiTreeview : public TEssaiSurFiche {
protected:
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FArbre = Creer<TZvTreeviewListe>();
    FArbre->SetBounds(0, 0, 300, 200);
    Racine = Ajouter(0, u"Racine"_s);
    Alpha = Ajouter(Racine, u"Alpha"_s);
    A1 = Ajouter(Alpha, u"A1"_s);
    A2 = Ajouter(Alpha, u"A2"_s);
    Beta = Ajouter(Racine, u"Beta"_s);
    Gamma = Ajouter(0, u"Gamma"_s);
    FArbre->DeployerNoeud(Racine, false);
  }
  // Parent 0 puts the node at the top level. The check type is set on the description before
  // insertion, and the returned number is the handle used from then on.
  Cardinal Ajouter(Cardinal APere, const String& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone) {
    TypeTreeNode Noeud = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    Noeud.CheckType = ACoche;
    return FArbre->AjouterNoeud(APere, Noeud);
  }
  // Fixed rows are subtracted because showing the node path adds one, which would otherwise count
  // as a node.
  Integer LignesDonnees() const { return FArbre->GetRowCount() - FArbre->GetFixedRows(); }

  TZvTreeviewListe* FArbre = nullptr;
  Cardinal Racine = 0, Alpha = 0, A1 = 0, A2 = 0, Beta = 0, Gamma = 0;
};

TEST_F(TEssaiTreeview, LaStructureSeLitDansLArbre) {
  // Racine, Alpha, Beta, Gamma shown.
  EXPECT_EQ(LignesDonnees(), 4);
  // Counts A1 and A2 too, although Alpha is folded and they have no row.
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 6);
  EXPECT_EQ(FArbre->GetNumerosFils(Alpha), (QList<Cardinal>{A1, A2}));
  EXPECT_EQ(FArbre->GetNumeroPere(A2), Alpha);
  // 0 means "no node": it answers for the parent of an unknown number, for a missing sibling and
  // for a failed insertion.
  EXPECT_EQ(FArbre->GetNumeroPere(999), 0u);
  EXPECT_EQ(FArbre->GetFrereSuivant(Alpha), Beta);
  EXPECT_EQ(FArbre->GetFrerePrecedent(Alpha), 0u);
  EXPECT_TRUE(FArbre->EstDescendantDe(A1, Racine));
  // A node is not its own descendant.
  EXPECT_FALSE(FArbre->EstDescendantDe(Racine, Racine));
  // Levels count from 1: Racine, Alpha, A1 gives 3.
  EXPECT_EQ(FArbre->GetNiveauMax(), 3);
  EXPECT_EQ(FArbre->AjouterNoeud(999, TypeTreeNode::DefaultTreeNode(u"X"_s, nullptr)), 0u);
  // GetNoeud throws on an unknown number, while TrouverNoeud reports it by returning false.
  // Callers unsure of a number need the second.
  EXPECT_LEVE(FArbre->GetNoeud(999), EExceptionArticleInexistant, u"Article inexistant"_s);
  TypeTreeNode Noeud;
  EXPECT_FALSE(FArbre->TrouverNoeud(999, Noeud));

  TObject* const Donnee = FFiche.Get();
  TypeTreeNode AvecDonnee = FArbre->GetNoeud(Beta);
  AvecDonnee.Data = Donnee;
  FArbre->ModifierNoeud(Beta, AvecDonnee);
  EXPECT_EQ(FArbre->TrouverNoeudParData(Donnee), Beta);
  // A null pointer is searched for like another value, so it finds Racine, the first node added,
  // and not 0.
  EXPECT_EQ(FArbre->TrouverNoeudParData(nullptr), Racine);
}

TEST_F(TEssaiTreeview, AfficherUnNoeudDeploieSesAncetres) {
  TypeTreeNode Change;
  Cardinal NumeroChange = 0;
  FArbre->OnNodeChange = [&](TObject*, Cardinal ANumero, const TypeTreeNode& ANode) {
    NumeroChange = ANumero;
    Change = ANode;
  };
  FArbre->SelectionnerNoeud(A2);
  // Selecting A2 unfolds Alpha, so its two children join the four rows already shown.
  EXPECT_EQ(LignesDonnees(), 6);
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), A2);
  EXPECT_EQ(NumeroChange, A2);
  EXPECT_EQ(Change.Caption, u"A2"_s);
  // An update block keeps the selection on its node while rows come and go before it.
  FArbre->BeginUpdate();
  const Cardinal Nouveau = FArbre->AjouterNoeud(Racine, TypeTreeNode::DefaultTreeNode(u"Zeta"_s, nullptr));
  // Clears the grid's selection inside the block, so that the selection found afterwards must come
  // from EndUpdate putting A2 back.
  FArbre->GetListe()->ViderLignesSelectionnees();
  FArbre->EndUpdate();
  EXPECT_NE(Nouveau, 0u);
  EXPECT_EQ(FArbre->GetNoeudsSelectionnes(), QList<Cardinal>{A2});
}

TEST_F(TEssaiTreeview, LesFlechesDeplacentUnNoeudParmiSesFreres) {
  bool Bas = false, Haut = false;
  FArbre->SelectionnerNoeud(Alpha);
  FArbre->DoUpdateEtatBoutonsFleches(Bas, Haut);
  // Alpha is the first of Racine's two children: it can go down but not up.
  EXPECT_TRUE(Bas);
  EXPECT_FALSE(Haut);
  TypeNodeInfo Origine, Destination;
  // This handler leaves the last argument alone and the move still goes through, so acceptance is
  // the default.
  FArbre->OnNodeUpDown = [&](TObject*, const TypeNodeInfo& AOrigine, const TypeNodeInfo& ADestination, bool&) {
    Origine = AOrigine;
    Destination = ADestination;
  };
  // 1 moves the selected node down among its siblings, -1 moves it up.
  FArbre->DoBoutonFlecheClick(1);
  EXPECT_EQ(Origine.Numero, Alpha);
  EXPECT_EQ(Destination.Numero, Beta);
  // Beta's zero-based place among Racine's children before the move, the place Alpha takes.
  EXPECT_EQ(Destination.Index, 1);
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Beta, Alpha}));
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), Alpha);

  // A refusal moves nothing; two rows selected switch both arrows off.
  FArbre->OnNodeUpDown = [](TObject*, const TypeNodeInfo&, const TypeNodeInfo&, bool& AAccept) { AAccept = false; };
  // Alpha is now second, so a move up would be possible; only the refusal holds it in place.
  FArbre->DoBoutonFlecheClick(-1);
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Beta, Alpha}));
  FArbre->SetActiverMultiSelection(true);
  const Cardinal Deux[] = {Beta, Gamma};
  FArbre->SelectionnerNoeuds(Deux);
  FArbre->DoUpdateEtatBoutonsFleches(Bas, Haut);
  EXPECT_FALSE(Bas);
  EXPECT_FALSE(Haut);
  FArbre->OnNodeUpDown = nullptr;
  // The handler is gone and can refuse nothing, so the unchanged order comes from the double
  // selection itself.
  FArbre->DoBoutonFlecheClick(1);
  EXPECT_EQ(FArbre->GetNumerosFils(0), (QList<Cardinal>{Racine, Gamma}));
}

TEST_F(TEssaiTreeview, CochesEtCompteurs) {
  // Gets five children with a check box and one without, so that the number of children (6) and of
  // checkable children (5) can be told apart.
  const Cardinal Liste = Ajouter(0, u"Liste"_s);
  QList<Cardinal> Coches;
  for (Integer I = 0; I < 5; ++I)
    Coches << Ajouter(Liste, u"C"_s + String::number(I), TypeNodeCheck::ncCheck);
  Ajouter(Liste, u"Sans coche"_s);
  QList<Cardinal> Signales;
  FArbre->OnNodeChecked = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, TypeCheckContext) {
    Signales << ANumero;
  };
  FArbre->BasculerCoche(Coches[0]);
  FArbre->SelectionnerNoeud(Coches[1]);
  // The space bar acts on the selected node and must raise the same event as the direct call
  // above.
  EnvoyerTouche(FArbre->GetListe(), Qt::Key_Space, Qt::NoModifier, u" "_s);
  EXPECT_EQ(Signales, (QList<Cardinal>{Coches[0], Coches[1]}));
  // A disabled node keeps its check.
  TypeTreeNode Inactif = FArbre->GetNoeud(Coches[2]);
  Inactif.Enabled = false;
  FArbre->ModifierNoeud(Coches[2], Inactif);
  FArbre->BasculerCoche(Coches[2]);
  EXPECT_FALSE(FArbre->GetNoeud(Coches[2]).Checked);

  TypeTreeNode Noeud = FArbre->GetNoeud(Liste);
  FArbre->SetShowChildCount(true);
  EXPECT_EQ(FArbre->TexteCompteur(Liste, Noeud), u"(6)"_s);
  EXPECT_EQ(FArbre->TexteCompteur(Coches[0], FArbre->GetNoeud(Coches[0])), String());
  FArbre->SetShowCheckCount(true);
  // Two nodes were checked, one by call and one by key. The total leaves out the child without a
  // check box, hence 5 and not 6.
  EXPECT_EQ(FArbre->TexteCompteur(Liste, Noeud), u"(2/5)"_s);
  Noeud.HasCustomChildCount = true;
  Noeud.CustomChildCount = 10;
  // The custom count replaces the total only; the checked count is still taken from the tree. The
  // node passed in is a local copy, so no ModifierNoeud is needed.
  EXPECT_EQ(FArbre->TexteCompteur(Liste, Noeud), u"(2/10)"_s);
}

TEST_F(TEssaiTreeview, LeCheminDuNoeudSelectionne) {
  TypeTreeNode Long = FArbre->GetNoeud(Alpha);
  // Only the first line of a caption enters the path, as the expected texts below show.
  Long.Caption = u"Alpha très long\nseconde ligne"_s;
  FArbre->ModifierNoeud(Alpha, Long);
  const Cardinal Feuille = Ajouter(A1, u"Une feuille au nom long"_s);
  FArbre->SetShowNodePath(true);
  EXPECT_EQ(FArbre->GetFixedRows(), 1);
  // Measures one unit per character, which makes the width limits independent of fonts.
  const auto Longueur = [](const String& ATexte) { return Integer(ATexte.size()); };
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(500, Longueur), String());
  FArbre->SelectionnerNoeud(Feuille);
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(500, Longueur),
            u" \\Racine\\Alpha très long\\A1\\Une feuille au nom long"_s);
  // The limit is not a hard one: the result has 48 characters for 20 allowed. Alpha's caption is
  // cut to nine characters plus dots, while the short captions and the selected leaf stay whole.
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(20, Longueur), u" \\Racine\\Alpha trè...\\A1\\Une feuille au nom long"_s);
  FArbre->SetShowNodePath(false);
  EXPECT_EQ(FArbre->GetFixedRows(), 0);
}

TEST_F(TEssaiTreeview, LesCaptionsSAlignentSurLeNoeudLePlusGarni) {
  const Integer Images[] = {0, 1, 3};
  // Holds node numbers, so that both spacing modes are measured on the same three nodes.
  QList<Integer> Debuts;
  for (const Integer Nombre : Images) {
    TypeTreeNode Noeud = TypeTreeNode::DefaultTreeNode(u"N"_s, nullptr);
    for (Integer I = 0; I < Nombre; ++I)
      Noeud.LeftImageIndex.Ajouter(I);
    const Cardinal Numero = FArbre->AjouterNoeud(0, Noeud);
    Debuts << Numero;
  }
  QList<Integer> Alignes, Variables;
  for (const Cardinal Numero : Debuts)
    Alignes << FArbre->DebutTexte(FArbre->GetNoeud(Numero));
  // With fixed spacing the three texts start at one position, whatever their number of images.
  EXPECT_EQ(Alignes.count(Alignes.first()), 3);
  FArbre->SetVariableIconSpacing(true);
  for (const Cardinal Numero : Debuts)
    Variables << FArbre->DebutTexte(FArbre->GetNoeud(Numero));
  EXPECT_LT(Variables[0], Variables[1]);
  // The node with three images is the fullest and sets the common position, so variable spacing
  // leaves it where it was.
  EXPECT_EQ(Variables[2], Alignes[2]);
}

// The hinted grid row becomes its node; the text starts as the caption.
TEST_F(TEssaiTreeview, LesBullesParNoeud) {
  FArbre->SetShowNodePath(true);
  FArbre->SetOnNodeAccederHint([this](TObject*, Cardinal ANumero, const TypeTreeNode&, String& AText) {
    AText += ANumero == Beta ? u" !"_s : String();
  });
  FArbre->SetOnNodeForcerHint(
      [this](TObject*, Cardinal ANumero, const TypeTreeNode&, bool& AAccept) { AAccept = ANumero == Alpha; });
  Integer Largeur = 0;
  // Row 3 under the title row: Beta.
  EXPECT_EQ(FArbre->SurAccederHint(FArbre, 0, 3, String(), Largeur), u"Beta !"_s);
  EXPECT_EQ(FArbre->SurAccederHint(FArbre, 0, 1, String(), Largeur), u"Racine"_s);
  // Row 0 is the title row, so row 2 is Alpha, the one node the handler accepts.
  EXPECT_TRUE(FArbre->SurForcerHint(FArbre, 2, String()));
  EXPECT_FALSE(FArbre->SurForcerHint(FArbre, 3, String()));
  // The last node, Gamma, is on row 4. A row past the end gives an empty text.
  EXPECT_EQ(FArbre->SurAccederHint(FArbre, 0, 9, String(), Largeur), String());
}

TEST_F(TEssaiTreeview, UneSuppressionRefuseeGardeLesNoeuds) {
  QList<Cardinal> Annonces;
  FArbre->OnNodeDeleting = [&](TObject*, std::span<const Cardinal> ANumeros, bool& AAccept) {
    // Copies the numbers out, since a span owns nothing and may not be valid after the call.
    Annonces = QList<Cardinal>(ANumeros.begin(), ANumeros.end());
    AAccept = false;
  };
  const Cardinal Supprimes[] = {Alpha};
  FArbre->SupprimerNoeuds(Supprimes);
  // Only Alpha was asked for, but the handler hears of the whole branch, parent first, before
  // anything is removed.
  EXPECT_EQ(Annonces, (QList<Cardinal>{Alpha, A1, A2}));
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 6);
  FArbre->OnNodeDeleting = nullptr;
  FArbre->SupprimerNoeuds(Supprimes);
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 3);
  // Racine, Beta and Gamma remain, and Racine is still deployed, so nodes and rows agree.
  EXPECT_EQ(LignesDonnees(), 3);
  FArbre->Vider();
  EXPECT_EQ(LignesDonnees(), 0);
}

}  // namespace
