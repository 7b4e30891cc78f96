#pragma once
// A tree of nodes shown in a skinned list: one grouped row per shown node, indented by its level, with its
// check box, radio button or toggle, its caption and its counters. The nodes live in a tree display table
// owned by the list; node 0 is the invisible root whose children are the top-level nodes. Every change of
// the table refreshes the rows; update blocks keep the selection by node. Main thread only.

#include "gui/listes/arbres/TableAffTreeList.h"
#include "gui/listes/composant/ZvSkinListe.h"

inline constexpr TChaineRessource ZvTreeviewListe_RS_ParentError{u"Cette action n'est pas possible",
                                                                 u"ZvTreeviewListe_RS_ParentError"};

// What the arrow events receive about a node.
struct TypeNodeInfo {
  Cardinal Numero = 0;
  TypeTreeNode Node;
  // Among its parent's children, from 0; -1 when not found.
  Integer Index = -1;
  // Display rank minus one.
  Integer AbsoluteIndex = -1;
};

class TZvTreeviewListe;

using TTVUpDownEvent =
    std::function<void(TObject* ASender, const TypeNodeInfo& AOrigin, const TypeNodeInfo& ADestination, bool& AAccept)>;
using TTVNodeCountEvent = std::function<TypeInfosCell(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode)>;

// The one column: draws every node row and the title row with the selected node's path.
class TInfoColonneTreeList final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TInfoColonneTreeList, TAbstractInfoColonneBase);

public:
  explicit TInfoColonneTreeList(TZvTreeviewListe* AListe);

  void DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ARect, const TRect& ARectTexte,
                                 TListKivDrawState AState, const TypeInfoCumul& AInfoCumul) override;
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfoCumul, TypeInfosCell& AInfosCell) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;

protected:
  ~TInfoColonneTreeList() override = default;

private:
  TZvTreeviewListe* FTreeview;
};

class TZvTreeviewListe : public TZvCustomSkinListe {
  NORVIK_CLASSE(TZvTreeviewListe, TZvCustomSkinListe);

public:
  explicit TZvTreeviewListe(TComponent* AOwner);

  // Last child of APere (0: top level); 0 when APere does not exist.
  Cardinal AjouterNoeud(Cardinal APere, const TypeTreeNode& ANode);
  // Copies the node's own fields (not its place in the tree); a changed check goes through the table's rules.
  void ModifierNoeud(Cardinal ANumero, const TypeTreeNode& ANode);
  // With their descendants; OnNodeDeleting may refuse the whole deletion.
  void SupprimerNoeuds(std::span<const Cardinal> ANumeros);
  void Vider();
  bool TrouverNoeud(Cardinal ANumero, TypeTreeNode& ANode) const;
  // EExceptionArticleInexistant for a missing node.
  TypeTreeNode GetNoeud(Cardinal ANumero) const;
  Cardinal GetNumeroPere(Cardinal ANumero) const;
  // A node whose children are not loaded yet answers one child numbered 0.
  QList<Cardinal> GetNumerosFils(Cardinal ANumero) const;
  Cardinal GetFrereSuivant(Cardinal ANumero) const { return FArbre->GetFrereSuivant(ANumero); }
  Cardinal GetFrerePrecedent(Cardinal ANumero) const { return FArbre->GetFrerePrecedent(ANumero); }
  // AAncetre is a proper ancestor of ANumero.
  bool EstDescendantDe(Cardinal ANumero, Cardinal AAncetre) const;
  // The first in table order; 0 when none.
  Cardinal TrouverNoeudParData(const TObject* AData) const;
  QList<Cardinal> GetNumerosNoeuds() const;
  Integer GetNombreNoeuds() const { return FArbre->GetNombreNoeuds(); }
  Cardinal GetPremierNoeud() const { return FArbre->GetPremierNoeud(); }
  Integer GetNiveauMax() const { return FArbre->GetNiveauMax(); }
  void DeployerNoeud(Cardinal ANumero, bool AAvecDescendants);
  // Its ancestors deployed, its row alone selected and scrolled into view.
  void AfficherNoeud(Cardinal ANumero);
  // As AfficherNoeud, then OnNodeChange.
  void SelectionnerNoeud(Cardinal ANumero);
  void SelectionnerNoeuds(std::span<const Cardinal> ANumeros);
  // The last selected in row order; 0 without selection.
  Cardinal GetNoeudSelectionne() const;
  QList<Cardinal> GetNoeudsSelectionnes() const;
  // For an enabled node with a check type: the opposite check under the table's rules.
  void BasculerCoche(Cardinal ANumero);
  // Unless the table is inside an update block.
  void Rafraichir();

  // "(checked/checkable)" with ShowCheckCount, "(children)" with ShowChildCount; empty for a node without
  // children or without either option.
  String TexteCompteur(Cardinal ANumero, const TypeTreeNode& ANode) const;
  // " \" and the captions from the top level down to the first selected node, joined with "\"; ancestors
  // longer than 12 characters cut to 9 and "..." when the whole path is wider than ALargeur (measured with
  // AMesure). Empty without selection.
  String CheminNoeudSelectionne(Integer ALargeur, const std::function<Integer(const String&)>& AMesure) const;
  // The data row of a node (from 1); 0 when hidden or missing.
  Integer LigneDuNoeud(Cardinal ANumero) const;
  // The node of a data row (from 1); 0 when none.
  Cardinal NoeudDeLaLigne(Integer ALigne) const;
  // The place from the row's left edge where captions start, after the check and the left images.
  Integer DebutTexte(const TypeTreeNode& ANode) const;

  bool GetShowChildCount() const { return FShowChildCount; }
  void SetShowChildCount(bool AValeur);
  bool GetShowCheckCount() const { return FShowCheckCount; }
  void SetShowCheckCount(bool AValeur);
  bool GetShowLines() const { return FShowLines; }
  void SetShowLines(bool AValeur);
  bool GetShowNodePath() const { return FShowNodePath; }
  void SetShowNodePath(bool AValeur);
  bool GetLockButtons() const { return FLockButtons; }
  void SetLockButtons(bool AValeur);
  bool GetVariableRowHeight() const { return FVariableRowHeight; }
  void SetVariableRowHeight(bool AValeur);
  bool GetVariableIconSpacing() const { return FVariableIconSpacing; }
  void SetVariableIconSpacing(bool AValeur);
  bool GetActiverCreation() const { return GetAvecBouton(TypeBoutonInterne::bPlus); }
  void SetActiverCreation(bool AValeur) { SetAvecBouton(TypeBoutonInterne::bPlus, AValeur); }
  bool GetActiverEdition() const { return GetAvecBouton(TypeBoutonInterne::bCrayon); }
  void SetActiverEdition(bool AValeur);
  bool GetActiverSuppression() const { return GetAvecBouton(TypeBoutonInterne::bPoubelle); }
  void SetActiverSuppression(bool AValeur);
  void SetActiverMultiSelection(bool AValeur);

  // Also plug an adapter into the list's hint events: the hinted row becomes its node, the text starts as
  // the node's caption.
  void SetOnNodeAccederHint(TProcNodeStringEvent AEvenement);
  void SetOnNodeForcerHint(TProcAcceptNodeEvent AEvenement);

  TTableAffTreeList& Arbre() const { return *FArbre; }
  // Glyphs that nodes refer to by position.
  QList<TypeInfoChar> ListeGlyphes;

  bool BeginUpdate() override;
  void EndUpdate() override;
  void MettreAJourBoutons() override;
  void DoBoutonFlecheClick(Int64 ATag) override;
  bool DoUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut) override;
  void DoDeploiement(bool ADeployer) override;

  TProcNodeEvent OnNodeChange;
  TProcAcceptNodeEvent OnNodeChanging;
  TProcNodeEvent OnNodeExpanded;
  TProcNodeEvent OnNodeCollapsed;
  TProcAcceptNodeEvent OnNodeExpanding;
  TProcAcceptNodeEvent OnNodeCollapsing;
  TProcAcceptNodeEvent OnNodeChecking;
  TProcCheckNodeEvent OnNodeChecked;
  TNotifyEvent OnEndOfCheckConstraints;
  TTVUpDownEvent OnNodeUpDown;
  TProcEtatFlecheEvent OnNodeAcceptUpDown;
  TTVNodeCountEvent OnNodeCountInfos;
  TProcDeletingEvent OnNodeDeleting;
  TProcNodeStringEvent OnNodeAccederHint;
  TProcAcceptNodeEvent OnNodeForcerHint;

protected:
  ~TZvTreeviewListe() override;

private:
  void ConfigureTreeview();
  // The rows from the table: their number, heights and the title row.
  void RafraichirLignes();
  void SignalerChangementNoeud();
  void TraiterTouche(Word& AKey, TShiftState AShift);
  void SupprimerSelection();
  TypeNodeInfo InfoNoeud(Cardinal ANumero) const;
  // Node 0 and an empty node when missing.
  TypeTreeNode NoeudOuVide(Cardinal ANumero) const;

  TPossede<TTableAffTreeList> FArbre{::Creer<TTableAffTreeList>()};
  QList<Cardinal> FSelectionSauvee;
  bool FShowChildCount = false;
  bool FShowCheckCount = false;
  bool FShowLines = true;
  bool FShowNodePath = false;
  bool FLockButtons = false;
  bool FVariableRowHeight = false;
  bool FVariableIconSpacing = false;
  TInfoColonneTreeList* FColonne = nullptr;
};
