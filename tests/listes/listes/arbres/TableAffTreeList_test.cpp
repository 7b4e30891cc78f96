/*
 * Exercises the display order and state of a node tree through its public calls: adding,
 * deploying, deleting, checking, moving and batching. Nodes are known by number, 0 standing for
 * the root, and each test starts from an empty tree that the fixture owns. The helpers turn
 * numbers back into captions, so an expected order reads as a list of names: Lignes gives the
 * displayed rows, Ordre the whole tree, folded parts included. Handlers set on the tree record
 * what they get or refuse the operation.
 */
#include "listes/listes/arbres/TableAffTreeList.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

class ArbresAffichage : public ::testing::Test {
protected:
  // Returns the new node's number, which then serves as APere for its children; 0 adds at the top
  // level. With the default position, siblings here come out in the order of the calls.
  Cardinal Ajouter(Cardinal APere, const String& ACaption, Integer APosition = 3) {
    return Arbre->AjouterNoeud(APere, APosition, TypeTreeNode::DefaultTreeNode(ACaption, nullptr));
  }
  TypeTreeNode Noeud(Cardinal ANumero) {
    TypeTreeNode LNoeud;
    Arbre->LireNoeud(ANumero, LNoeud);
    return LNoeud;
  }
  // The captions of the rows, in display order.
  QStringList Lignes() {
    QStringList Captions;
    for (Integer Rang = 1; Rang <= Arbre->GetNombreLignesTriees(); ++Rang)
      Captions.append(Noeud(Arbre->GetNumeroAuRang(Rang)).Caption);
    return Captions;
  }
  QStringList Ordre() {
    QStringList Captions;
    // Positions count from 1 and come from the tree's index, not from the display ranks, so a
    // child of a folded parent is in the list.
    for (Integer Rang = 1; Rang <= Arbre->GetNombreNoeuds(); ++Rang)
      Captions.append(Noeud(Arbre->GetIndexArbre()->NumeroEnPosition(Rang)).Caption);
    return Captions;
  }

  TPossede<TTableAffTreeList> Arbre{Creer<TTableAffTreeList>()};
};

TEST_F(ArbresAffichage, OrdreNiveauxEtRangs) {
  // The root exists even in an empty tree and has depth 1. Depth is thus the level plus one:
  // enfant, at level 2, has depth 3.
  EXPECT_EQ(Arbre->GetPremierFils(0), 0u);
  EXPECT_EQ(Arbre->GetNombreFils(0), 0);
  EXPECT_EQ(Arbre->GetProfondeur(0), 1);
  const Cardinal Premier = Ajouter(0, u"premier"_s);
  const Cardinal Second = Ajouter(0, u"second"_s);
  const Cardinal Troisieme = Ajouter(0, u"troisième"_s);
  const Cardinal Enfant = Ajouter(Second, u"enfant"_s, 2);
  // ChampTri numbers the nodes from 1, a parent before its children: enfant, created last, takes 3
  // under second and pushes troisième to 4, although it has no row yet.
  EXPECT_EQ(Noeud(Premier).ChampTri, 1);
  EXPECT_EQ(Noeud(Second).ChampTri, 2);
  EXPECT_EQ(Noeud(Enfant).ChampTri, 3);
  EXPECT_EQ(Noeud(Troisieme).ChampTri, 4);
  EXPECT_EQ(Noeud(Enfant).Level, 2);
  EXPECT_EQ(Arbre->GetProfondeur(Enfant), 3);
  EXPECT_EQ(Arbre->GetNiveauMax(), 2);
  EXPECT_EQ(Lignes(), (QStringList{u"premier"_s, u"second"_s, u"troisième"_s}));
  EXPECT_EQ(Arbre->GetRangDuNumero(Enfant), 0);
  Arbre->Deployer(Second, false);
  EXPECT_EQ(Lignes(), (QStringList{u"premier"_s, u"second"_s, u"enfant"_s, u"troisième"_s}));
  EXPECT_EQ(Arbre->GetDernierNoeud(), Troisieme);
  EXPECT_EQ(Arbre->GetPremierNoeud(), Premier);
  EXPECT_EQ(Arbre->GetFrereSuivant(Premier), Second);
  EXPECT_EQ(Arbre->GetFrerePrecedent(Premier), 0u);
  EXPECT_EQ(Arbre->GetIndexDansPere(Troisieme), 2);
  // Indexes within the parent start at 0, hence -1 for an unknown number, where the calls that
  // return a node number answer 0.
  EXPECT_EQ(Arbre->GetIndexDansPere(99), -1);
  const Cardinal Frere = Arbre->AjouterNoeudFrere(Premier, 1, TypeTreeNode::DefaultTreeNode(u"frère"_s, nullptr));
  EXPECT_EQ(Arbre->GetIndexDansPere(Frere), 1);
  EXPECT_EQ(Arbre->AjouterNoeudFrere(99, 1, TypeTreeNode()), 0u);
  EXPECT_EQ(Arbre->AjouterNoeud(99, 3, TypeTreeNode()), 0u);
  EXPECT_EQ(Arbre->GetDerniersNoeuds().GetCopieTableau(), QList<Cardinal>{});
}

TEST_F(ArbresAffichage, DeploiementAvecEtSansGestionnaire) {
  const Cardinal Seul = Ajouter(0, u"seul"_s);
  EXPECT_FALSE(Arbre->DeployerLigne(Seul, true));
  TypeTreeNode Paresseux = TypeTreeNode::DefaultTreeNode(u"paresseux"_s, nullptr);
  Paresseux.HasChildren = true;
  const Cardinal Numero = Arbre->AjouterNoeud(0, 3, Paresseux);
  // HasChildren is set but nothing was added below, so the list holds a single 0 in place of a
  // child number.
  EXPECT_EQ(Arbre->GetListeFils(Numero, true, false), QList<Cardinal>{0});
  bool Charger = false;
  // The handler may add the children during the call. DeployerLigne succeeds only if the node has
  // some once the handler is done: false while Charger is off, true once chargé is there.
  Arbre->OnAutoriserDeploiement = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, bool&) {
    if (Charger) Ajouter(ANumero, u"chargé"_s);
  };
  EXPECT_FALSE(Arbre->DeployerLigne(Numero, true));
  Charger = true;
  EXPECT_TRUE(Arbre->DeployerLigne(Numero, true));
  EXPECT_EQ(Lignes(), (QStringList{u"seul"_s, u"paresseux"_s, u"chargé"_s}));
  Arbre->OnAutoriserRepli = [](TObject*, Cardinal, const TypeTreeNode&, bool& AAccepter) { AAccepter = false; };
  EXPECT_FALSE(Arbre->DeployerLigne(Numero, false));
  // The node seul has no children, so it does not count as folded.
  EXPECT_TRUE(Arbre->ToutEstDeploye());
}

TEST_F(ArbresAffichage, SuppressionDUnSousArbre) {
  const Cardinal A = Ajouter(0, u"a"_s);
  const Cardinal B = Ajouter(A, u"b"_s);
  Ajouter(B, u"c"_s);
  const Cardinal D = Ajouter(0, u"d"_s);
  const Cardinal E = Ajouter(D, u"e"_s);
  Arbre->Deployer(A, true);
  Arbre->Deployer(D, false);
  TypeTreeNode Html = TypeTreeNode::DefaultHtmlTreeNode(u"<b>x</b>"_s, nullptr);
  Arbre->AjouterNoeud(B, 3, Html);
  QList<Cardinal> Annonces;
  Arbre->OnSuppressionNoeuds = [&](TObject*, std::span<const Cardinal> ANumeros, bool&) {
    Annonces = QList<Cardinal>(ANumeros.begin(), ANumeros.end());
  };
  Arbre->SupprimerNoeuds(std::vector<Cardinal>{B});
  // Only B was asked for, but its children, c and the HTML node, go with it: three numbers
  // announced, and a, d and e remain.
  EXPECT_EQ(Annonces.size(), 3);
  EXPECT_EQ(Arbre->GetNombreNoeuds(), 3);
  EXPECT_FALSE(Noeud(A).EstDeploye) << "son seul enfant parti, le parent se replie";
  Arbre->OnReplierSansFils = [](TObject*, Cardinal, const TypeTreeNode&, bool& AAccepter) { AAccepter = false; };
  // 99 is no node and is passed over. The refusal in OnReplierSansFils leaves D deployed though it
  // has lost its only child.
  Arbre->SupprimerNoeuds(std::vector<Cardinal>{E, 99});
  EXPECT_TRUE(Noeud(D).EstDeploye);
  EXPECT_EQ(Lignes(), (QStringList{u"a"_s, u"d"_s}));
  Arbre->OnSuppressionNoeuds = [](TObject*, std::span<const Cardinal>, bool& AAccepter) { AAccepter = false; };
  Arbre->SupprimerNoeuds(std::vector<Cardinal>{A});
  EXPECT_EQ(Arbre->GetNombreNoeuds(), 2);
}

TEST_F(ArbresAffichage, BoutonsRadioFreres) {
  Cardinal Radios[3];
  for (Integer I = 0; I < 3; ++I) {
    TypeTreeNode Radio = TypeTreeNode::DefaultTreeNode(String::number(I), nullptr);
    Radio.SetCheckOpts(I == 0, TypeNodeCheck::ncRadio, {}, -1);
    Radios[I] = Arbre->AjouterNoeud(0, 3, Radio);
  }
  // Radios under the same parent exclude each other: checking the third clears the first, which
  // was created checked.
  Arbre->ModifierCoche(Radios[2], true, TypeCheckContext::ccUserAction);
  EXPECT_FALSE(Noeud(Radios[0]).Checked);
  EXPECT_TRUE(Noeud(Radios[2]).Checked);
  Arbre->ModifierCoche(Radios[2], false, TypeCheckContext::ccUserAction);
  EXPECT_TRUE(Noeud(Radios[2]).Checked) << "le seul coché se recoche";
  EXPECT_FALSE(Noeud(Radios[1]).Checked);
}

TEST_F(ArbresAffichage, CasesLieesEtCascade) {
  TypeTreeNode Parent = TypeTreeNode::DefaultTreeNode(u"parent"_s, nullptr);
  Parent.SetCheckOpts(false, TypeNodeCheck::ncCheck,
                      {TypeChildCheckCtrl::ccCheckedLink, TypeChildCheckCtrl::ccDisableCascade}, -1);
  const Cardinal P = Arbre->AjouterNoeud(0, 3, Parent);
  TypeTreeNode Case = TypeTreeNode::DefaultTreeNode(u"case"_s, nullptr);
  Case.SetCheckOpts(false, TypeNodeCheck::ncCheck, {}, -1);
  const Cardinal F1 = Arbre->AjouterNoeud(P, 3, Case);
  const Cardinal F2 = Arbre->AjouterNoeud(P, 3, Case);
  EXPECT_FALSE(Noeud(F1).Enabled) << "sous un parent décoché en cascade";
  Arbre->ModifierCoche(P, true, TypeCheckContext::ccUserAction);
  EXPECT_TRUE(Noeud(F1).Checked && Noeud(F2).Checked && Noeud(F1).Enabled);
  // F2 is still checked, so P stays checked; once F2 goes too, P is unchecked and the cascade
  // disables the children again.
  Arbre->ModifierCoche(F1, false, TypeCheckContext::ccUserAction);
  EXPECT_TRUE(Noeud(P).Checked);
  Arbre->ModifierCoche(F2, false, TypeCheckContext::ccUserAction);
  EXPECT_FALSE(Noeud(P).Checked) << "plus aucun enfant coché";
  EXPECT_FALSE(Noeud(F2).Enabled);
}

TEST_F(ArbresAffichage, Deplacements) {
  const Cardinal A = Ajouter(0, u"a"_s);
  const Cardinal B = Ajouter(0, u"b"_s);
  const Cardinal C = Ajouter(0, u"c"_s);
  const Cardinal F = Ajouter(A, u"f"_s);
  EXPECT_TRUE(Arbre->DeplacerNoeud(A, C, TypeDropKind::dkUp));
  EXPECT_EQ(Ordre(), (QStringList{u"b"_s, u"c"_s, u"a"_s, u"f"_s})) << "vers le bas, le nœud finit après la cible";
  EXPECT_FALSE(Arbre->DeplacerNoeud(A, F, TypeDropKind::dkInside)) << "dans son propre sous-arbre";
  EXPECT_FALSE(Arbre->DeplacerNoeud(A, A, TypeDropKind::dkInside));
  EXPECT_FALSE(Arbre->DeplacerNoeud(A, F, TypeDropKind::dkBottom));
  EXPECT_FALSE(Arbre->DeplacerNoeud(99, A, TypeDropKind::dkUp));
  EXPECT_EQ(Ordre(), (QStringList{u"b"_s, u"c"_s, u"a"_s, u"f"_s}));
  EXPECT_TRUE(Arbre->DeplacerNoeud(B, A, TypeDropKind::dkInside));
  EXPECT_EQ(Noeud(B).Level, 2);
  EXPECT_TRUE(Noeud(A).EstDeploye);
  EXPECT_EQ(Lignes(), (QStringList{u"c"_s, u"a"_s, u"f"_s, u"b"_s}));
  EXPECT_TRUE(Arbre->DeplacerNoeud(F, C, TypeDropKind::dkBottom));
  EXPECT_EQ(Ordre(), (QStringList{u"c"_s, u"f"_s, u"a"_s, u"b"_s}));
  EXPECT_EQ(Noeud(F).Level, 1);
  EXPECT_TRUE(Arbre->DeplacerParmiFreres(F, -1));
  EXPECT_FALSE(Arbre->DeplacerParmiFreres(F, -1));
  // A step of 2 is refused although both c and a follow f.
  EXPECT_FALSE(Arbre->DeplacerParmiFreres(F, 2));
  // Both start at the opposite of the expected value, so the call has to write each of them.
  bool Bas = false, Haut = true;
  Arbre->GetEtatFleches(F, Bas, Haut);
  EXPECT_TRUE(Bas);
  EXPECT_FALSE(Haut);
  Arbre->Vider();
  EXPECT_EQ(Arbre->GetNombreFils(0), 0);
}

TEST_F(ArbresAffichage, BlocDeMiseAJour) {
  Integer Modifications = 0;
  Arbre->OnModification = [&] { ++Modifications; };
  // Blocks do not nest: the second opening returns false and the first FinMiseAJour already
  // closes. Until then ChampTri stays 0 and OnModification is silent; closing numbers the nodes
  // and notifies once for the two additions.
  EXPECT_TRUE(Arbre->DebutMiseAJour());
  EXPECT_FALSE(Arbre->DebutMiseAJour());
  const Cardinal A = Ajouter(0, u"a"_s);
  const Cardinal B = Ajouter(0, u"b"_s);
  EXPECT_EQ(Noeud(A).ChampTri, 0);
  EXPECT_EQ(Modifications, 0);
  EXPECT_TRUE(Arbre->FinMiseAJour());
  EXPECT_FALSE(Arbre->FinMiseAJour());
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(Noeud(B).ChampTri, 2);
  TypeTreeNode Trie = Noeud(A);
  // The node a gets an index above that of b, which keeps its default, so sorting the root's
  // children puts b first.
  Trie.CustomSortIndex = 5;
  Arbre->EcrireNoeud(A, Trie);
  Arbre->CustomSortNode(0, true);
  EXPECT_EQ(Lignes(), (QStringList{u"b"_s, u"a"_s}));
  TypeInfoCumul Cumul;
  EXPECT_TRUE(Arbre->GetInfosCumul(A, Cumul));
  EXPECT_EQ(Cumul.FLevelMax, 2);
  EXPECT_FALSE(Cumul.AvecCouleurs);
  EXPECT_FALSE(Arbre->GetInfosCumul(99, Cumul));
}

}  // namespace
