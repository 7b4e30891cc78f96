#pragma once
// A tree of nodes shown in a skinned list: one grouped row per shown node, indented by its level, with its
// check box, radio button or toggle, its caption and its counters. The nodes live in a tree display table
// owned by the list; node 0 is the invisible root whose children are the top-level nodes. Every change of
// the table refreshes the rows; update blocks keep the selection by node. Main thread only.

#include "listes/listes/arbres/TableAffTreeList.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "vcl/graphiques/Images.h"

#include <memory>
#include <vector>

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

// Where a drag of a tree list started: a drag object that a tree list starts carries one in its extension
// dictionary, so that another list receiving the drop can ask for the origin node.
struct ITreeviewDragInfo : IInterface {
  static constexpr TGUID IID = TGUID::De("{0E1BC676-25DB-4DD0-9DC4-970FA468E1E6}");

  virtual TypeNodeInfo GetNoeudOrigine() = 0;

protected:
  ~ITreeviewDragInfo() = default;
};

class TTreeViewDragInfo final : public TImplemente<TObjetInterfacable, ITreeviewDragInfo> {
  NORVIK_CLASSE(TTreeViewDragInfo, TObjetInterfacable);

public:
  explicit TTreeViewDragInfo(const TypeNodeInfo& AOrigine) : TImplemente(true), FOrigine(AOrigine) {}
  TypeNodeInfo GetNoeudOrigine() override { return FOrigine; }

private:
  TypeNodeInfo FOrigine;
};

class TZvTreeviewListe;

using TTVUpDownEvent =
    std::function<void(TObject* ASender, const TypeNodeInfo& AOrigin, const TypeNodeInfo& ADestination, bool& AAccept)>;
using TTVNodeCountEvent = std::function<TypeInfosCell(TObject* ASender, Cardinal ANumero, const TypeTreeNode& ANode)>;
using TTVDragCreateEvent =
    std::function<bool(TControl* ASender, const TypeNodeInfo& AOrigin, TDragControlNorvik* ACustomDragCtrl)>;
using TTVDragInfosEvent = std::function<void(TObject* ASender, TDragControlNorvik* ADragInfos, TDragState AState,
                                             const TypeNodeInfo& AOrigin, const TypeNodeInfo& ADestination)>;
using TTVDropInfosEvent =
    std::function<void(TObject* ASender, TDragControlNorvik* ADragInfos, TDropTargetInfo ATargetInfo,
                       const TypeNodeInfo& AOrigin, TypeNodeInfo& ADestination, TypeDropKind& ADropKind, bool& AAccept)>;

// The one column: draws every node row and the title row with the selected node's path.
class TInfoColonneTreeList final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TInfoColonneTreeList, TAbstractInfoColonneBase);

public:
  explicit TInfoColonneTreeList(TZvTreeviewListe* AListe);

  void DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ARect, const TRect& ARectTexte,
                                 TListKivDrawState AState, const TypeInfoCumul& AInfoCumul) override;
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfoCumul, TypeInfosCell& AInfosCell) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  // The caption typed over the cell, for an enabled node that OnNodeEditing lets through; one cell only.
  void AppliquerProcedureEdition(Integer ACol, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuer) override;

protected:
  ~TInfoColonneTreeList() override = default;

private:
  // The glyphs and icons at those positions from AX, vertically centred in ARect; AX moves past them.
  void DessinerImages(const TypeListe<Integer>& AImages, const TRect& ARect, Integer& AX);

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
  // The grid edits the first selected row's caption; true when the entry ended with Enter. False without
  // selection.
  bool EditerNoeudSelectionne();
  // A node with an empty caption, first child of the first selected node (first top-level node without
  // selection), its caption entry opened at once: kept and selected when the entry is validated or could not
  // open for the node, deleted again otherwise.
  void CreerNoeud();

  // "(checked/checkable)" with ShowCheckCount, "(children)" with ShowChildCount (or OnNodeCountInfos' cell), as
  // a bold italic text cell; a cell not initialised for a node without children or without either option.
  TypeInfosCell CelluleCompteur(Cardinal ANumero, const TypeTreeNode& ANode) const;
  String TexteCompteur(Cardinal ANumero, const TypeTreeNode& ANode) const {
    return CelluleCompteur(ANumero, ANode).FTexte;
  }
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
  bool GetActiverDragDrop() const { return GetKivOptions().Contient(TKivOption::AvecDragDrop); }
  void SetActiverDragDrop(bool AValeur);

  // Also plug an adapter into the list's hint events: the hinted row becomes its node, the text starts as
  // the node's caption.
  void SetOnNodeAccederHint(TProcNodeStringEvent AEvenement);
  void SetOnNodeForcerHint(TProcAcceptNodeEvent AEvenement);

  TTableAffTreeList& Arbre() const { return *FArbre; }
  // Glyphs and icons that nodes refer to by position; a position may name a glyph, an icon or both.
  QList<TypeInfoChar> ListeGlyphes;
  std::vector<std::unique_ptr<TGraphic>> ListeIcones;
  // The x of the connecting lines of a level and the width of its arrow zone, in the grid's coordinates.
  Integer XNiveau(Integer ANiveau);
  Integer LargeurFlecheNiveau(Integer ANiveau);

  // The rows again and the column as wide as the list allows.
  void ChangeScale(Integer AM, Integer AD) override;
  bool BeginUpdate() override;
  void EndUpdate() override;
  void MettreAJourBoutons() override;
  void DoBoutonFlecheClick(Int64 ATag) override;
  bool DoUpdateEtatBoutonsFleches(bool& ABas, bool& AHaut) override;
  void DoDeploiement(bool ADeployer) override;
  void DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void DoMouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  bool DoDragCreate(TDragControlNorvik* ADrag) override;
  void DoDragInfos(TDragControlNorvik* ADrag, TDragState AState, const TListCoord& AOrigine,
                   const TListCoord& ADestination) override;
  void DoDropInfos(TDragControlNorvik* ADrag, TDropTargetInfo ACible, const TListCoord& AOrigine,
                   const TListCoord& ADestination) override;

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
  TProcAcceptEditingEvent OnNodeEditing;
  TProcNodeEvent OnNodeEdited;
  TTVDragCreateEvent OnDragCreate;
  TTVDragInfosEvent OnDragInfos;
  TTVDropInfosEvent OnDropInfos;

protected:
  ~TZvTreeviewListe() override;

  // The one column takes the width left of the vertical bar.
  void Resize() override;
  // Rows of any level or state share the window's background; only the selection stands out.
  void DoPostInitSkinData() override;

private:
  friend class TInfoColonneTreeList;
  // What the column's editing step did with the last cell.
  enum class TypeEtapeEdition : Byte { eeAucune, eeSansSaisie, eeSaisie };

  void ConfigureTreeview();
  void AjusterLargeurColonne();
  void UniformiserFonds();
  // The dotted lines between parents and children, over the painted rows.
  void DessinerLignes();
  // The grid row under a point of the grid, and its node; 0 when none.
  Cardinal NoeudEnY(Integer AY);
  Cardinal NoeudDeLaCellule(const TListCoord& ACell) const;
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
  bool FClicSurSelection = false;
  // The node pressed last: where a drag of rows starts.
  Cardinal FNoeudAppui = 0;
  TypeEtapeEdition FEtapeEdition = TypeEtapeEdition::eeAucune;
};
