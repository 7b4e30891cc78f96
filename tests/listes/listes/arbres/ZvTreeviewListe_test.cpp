/*
 * Drives a tree control as a user and an application would, and checks what comes back: node
 * state, handler calls or painted pixels. The control shows its nodes as rows of an inner
 * TNorvikListe, so the tests go from a node number to a grid row, from the row to a point, and
 * send mouse or key events there. One fixture builds a small tree on a shown form. Caption entry
 * has its own, because the call that opens an entry comes back only when the entry ends; a timer
 * plays the typing meanwhile. The painting tests grab the grid and look at its pixels.
 */
#include "listes/listes/arbres/ZvTreeviewListe.h"

#include "graphisme/fondation/I_Saisies.h"
#include "graphisme/fondation/ZvSkinData.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "vcl/controles/StdCtrls.h"

#include "support/BoucleApplicationEssai.h"
#include "support/FicheEssai.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"
#include "support/ThemeSombreEssai.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

// A tree: Racine (Alpha (A1, A2), Beta), Gamma; Racine deployed.
class TEssaiTreeview : public TEssaiSurFiche {
protected:
  // The form is shown and its events handled before the nodes go in, so the grid is already laid
  // out. Only Racine is deployed: A1 and A2 have no row until a test deploys Alpha or selects one
  // of them.
  void SetUp() override {
    TEssaiSurFiche::SetUp();
    FArbre = Creer<TZvTreeviewListe>();
    FArbre->SetBounds(0, 0, 300, 200);
    FFiche->Show();
    QApplication::processEvents();
    Racine = Ajouter(0, u"Racine"_s);
    Alpha = Ajouter(Racine, u"Alpha"_s);
    A1 = Ajouter(Alpha, u"A1"_s);
    A2 = Ajouter(Alpha, u"A2"_s);
    Beta = Ajouter(Racine, u"Beta"_s);
    Gamma = Ajouter(0, u"Gamma"_s);
    FArbre->DeployerNoeud(Racine, false);
  }
  // A list destroyed while it shows is painted half destroyed: the form is hidden first.
  void TearDown() override { FFiche->Hide(); }
  Cardinal Ajouter(Cardinal APere, const String& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone) {
    TypeTreeNode Noeud = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    Noeud.CheckType = ACoche;
    return FArbre->AjouterNoeud(APere, Noeud);
  }
  // Fixed rows, such as the title row of ShowNodePath, hold no node. Ligne below allows for them
  // too: LigneDuNoeud counts from 1 without them, the grid from 0 with them, so Racine gives 1 and
  // lies in grid row 0, or in row 1 under the title.
  Integer LignesDonnees() const { return FArbre->GetRowCount() - FArbre->GetFixedRows(); }
  // The grid row of a shown node.
  Integer Ligne(Cardinal ANumero) const { return FArbre->LigneDuNoeud(ANumero) + FArbre->GetFixedRows() - 1; }
  // A point of a node's row, AX pixels after where its check square starts.
  QPoint PointApresIndentation(Cardinal ANumero, Integer AX) const {
    TNorvikListe* const Grille = FArbre->GetListe();
    // The row's TypeInfoCumul gives its indentation, so AX means the same at every level: 4 falls
    // on the check square, 30 past it. The point holds for the current layout only and has to be
    // asked again once rows have come or gone.
    TypeInfoCumul Cumul;
    Grille->GetInfoCumulLigne(Ligne(ANumero), Cumul);
    const TRect Rect = Grille->Geometrie().CellRect(0, Ligne(ANumero), false);
    return QPoint(Grille->DessinCellule().GetIndentationCumul(Cumul) + AX, (Rect.Top + Rect.Bottom) / 2);
  }

  TZvTreeviewListe* FArbre = nullptr;
  Cardinal Racine = 0, Alpha = 0, A1 = 0, A2 = 0, Beta = 0, Gamma = 0;
};

TEST_F(TEssaiTreeview, LaStructureSeLitDansLArbre) {
  // Racine, Alpha, Beta, Gamma shown.
  EXPECT_EQ(LignesDonnees(), 4);
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 6);
  EXPECT_EQ(FArbre->GetNumerosFils(Alpha), (QList<Cardinal>{A1, A2}));
  EXPECT_EQ(FArbre->GetNumeroPere(A2), Alpha);
  EXPECT_EQ(FArbre->GetNumeroPere(999), 0u);
  EXPECT_EQ(FArbre->GetFrereSuivant(Alpha), Beta);
  EXPECT_EQ(FArbre->GetFrerePrecedent(Alpha), 0u);
  EXPECT_TRUE(FArbre->EstDescendantDe(A1, Racine));
  EXPECT_FALSE(FArbre->EstDescendantDe(Racine, Racine));
  // Levels start at 1 and folded nodes count: A1 is at level 3 without being shown.
  EXPECT_EQ(FArbre->GetNiveauMax(), 3);
  EXPECT_EQ(FArbre->AjouterNoeud(999, TypeTreeNode::DefaultTreeNode(u"X"_s, nullptr)), 0u);
  // An unknown number is answered in three ways: 0 where a node number is returned, an exception
  // from GetNoeud, false from TrouverNoeud.
  EXPECT_LEVE(FArbre->GetNoeud(999), EExceptionArticleInexistant, u"Article inexistant"_s);
  TypeTreeNode Noeud;
  EXPECT_FALSE(FArbre->TrouverNoeud(999, Noeud));

  // The search goes by the Data pointer, so any object at hand will do. Null is searched for like
  // any other value and finds the first node without data, Racine.
  TObject* const Donnee = FFiche.Get();
  TypeTreeNode AvecDonnee = FArbre->GetNoeud(Beta);
  AvecDonnee.Data = Donnee;
  FArbre->ModifierNoeud(Beta, AvecDonnee);
  EXPECT_EQ(FArbre->TrouverNoeudParData(Donnee), Beta);
  EXPECT_EQ(FArbre->TrouverNoeudParData(nullptr), Racine);
}

TEST_F(TEssaiTreeview, AfficherUnNoeudDeploieSesAncetres) {
  TypeTreeNode Change;
  Cardinal NumeroChange = 0;
  FArbre->OnNodeChange = [&](TObject*, Cardinal ANumero, const TypeTreeNode& ANode) {
    NumeroChange = ANumero;
    Change = ANode;
  };
  // A2 lies under the folded Alpha, so selecting it deploys Alpha and adds the rows of A1 and A2:
  // 4 become 6.
  FArbre->SelectionnerNoeud(A2);
  EXPECT_EQ(LignesDonnees(), 6);
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), A2);
  EXPECT_EQ(NumeroChange, A2);
  EXPECT_EQ(Change.Caption, u"A2"_s);
  // An update block keeps the selection on its node while rows come and go before it.
  FArbre->BeginUpdate();
  const Cardinal Nouveau = FArbre->AjouterNoeud(Racine, TypeTreeNode::DefaultTreeNode(u"Zeta"_s, nullptr));
  // The grid's own selection is emptied inside the block, so only what the tree keeps by node can
  // bring A2 back in EndUpdate.
  FArbre->GetListe()->ViderLignesSelectionnees();
  FArbre->EndUpdate();
  EXPECT_NE(Nouveau, 0u);
  EXPECT_EQ(FArbre->GetNoeudsSelectionnes(), QList<Cardinal>{A2});
}

TEST_F(TEssaiTreeview, LesFlechesDeplacentUnNoeudParmiSesFreres) {
  bool Bas = false, Haut = false;
  FArbre->SelectionnerNoeud(Alpha);
  FArbre->DoUpdateEtatBoutonsFleches(Bas, Haut);
  EXPECT_TRUE(Bas);
  EXPECT_FALSE(Haut);
  TypeNodeInfo Origine, Destination;
  FArbre->OnNodeUpDown = [&](TObject*, const TypeNodeInfo& AOrigine, const TypeNodeInfo& ADestination, bool&) {
    Origine = AOrigine;
    Destination = ADestination;
  };
  // 1 moves down and -1 up. Destination names the sibling whose place is taken: Beta, at index 1
  // counted from 0.
  FArbre->DoBoutonFlecheClick(1);
  EXPECT_EQ(Origine.Numero, Alpha);
  EXPECT_EQ(Destination.Numero, Beta);
  EXPECT_EQ(Destination.Index, 1);
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Beta, Alpha}));
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), Alpha);

  // A refusal moves nothing; two rows selected switch both arrows off.
  FArbre->OnNodeUpDown = [](TObject*, const TypeNodeInfo&, const TypeNodeInfo&, bool& AAccept) { AAccept = false; };
  // Alpha is second by now, so a move up would be possible; the handler alone stops it.
  FArbre->DoBoutonFlecheClick(-1);
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Beta, Alpha}));
  FArbre->SetActiverMultiSelection(true);
  const Cardinal Deux[] = {Beta, Gamma};
  FArbre->SelectionnerNoeuds(Deux);
  FArbre->DoUpdateEtatBoutonsFleches(Bas, Haut);
  EXPECT_FALSE(Bas);
  EXPECT_FALSE(Haut);
  // With no handler left to refuse, it is the double selection that keeps the nodes in place.
  FArbre->OnNodeUpDown = nullptr;
  FArbre->DoBoutonFlecheClick(1);
  EXPECT_EQ(FArbre->GetNumerosFils(0), (QList<Cardinal>{Racine, Gamma}));
}

TEST_F(TEssaiTreeview, CochesEtCompteurs) {
  const Cardinal Liste = Ajouter(0, u"Liste"_s);
  QList<Cardinal> Coches;
  for (Integer I = 0; I < 5; ++I)
    Coches << Ajouter(Liste, u"C"_s + String::number(I), TypeNodeCheck::ncCheck);
  // A child without a check square counts among the children, 6 in all, but not among the checks,
  // 5.
  Ajouter(Liste, u"Sans coche"_s);
  QList<Cardinal> Signales;
  FArbre->OnNodeChecked = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, TypeCheckContext) {
    Signales << ANumero;
  };
  // Both ways of checking are signalled: the direct call and the Space key, which acts on the
  // selected node.
  FArbre->BasculerCoche(Coches[0]);
  FArbre->SelectionnerNoeud(Coches[1]);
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
  EXPECT_EQ(FArbre->TexteCompteur(Liste, Noeud), u"(2/5)"_s);
  // The custom total replaces only the second number. Noeud is a local copy that is not written
  // back: TexteCompteur takes this total from the node it is given.
  Noeud.HasCustomChildCount = true;
  Noeud.CustomChildCount = 10;
  EXPECT_EQ(FArbre->TexteCompteur(Liste, Noeud), u"(2/10)"_s);
}

TEST_F(TEssaiTreeview, LeCheminDuNoeudSelectionne) {
  TypeTreeNode Long = FArbre->GetNoeud(Alpha);
  // The path takes only the first line of a caption; the second must not show up in it.
  Long.Caption = u"Alpha très long\nseconde ligne"_s;
  FArbre->ModifierNoeud(Alpha, Long);
  const Cardinal Feuille = Ajouter(A1, u"Une feuille au nom long"_s);
  FArbre->SetShowNodePath(true);
  EXPECT_EQ(FArbre->GetFixedRows(), 1);
  // One unit per character, so the widths do not depend on a font. At 20 the full path of 51
  // characters is too long and Alpha's name is cut from 15 characters to 12, dots included. The
  // result still has 48, since Racine, A1 and the selected node keep their whole names.
  const auto Longueur = [](const String& ATexte) { return Integer(ATexte.size()); };
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(500, Longueur), String());
  FArbre->SelectionnerNoeud(Feuille);
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(500, Longueur),
            u" \\Racine\\Alpha très long\\A1\\Une feuille au nom long"_s);
  EXPECT_EQ(FArbre->CheminNoeudSelectionne(20, Longueur), u" \\Racine\\Alpha trè...\\A1\\Une feuille au nom long"_s);
  FArbre->SetShowNodePath(false);
  EXPECT_EQ(FArbre->GetFixedRows(), 0);
}

TEST_F(TEssaiTreeview, LesCaptionsSAlignentSurLeNoeudLePlusGarni) {
  const Integer Images[] = {0, 1, 3};
  QList<Integer> Debuts;
  for (const Integer Nombre : Images) {
    TypeTreeNode Noeud = TypeTreeNode::DefaultTreeNode(u"N"_s, nullptr);
    for (Integer I = 0; I < Nombre; ++I)
      Noeud.LeftImageIndex.Ajouter(I);
    const Cardinal Numero = FArbre->AjouterNoeud(0, Noeud);
    Debuts << Numero;
  }
  // Debuts holds node numbers. The text positions are asked only once the three nodes exist,
  // because the one with the most icons sets the common start.
  QList<Integer> Alignes, Variables;
  for (const Cardinal Numero : Debuts)
    Alignes << FArbre->DebutTexte(FArbre->GetNoeud(Numero));
  EXPECT_EQ(Alignes.count(Alignes.first()), 3);
  FArbre->SetVariableIconSpacing(true);
  for (const Cardinal Numero : Debuts)
    Variables << FArbre->DebutTexte(FArbre->GetNoeud(Numero));
  EXPECT_LT(Variables[0], Variables[1]);
  // With variable spacing a node makes room for its own icons only: no icon starts before one
  // icon, while the node with three, which had set the common start, does not move.
  EXPECT_EQ(Variables[2], Alignes[2]);
}

// The hinted grid row becomes its node; the text starts as the caption.
TEST_F(TEssaiTreeview, LesBullesParNoeud) {
  // The title row takes grid row 0, so the nodes follow as Racine 1, Alpha 2, Beta 3 and Gamma 4.
  // Row 9 lies past the end and gives an empty hint.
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
  EXPECT_TRUE(FArbre->SurForcerHint(FArbre, 2, String()));
  EXPECT_FALSE(FArbre->SurForcerHint(FArbre, 3, String()));
  EXPECT_EQ(FArbre->SurAccederHint(FArbre, 0, 9, String(), Largeur), String());
}

TEST_F(TEssaiTreeview, UneSuppressionRefuseeGardeLesNoeuds) {
  QList<Cardinal> Annonces;
  FArbre->OnNodeDeleting = [&](TObject*, std::span<const Cardinal> ANumeros, bool& AAccept) {
    Annonces = QList<Cardinal>(ANumeros.begin(), ANumeros.end());
    AAccept = false;
  };
  // Only Alpha is named, but its children are announced with it. Once the handler is gone the same
  // call removes these three out of six, which leaves a row each for Racine, Beta and Gamma.
  const Cardinal Supprimes[] = {Alpha};
  FArbre->SupprimerNoeuds(Supprimes);
  EXPECT_EQ(Annonces, (QList<Cardinal>{Alpha, A1, A2}));
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 6);
  FArbre->OnNodeDeleting = nullptr;
  FArbre->SupprimerNoeuds(Supprimes);
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 3);
  EXPECT_EQ(LignesDonnees(), 3);
  FArbre->Vider();
  EXPECT_EQ(LignesDonnees(), 0);
}

// The bin that ActiverSuppression shows is enabled by a click on a node and deletes it with its children; a
// handler of the bin replaces that.
TEST_F(TEssaiTreeview, LaPoubelleSupprimeLeNoeudSelectionne) {
  FArbre->SetActiverSuppression(true);
  QList<Cardinal> Annonces;
  FArbre->OnNodeDeleting = [&](TObject*, std::span<const Cardinal> ANumeros, bool&) {
    Annonces = QList<Cardinal>(ANumeros.begin(), ANumeros.end());
  };
  CliquerEn(FArbre->GetListe(), PointApresIndentation(Alpha, 30));
  Cliquer(*FArbre->GetBoutonInterne(TypeBoutonInterne::bPoubelle));
  EXPECT_EQ(Annonces, (QList<Cardinal>{Alpha, A1, A2}));
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 3);

  Annonces.clear();
  Integer Clics = 0;
  FArbre->OnBoutonPoubelleClick = [&](TObject*) { ++Clics; };
  // Beta has moved up since Alpha went, so its point is worked out only now.
  CliquerEn(FArbre->GetListe(), PointApresIndentation(Beta, 30));
  Cliquer(*FArbre->GetBoutonInterne(TypeBoutonInterne::bPoubelle));
  EXPECT_EQ(Clics, 1);
  EXPECT_TRUE(Annonces.isEmpty());
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 3);
}

// A release on the check square asks OnNodeChecking; a refusal, a disabled node or a release beside the square
// keeps the check.
TEST_F(TEssaiTreeview, UnClicSurLaCaseBasculeLaCoche) {
  const Cardinal Case = Ajouter(0, u"Case"_s, TypeNodeCheck::ncCheck);
  TNorvikListe* const Grille = FArbre->GetListe();
  bool Refuser = false;
  Integer Demandes = 0;
  FArbre->OnNodeChecking = [&](TObject*, Cardinal, const TypeTreeNode&, bool& AAccept) {
    ++Demandes;
    AAccept = !Refuser;
  };
  CliquerEn(Grille, PointApresIndentation(Case, 4));
  EXPECT_TRUE(FArbre->GetNoeud(Case).Checked);
  CliquerEn(Grille, PointApresIndentation(Case, FArbre->GetDefaultRowHeight() + 10));
  EXPECT_TRUE(FArbre->GetNoeud(Case).Checked);
  Refuser = true;
  CliquerEn(Grille, PointApresIndentation(Case, 4));
  EXPECT_TRUE(FArbre->GetNoeud(Case).Checked);
  // Three clicks but two questions: the release beside the square asks nothing. The disabled node
  // below does not add one either.
  EXPECT_EQ(Demandes, 2);
  Refuser = false;
  // Read again after the clicks, so that writing it back keeps Checked true; a copy from before
  // them would clear it.
  TypeTreeNode Inactif = FArbre->GetNoeud(Case);
  Inactif.Enabled = false;
  FArbre->ModifierNoeud(Case, Inactif);
  CliquerEn(Grille, PointApresIndentation(Case, 4));
  EXPECT_TRUE(FArbre->GetNoeud(Case).Checked);
  EXPECT_EQ(Demandes, 2);
}

// The look of a drop by the destination's ActionDrop and where the origin lies; refusals carry the hint.
TEST_F(TEssaiTreeview, LeDeposeSelonLeNoeudDeDestination) {
  using enum TDragControlNorvik::TDropLinePosition;
  using enum TypeActionDropElement;
  // Origin and destination are given as grid cells, so A1 needs a row.
  FArbre->DeployerNoeud(Alpha, false);
  const String Refus = ZvTreeviewListe_RS_ParentError.Chaine();
  struct Cas {
    const char* Nom;
    Cardinal* Origine;
    Cardinal* Destination;
    TypeActionDrop Actions;
    bool Accepte;
    TDragAction Action;
    TDragControlNorvik::TDropLinePosition Trait;
    bool AvecRefus;
  };
  // The rows run Racine, Alpha, A1, A2, Beta, Gamma. With adMovePos the line goes on the side away
  // from the origin: Beta comes from below, so it goes above Alpha; Alpha comes from above, so it
  // goes below Gamma. On its own row a node is refused without action or hint, while the other
  // refusals keep dlaChangerPosition and give the hint.
  const Cas LCas[] = {
      {"sur sa propre ligne", &A1, &A1, {adMovePos}, false, TDragAction::dlaAucun, dlpNone, false},
      {"sur un descendant", &Racine, &A1, {adMovePos}, false, TDragAction::dlaChangerPosition, dlpNone, true},
      {"dedans son parent", &A1, &Alpha, {adDropIn}, false, TDragAction::dlaChangerPosition, dlpNone, true},
      {"dedans un autre", &Gamma, &Alpha, {adDropIn}, true, TDragAction::dlaInsererDedans, dlpInside, false},
      {"aucune action", &Gamma, &Beta, {}, false, TDragAction::dlaChangerPosition, dlpNone, true},
      {"au-dessus, origine plus bas", &Beta, &Alpha, {adMovePos}, true, TDragAction::dlaChangerPosition, dlpTop, false},
      {"en dessous, origine plus haut",
       &Alpha,
       &Gamma,
       {adMovePos},
       true,
       TDragAction::dlaChangerPosition,
       dlpBottom,
       false},
  };
  for (const Cas& C : LCas) {
    TypeTreeNode Destination = FArbre->GetNoeud(*C.Destination);
    Destination.ActionDrop = C.Actions;
    FArbre->ModifierNoeud(*C.Destination, Destination);
    // A new drag for each case, so that no look or hint is left over from the one before.
    const TPossede<TDragControlNorvik> Drag(new TDragControlNorvik(FArbre->GetListe(), TDragAction::dlaAucun));
    Cardinal Signale = 0;
    FArbre->OnDragInfos = [&](TObject*, TDragControlNorvik*, TDragState, const TypeNodeInfo&,
                              const TypeNodeInfo& ADestination) { Signale = ADestination.Numero; };
    FArbre->DoDragInfos(Drag.Get(), TDragState::dsDragMove, {0, Ligne(*C.Origine)}, {0, Ligne(*C.Destination)});
    EXPECT_EQ(Drag->AcceptDrag(), C.Accepte) << C.Nom;
    EXPECT_EQ(Drag->LookDragAction(), C.Action) << C.Nom;
    if (C.Accepte) {
      EXPECT_EQ(Drag->OverlayLine, C.Trait) << C.Nom;
    }
    EXPECT_EQ(Drag->Hint, C.AvecRefus ? Refus : String()) << C.Nom;
    // OnDragInfos hears of refused destinations too, the node's own row included.
    EXPECT_EQ(Signale, *C.Destination) << C.Nom;
  }
}

// A node dragged with the mouse onto an earlier row goes before it, among its siblings, and is selected.
TEST_F(TEssaiTreeview, GlisserUnNoeudLeDeplace) {
  FArbre->SetActiverDragDrop(true);
  TNorvikListe* const Grille = FArbre->GetListe();
  TypeNodeInfo Origine;
  FArbre->OnDragCreate = [&](TControl*, const TypeNodeInfo& AOrigine, TDragControlNorvik* ADrag) {
    Origine = AOrigine;
    // The drag carries its origin node as an extension, which lets a handler know it whatever tree
    // it comes from. The test of Info below turns a missing extension into a failed expectation
    // instead of a null access.
    IRef<ITreeviewDragInfo> Info;
    EXPECT_TRUE(ADrag->DicoExtensions().TryGet(Info));
    EXPECT_EQ(Info ? Info->GetNoeudOrigine().Numero : 0u, Gamma);
    EXPECT_EQ(ADrag->Title, u"Gamma"_s);
    return true;
  };
  // Starts at a kind this drop should not give, so dkUp can only come from OnDropInfos.
  TypeDropKind Genre = TypeDropKind::dkInside;
  FArbre->OnDropInfos = [&](TObject*, TDragControlNorvik*, TDropTargetInfo, const TypeNodeInfo&, TypeNodeInfo&,
                            TypeDropKind& AGenre, bool&) { Genre = AGenre; };
  const QPoint Depart = PointApresIndentation(Gamma, 20);
  const QPoint Arrivee = PointApresIndentation(Alpha, 20);
  // The whole gesture is played, with the button held in both moves. Gamma lies below Alpha, so it
  // is dropped before it, and it passes from the top level to the children of Racine.
  EnvoyerSouris(Grille, QEvent::MouseButtonPress, Depart);
  EnvoyerSouris(Grille, QEvent::MouseMove, Depart + QPoint(0, -8), Qt::LeftButton);
  EnvoyerSouris(Grille, QEvent::MouseMove, Arrivee, Qt::LeftButton);
  EnvoyerSouris(Grille, QEvent::MouseButtonRelease, Arrivee);
  EXPECT_EQ(Origine.Numero, Gamma);
  EXPECT_EQ(Genre, TypeDropKind::dkUp);
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Gamma, Alpha, Beta}));
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), Gamma);
}

// A node of another tree dragged over this one: the owner alone decides (the origin is no node here, the
// drag carries it), a node that takes drops both ways is framed, and the drop only reaches OnDropInfos: the
// table moves nothing.
TEST_F(TEssaiTreeview, GlisserDepuisUnAutreArbre) {
  FArbre->SetActiverDragDrop(true);
  auto* const Autre = Creer<TZvTreeviewListe>();
  Autre->SetBounds(300, 0, 100, 200);
  Autre->SetActiverDragDrop(true);
  const Cardinal Delta = Autre->AjouterNoeud(0, TypeTreeNode::DefaultTreeNode(u"Delta"_s, nullptr));
  TypeTreeNode Noeud = FArbre->GetNoeud(Beta);
  Noeud.ActionDrop = {TypeActionDropElement::adDropIn, TypeActionDropElement::adMovePos};
  FArbre->ModifierNoeud(Beta, Noeud);
  QApplication::processEvents();
  QStringList Vus;
  FArbre->OnDragInfos = [&](TObject*, TDragControlNorvik* ADrag, TDragState, const TypeNodeInfo& AOrigine,
                            const TypeNodeInfo& ADestination) {
    IRef<ITreeviewDragInfo> Info;
    // Stays 0 when the drag has no such extension. AOrigine.Numero is 0 as well here, but because
    // Delta is no node of this tree.
    const Cardinal Porte = ADrag->DicoExtensions().TryGet(Info) ? Info->GetNoeudOrigine().Numero : 0;
    Vus.append(u"survol %1 %2 porté %3 cadre %4"_s.arg(AOrigine.Numero)
                   .arg(ADestination.Numero)
                   .arg(Porte == Delta)
                   .arg(!ADrag->OverlayRect.IsEmpty()));
    // The handler sets the look and the acceptance itself: Beta accepts the drop, no other node
    // does.
    ADrag->SetLookDragAction(TDragAction::dlaInsererDedans);
    ADrag->SetAcceptDrag(ADestination.Numero == Beta);
  };
  FArbre->OnDropInfos = [&](TObject*, TDragControlNorvik*, TDropTargetInfo ACible, const TypeNodeInfo& AOrigine,
                            TypeNodeInfo& ADestination, TypeDropKind& AGenre, bool&) {
    Vus.append(u"dépôt %1 %2 %3 %4"_s.arg(Integer(ACible))
                   .arg(AOrigine.Numero)
                   .arg(ADestination.Numero)
                   .arg(AGenre == TypeDropKind::dkInside));
  };
  TNorvikListe* const Source = Autre->GetListe();
  TNorvikListe* const Cible = FArbre->GetListe();
  // Ligne works on FArbre, so the row of Delta is worked out here by the same rule on the other
  // tree.
  const TRect Cellule = Source->Geometrie().CellRect(0, Autre->LigneDuNoeud(Delta) + Autre->GetFixedRows() - 1, false);
  const QPoint Depart((Cellule.Left + Cellule.Right) / 2, (Cellule.Top + Cellule.Bottom) / 2);
  // The events go to the grid where the button was pressed, right up to the release. A point over
  // this tree is therefore translated through screen coordinates into those of Source, where it
  // lies outside the grid.
  const auto Vers = [&](Cardinal ANumero) {
    return Source->mapFromGlobal(Cible->mapToGlobal(PointApresIndentation(ANumero, 20)));
  };
  EnvoyerSouris(Source, QEvent::MouseButtonPress, Depart);
  EnvoyerSouris(Source, QEvent::MouseMove, Depart + QPoint(0, 8), Qt::LeftButton);
  // Gamma comes first because it was not set to take drops both ways: its entry ends with cadre 0,
  // and the one for Beta with cadre 1.
  EnvoyerSouris(Source, QEvent::MouseMove, Vers(Gamma), Qt::LeftButton);
  EnvoyerSouris(Source, QEvent::MouseMove, Vers(Beta), Qt::LeftButton);
  EnvoyerSouris(Source, QEvent::MouseButtonRelease, Vers(Beta));
  ASSERT_GE(Vus.size(), 3);
  EXPECT_EQ(Vus.first(), u"survol 0 %1 porté 1 cadre 0"_s.arg(Gamma));
  EXPECT_TRUE(Vus.contains(u"survol 0 %1 porté 1 cadre 1"_s.arg(Beta)));
  EXPECT_EQ(Vus.last(), u"dépôt %1 0 %2 1"_s.arg(Integer(TDropTargetInfo::dtiReceiveDrop)).arg(Beta));
  EXPECT_EQ(FArbre->GetNumerosFils(Racine), (QList<Cardinal>{Alpha, Beta}));
  EXPECT_EQ(Autre->GetNumerosFils(0), QList<Cardinal>{Delta});
}

// The dotted lines in grey over the painted rows, only with ShowLines; rows with icons and HTML captions paint,
// and so does an empty tree.
TEST_F(TEssaiTreeview, LesLignesEtLesIcones) {
  FArbre->DeployerNoeud(Alpha, false);
  TNorvikListe* const Grille = FArbre->GetListe();
  // Each reading paints the grid again first, so it shows the current ShowLines. The pixel comes
  // from the grid's own Image, not from what grab returns.
  const auto Pixel = [Grille](Integer AX, Integer AY) {
    Grille->grab();
    return Grille->Image().pixelColor(AX, AY);
  };
  const QColor Gris(128, 128, 128);
  const TRect RectA1 = Grille->Geometrie().CellRect(0, Ligne(A1), false);
  const Integer Milieu = (RectA1.Top + RectA1.Bottom) / 2;
  // The line is dotted, so this x, on the level of A1, has to fall on a dot at the middle of the
  // row.
  const Integer X = FArbre->XNiveau(3) + 2;
  EXPECT_EQ(Pixel(X, Milieu), Gris);
  FArbre->SetShowLines(false);
  EXPECT_NE(Pixel(X, Milieu), Gris);

  auto Icone = std::make_unique<TBitmap>(6, 6);
  QImage Rouge(6, 6, QImage::Format_ARGB32);
  Rouge.fill(Qt::red);
  Icone->Assign(Rouge);
  // The list takes over the bitmap, and its place there, 0, is the index that the node refers to.
  FArbre->ListeIcones.push_back(std::move(Icone));
  TypeTreeNode AvecIcone = TypeTreeNode::DefaultTreeNode(u"Icône"_s, nullptr);
  AvecIcone.LeftImageIndex.Ajouter(0);
  const Cardinal Numero = FArbre->AjouterNoeud(0, AvecIcone);
  ASSERT_NE(FArbre->LigneDuNoeud(Numero), 0);
  Grille->grab();
  const TRect RectIcone = Grille->Geometrie().CellRect(0, Ligne(Numero), false);
  Integer Rouges = 0;
  for (Integer Y = RectIcone.Top; Y < RectIcone.Bottom; ++Y)
    for (Integer XIcone = RectIcone.Left; XIcone < RectIcone.Right; ++XIcone)
      if (Grille->Image().pixelColor(XIcone, Y) == QColor(Qt::red)) ++Rouges;
  // 6 by 6 pixels: the icon is painted whole, once and at its own size.
  EXPECT_EQ(Rouges, 36);
  // From here on getting through the painting is the test: an HTML caption with the lines on, then
  // a tree without rows.
  FArbre->AjouterNoeud(0, TypeTreeNode::DefaultHtmlTreeNode(u"<b>Gras</b>"_s, nullptr));
  FArbre->SetShowLines(true);
  Grille->grab();
  FArbre->Vider();
  Grille->grab();
}

// The tree on a shown form with the application's wait, for caption entries typed in its rows.
class TEssaiTreeviewSaisie : public TEssaiBoucleApplication {
protected:
  // The timer starts last, once the form and the tree it looks into exist. It ticks every
  // millisecond, but Avancer does nothing until an entry is open.
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(50, 50, 400, 300);
    FArbre = new TZvTreeviewListe(FFiche.Get());
    FArbre->SetParent(FFiche.Get());
    FArbre->SetBounds(0, 0, 300, 200);
    FArbre->SetActiverCreation(true);
    FArbre->SetActiverEdition(true);
    FFiche->Show();
    QApplication::setActiveWindow(FFiche.Get());
    QApplication::processEvents();
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { Avancer(); });
    FMinuterie.start(1);
  }
  // The timer stops before the form is destroyed, so that no tick reaches a tree that is gone. The
  // form, which owns the tree, goes before the base class takes down the application.
  void TearDown() override {
    FMinuterie.stop();
    FFiche->Hide();
    FFiche = {};
    TEssaiBoucleApplication::TearDown();
  }
  // Looks among the grid's children for the edit control and gives the QLineEdit inside it, or
  // null when there is none. The steps below use the result untested, so they must run only while
  // an entry is open.
  QLineEdit* Editeur() const {
    for (QWidget* const Widget : FArbre->GetListe()->findChildren<QWidget*>())
      if (auto* const Champ = dynamic_cast<TCustomEdit*>(Widget)) return Champ->findChild<QLineEdit*>();
    return nullptr;
  }
  // The text typed over the open entry, then Return.
  std::function<void()> Saisir(const String& ATexte) {
    // Nothing is typed yet: the step runs later, from Avancer, hence the text captured by value.
    // Selecting everything first makes the typing replace the starting text.
    return [this, ATexte] {
      Editeur()->selectAll();
      Taper(Editeur(), ATexte);
      EnvoyerTouche(Editeur(), Qt::Key_Return);
    };
  }
  std::function<void()> Echapper() {
    return [this] { EnvoyerTouche(Editeur(), Qt::Key_Escape); };
  }
  void Plus() { EnvoyerTouche(FArbre->GetListe(), Qt::Key_Plus, Qt::KeypadModifier, u"+"_s); }

  TZvTreeviewListe* FArbre = nullptr;
  // Each open entry takes the next step.
  std::vector<std::function<void()>> Etapes;
  // Counts the entries opened, so a number that does not change shows that a refused entry did not
  // open.
  Integer Saisies = 0;

private:
  void Avancer() {
    // A tick acts only on an entry still in esInit, so one that is already under way does not get
    // a second step.
    if (!TSingletonGestionSaisies::EstEnSaisie() || TSingletonGestionSaisies::GetEtatSaisie() != TEtatSaisie::esInit)
      return;
    ++Saisies;
    // An entry without a planned step is closed at once; otherwise the call that opened it would
    // go on waiting and the test would hang.
    if (Etapes.empty()) {
      TSingletonGestionSaisies::SortirSiEnSaisie(true);
      return;
    }
    // Copied and taken off the list before it runs: the step ends the entry, and a tick arriving
    // meanwhile must find the next step, not this one again.
    const std::function<void()> Etape = Etapes.front();
    Etapes.erase(Etapes.begin());
    Etape();
  }

  TPossede<TForm> FFiche;
  QTimer FMinuterie;
};

// The Plus key on an empty tree makes the first node and opens its entry: Return keeps and selects it, Escape
// deletes it again; a node whose entry cannot open stays, selected.
TEST_F(TEssaiTreeviewSaisie, CreerUnNoeud) {
  // Set before Plus, which returns only once the entry has ended.
  Etapes = {Saisir(u"Premier"_s)};
  Plus();
  ASSERT_EQ(FArbre->GetNombreNoeuds(), 1);
  const Cardinal Premier = FArbre->GetPremierNoeud();
  EXPECT_EQ(FArbre->GetNoeud(Premier).Caption, u"Premier"_s);
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), Premier);

  bool Demande = false;
  FArbre->OnNodeDeleting = [&](TObject*, std::span<const Cardinal>, bool&) { Demande = true; };
  // The cancelled node is removed without asking OnNodeDeleting, so the count is back to 1 and
  // Demande stays false.
  Etapes = {Echapper()};
  Plus();
  EXPECT_EQ(FArbre->GetNombreNoeuds(), 1);
  EXPECT_FALSE(Demande);
  EXPECT_EQ(Saisies, 2);

  FArbre->OnNodeEditing = [](TObject*, Cardinal, const TypeTreeNode&, String&, bool& AAccept) { AAccept = false; };
  FArbre->OnBoutonPlusClick(FArbre);
  EXPECT_EQ(Saisies, 2);
  ASSERT_EQ(FArbre->GetNombreNoeuds(), 2);
  // The new node goes under the selected one, Premier. Should it have no child, value gives 0,
  // which the next expectation catches.
  const Cardinal Fils = FArbre->GetNumerosFils(Premier).value(0);
  EXPECT_NE(Fils, 0u);
  EXPECT_EQ(FArbre->GetNoeudSelectionne(), Fils);
}

// F2 and a click on the caption of the selected node open the entry over the caption; OnNodeEditing gives the
// starting text, OnNodeEdited follows a validated entry.
TEST_F(TEssaiTreeviewSaisie, EditerUneCaption) {
  const Cardinal Noeud = FArbre->AjouterNoeud(0, TypeTreeNode::DefaultTreeNode(u"Ancien"_s, nullptr));
  FArbre->SelectionnerNoeud(Noeud);
  String Depart;
  FArbre->OnNodeEditing = [&](TObject*, Cardinal, const TypeTreeNode&, String& AText, bool&) { Depart = AText; };
  String Edite;
  FArbre->OnNodeEdited = [&](TObject*, Cardinal, const TypeTreeNode& ANode) { Edite = ANode.Caption; };
  Etapes = {Saisir(u"Nouveau"_s)};
  EnvoyerTouche(FArbre->GetListe(), Qt::Key_F2);
  EXPECT_EQ(Depart, u"Ancien"_s);
  EXPECT_EQ(Edite, u"Nouveau"_s);
  EXPECT_EQ(FArbre->GetNoeud(Noeud).Caption, u"Nouveau"_s);

  Etapes = {Echapper()};
  TNorvikListe* const Grille = FArbre->GetListe();
  const TRect Rect = Grille->Geometrie().CellRect(0, FArbre->LigneDuNoeud(Noeud) - 1 + Grille->FixedRows(), false);
  // A point near the right edge of the cell still counts as the caption: the click on the selected
  // node opens the second entry, which Escape closes without a change. The width is checked next,
  // with the measures in the message, because a narrow cell would put this point elsewhere.
  CliquerEn(Grille, QPoint(Rect.Right - 20, (Rect.Top + Rect.Bottom) / 2));
  EXPECT_GT(Rect.Width(), 40) << Rect.Left << " " << Rect.Right << " grille " << Grille->width();
  EXPECT_EQ(Saisies, 2);
  EXPECT_EQ(FArbre->GetNoeud(Noeud).Caption, u"Nouveau"_s);
}

}  // namespace

// Each shown node's caption is painted on its row.
TEST_F(TEssaiTreeview, LesCaptionsSontPeintes) {
  TNorvikListe* const Grille = FArbre->GetListe();
  QApplication::processEvents();
  const QImage Image = Grille->grab().toImage();
  for (const Cardinal Numero : {Racine, Alpha, Beta, Gamma}) {
    const TRect Rect = Grille->Geometrie().CellRect(0, Ligne(Numero), false);
    const Integer Debut = FArbre->DebutTexte(FArbre->GetNoeud(Numero));
    Integer Sombres = 0;
    // Counts the dark pixels in the 40 columns after the start of the text, clipped to the cell. A
    // few are enough to show that something was written, whatever the font; the limit of 128
    // supposes dark text on a light ground.
    for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
      for (Integer X = std::max(Rect.Left, Debut); X < std::min(Rect.Right, Debut + 40); ++X)
        if (qGray(Image.pixel(X, Y)) < 128) ++Sombres;
    EXPECT_GT(Sombres, 5) << FArbre->GetNoeud(Numero).Caption.toStdString();
  }
}

// Rows of any level or state share the window's background, white in the light theme and black in the dark one;
// a deactivated cell keeps its own.
TEST_F(TEssaiTreeview, LesFondsSontCeuxDeLaFenetre) {
  using enum TKivDrawState;
  const QList<TListKivDrawState> Etats{{},
                                       {gdAlternate1},
                                       {gdAlternate2},
                                       {gdFixed},
                                       {gdNotEditable},
                                       {gdNotEditable, gdAlternate1},
                                       {gdNotEditable, gdAlternate2},
                                       {gdNotEditable, gdFixed}};
  for (const TListKivDrawState Etat : Etats)
    EXPECT_EQ(FArbre->GetCouleurFond(Etat), clWhite);
  EXPECT_NE(FArbre->GetCouleurFond({gdDeactivate}), clWhite);
  // The skin's colour set, applied later, does not bring the alternate rows back.
  FArbre->SetZvSkinData(new TZvSkinData(FFiche.Get()));
  for (const TListKivDrawState Etat : Etats)
    EXPECT_EQ(FArbre->GetCouleurFond(Etat), clWhite);
  // The second tree is created after the dark theme object, so it starts under that theme; FArbre,
  // made under the light one, is not asked again.
  const TThemeSombre Sombre;
  auto* const ArbreSombre = Creer<TZvTreeviewListe>();
  for (const TListKivDrawState Etat : Etats)
    EXPECT_EQ(ArbreSombre->GetCouleurFond(Etat), clBlack);
}

// The pixels of a row between two x that pass the test.
Integer PixelsDeCouleur(const QImage& AImage, const TRect& ARect, Integer ADe, Integer AA,
                        const std::function<bool(const QColor&)>& ATest) {
  // The left and top edges are included, the right and bottom ones are not. The range from ADe to
  // AA is clipped to the row, so one that lies outside it counts 0.
  Integer Nombre = 0;
  for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
    for (Integer X = std::max(ADe, ARect.Left); X < std::min(AA, ARect.Right); ++X)
      if (ATest(AImage.pixelColor(X, Y))) ++Nombre;
  return Nombre;
}

// The counter cell that OnNodeCountInfos gives keeps its background; in its own font it goes to the right of the
// row, otherwise it follows the caption.
TEST_F(TEssaiTreeview, LaCelluleDuCompteur) {
  TNorvikListe* const Grille = FArbre->GetListe();
  TypeFontName Police = TypeFontName::fontDefault;
  // Police is captured by reference, so changing it later changes the handler's answer without
  // setting the handler again.
  FArbre->OnNodeCountInfos = [&Police](TObject*, Cardinal, const TypeTreeNode&) {
    TypeInfosCell Cellule;
    Cellule.CreateStd(u"(42)"_s, TAlignment::taLeftJustify, String());
    Cellule.FCustomBkgColor = clYellow;
    Cellule.FontName = Police;
    return Cellule;
  };
  FArbre->SetShowChildCount(true);
  const TRect Rect = Grille->Geometrie().CellRect(0, Ligne(Gamma), false);
  // The caption Gamma is short: a counter that follows it starts in the left half of the row, one
  // sent to the right lies in the other half. The middle is thus enough to tell the two layouts
  // apart.
  const Integer Milieu = (Rect.Left + Rect.Right) / 2;
  const auto Jaune = [](const QColor& ACouleur) { return ACouleur == QColor(Qt::yellow); };
  QImage Image = Grille->grab().toImage();
  EXPECT_GT(PixelsDeCouleur(Image, Rect, Rect.Left, Milieu, Jaune), 0);

  Police = TypeFontName::fontChasseFixe;
  // Changing a captured variable tells the grid nothing, so it is asked to paint again.
  Grille->Invalidate();
  Image = Grille->grab().toImage();
  EXPECT_EQ(PixelsDeCouleur(Image, Rect, Rect.Left, Milieu, Jaune), 0);
  EXPECT_GT(PixelsDeCouleur(Image, Rect, Milieu, Rect.Right, Jaune), 0);
}

// An HTML caption takes the node's font colour over the document's own.
TEST_F(TEssaiTreeview, LaCouleurDUneLegendeHtml) {
  TNorvikListe* const Grille = FArbre->GetListe();
  TypeTreeNode Html = TypeTreeNode::DefaultHtmlTreeNode(u"<b>Légende en HTML</b>"_s, nullptr);
  const Cardinal Numero = FArbre->AjouterNoeud(0, Html);
  const TRect Rect = Grille->Geometrie().CellRect(0, Ligne(Numero), false);
  // The theme's red, or red itself.
  const auto Rouge = [](const QColor& ACouleur) {
    return ACouleur.red() > 150 && ACouleur.green() < 100 && ACouleur.blue() < 100;
  };
  // There is no red before the colour is set, so the red counted afterwards comes from FontColor.
  EXPECT_EQ(PixelsDeCouleur(Grille->grab().toImage(), Rect, Rect.Left, Rect.Right, Rouge), 0);
  // Read back from the tree, so that ModifierNoeud writes a node that differs from the stored one
  // only in its colour.
  Html = FArbre->GetNoeud(Numero);
  Html.FontColor = clRed;
  FArbre->ModifierNoeud(Numero, Html);
  EXPECT_GT(PixelsDeCouleur(Grille->grab().toImage(), Rect, Rect.Left, Rect.Right, Rouge), 5);
}

// A scale change sizes the rows again by their number of lines and gives the column the list's width.
TEST_F(TEssaiTreeview, UnChangementDEchelle) {
  TypeTreeNode Haut = FArbre->GetNoeud(Gamma);
  Haut.NombreLignes = 2;
  FArbre->ModifierNoeud(Gamma, Haut);
  FArbre->SetVariableRowHeight(true);
  FArbre->ChangeScale(3, 2);
  // The default height is read after the scaling by 3/2, so the comparison holds whatever its
  // value: Gamma has two lines, Beta one.
  EXPECT_EQ(FArbre->GetHauteurLigne(Ligne(Gamma)), 2 * FArbre->GetDefaultRowHeight());
  EXPECT_EQ(FArbre->GetHauteurLigne(Ligne(Beta)), FArbre->GetDefaultRowHeight());
  EXPECT_EQ(FArbre->GetLargeurColonneGrille(0),
            FArbre->Width() - FArbre->GetLargeurAscenseurV() - 2 * FArbre->GetLargeurBord());
}

// A node without children shows no deploy arrow; one with children shows it, deployed or folded.
TEST_F(TEssaiTreeview, UneFlecheSeulementAvecDesFils) {
  // The dotted lines could run through the columns examined below and be counted as part of an
  // arrow.
  FArbre->SetShowLines(false);
  TNorvikListe* const Grille = FArbre->GetListe();
  const QImage Image = Grille->grab().toImage();
  const auto PixelsDeLaFleche = [&](Cardinal ANumero) {
    TypeInfoCumul Cumul;
    Grille->GetInfoCumulLigne(Ligne(ANumero), Cumul);
    const TRect Rect = Grille->Geometrie().CellRect(0, Ligne(ANumero), false);
    // The row's background, sampled near the right edge, away from the arrow and these short
    // captions. Any other colour between the start of the level and the end of the indentation is
    // taken for the arrow.
    const QColor Fond = Image.pixelColor(Rect.Right - 2, (Rect.Top + Rect.Bottom) / 2);
    return PixelsDeCouleur(Image, Rect, Grille->DessinCellule().GetDecalageNiveauCumul(Cumul, true),
                           Grille->DessinCellule().GetIndentationCumul(Cumul),
                           [&Fond](const QColor& ACouleur) { return ACouleur != Fond; });
  };
  // Racine is deployed and Alpha folded, so both states of the arrow are covered.
  EXPECT_GT(PixelsDeLaFleche(Racine), 0);
  EXPECT_GT(PixelsDeLaFleche(Alpha), 0);
  EXPECT_EQ(PixelsDeLaFleche(Beta), 0);
  EXPECT_EQ(PixelsDeLaFleche(Gamma), 0);
}
