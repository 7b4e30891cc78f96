#pragma once
// What the grid asks of the list component that hosts it: requests before a change, reports after one, the
// fixed right columns and fixed bottom rows it lays out around the scrolling area, and a new layout. Each
// answer has the component's default when no handler is set: requests are granted, reports go nowhere.
// Main thread only.

#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/controles/Controls.h"
#include "vcl/controles/GlisserDeposer.h"

#include <QList>

class TAbstractInfoColonneBase;
class TDragControlNorvik;
class THtmlContent;

// What a row indexation's text does to a copied cell: comes before the cell's own, replaces it, or ends the line.
enum class TypeIndexation : Byte { idxAjouter, idxRemplacerCellule, idxRemplacerLigne };

struct TypeColonneFixeDroite {
  TAbstractInfoColonneBase* Colonne = nullptr;  // not owned; none for a column without information
  Integer Largeur = 0;
  // How many fixed bottom rows the column fills with its footer cells.
  Integer NombreCellulesPied = 0;
};

class TProprietaireGrille {
public:
  virtual bool SurRequeteCreation(const TListCoord&) { return true; }
  virtual bool SurRequeteModification(const TListCoord&) { return true; }
  virtual bool SurRequeteSuppression(const TListCoord&) { return true; }
  virtual bool SurRequeteDeplacement(const TListCoord&) { return true; }
  virtual void SurCreation() {}
  virtual void SurModification() {}
  virtual void SurSuppression() {}
  // May give a column's optimal width (ALargeur) or refuse to compute one (AAccepter false).
  virtual void SurCalculerLargeurOptimale(Integer, Integer&, bool&) {}
  // AAccepter comes in with the grid's own answer.
  virtual void SurAutoriserChangerTailleColonne(Integer, bool&) {}
  // After the grid drew a cell.
  virtual void SurDessinerCellule(Integer, Integer, TRect&, TListKivDrawState) {}
  // Let an owner that feeds the grid without a display table follow the rows drawn or measured.
  virtual void SurSauverPointeurs() {}
  virtual void SurAccederAuPremier(const TListCoord&) {}
  virtual void SurAvancer(const TListCoord&) {}
  virtual void SurRestaurerPointeurs() {}

  virtual void AvantHautGaucheChange(const TListCoord&, const TListCoord&) {}
  virtual void HautGaucheChange() {}
  virtual void AvantChangementNombreLignes() {}
  virtual void NombreLignesChange() {}
  virtual void HauteursLignesChangees() {}
  virtual void LargeurColonneChangee(Integer) {}
  // A column was asked to hide: what depends on the visible columns follows.
  virtual void ColonnesChangees() {}
  // Before a paint, the labels of the bars; after it, the headers of the spreadsheet mode.
  virtual void RafraichirLibelles() {}
  virtual void DessinerEnTetesTableur() {}
  // The display table changed: the row count and what depends on it follow.
  virtual void Rafraichir() {}
  // Lay the grid, the bars and the fixed parts out again.
  virtual void Disposer() {}
  virtual void ActiverBoutonsZoom(bool, bool) {}
  // Zoom needs the vertical bar that carries its buttons and no CSV export in progress.
  virtual bool PermetZoom() { return true; }

  virtual QList<TypeColonneFixeDroite> ColonnesFixesDroite() { return {}; }
  virtual QList<Integer> HauteursLignesFixesBas() { return {}; }
  // Sorted columns show their cursor on the last title row, which then keeps the standard height.
  virtual Integer NombreTris() { return 0; }
  // The number of the column sorted by cursor 1 or 2; 0 for none.
  virtual Integer NumeroColonneTri(Integer) { return 0; }
  // The tree's depth, for cumul colours asked without a level count.
  virtual Integer NombreNiveaux() { return 0; }
  // Grouping rows were deployed (true) or collapsed; the buttons follow the rows.
  virtual void SurDeploiement(bool) {}
  // Columns before this one share one caption cell on each fixed bottom row.
  virtual Integer PremiereColonneLignesFixesBas() { return 0; }
  // The check column's line one pixel further left.
  virtual bool DecalerLigneColonneCoche() { return false; }
  // The list's width left to the columns, for optimal widths; -1 without a limit of its own.
  virtual Integer LargeurPourColonnes() { return -1; }
  virtual bool HauteurTitresAutomatique() { return true; }
  // Data rows that the search panel hides while it is shown.
  virtual bool LigneMasqueeParRecherche(Integer) { return false; }
  virtual bool RechercheAffichee() { return false; }
  // The text of the search panel, whose words painting highlights while the panel is shown.
  virtual String TexteRecherche() { return String(); }
  // Grouping rows keep to the data columns in the fixed-column mode; every one is selectable in the
  // spreadsheet mode.
  virtual bool ModeColonnesFixes() { return false; }
  virtual bool ModeTableur() { return false; }

  // Selection, keys and mouse: the grid's user input, reported to the component.
  // After every change of the selection that shows: repaint, information and the selection event.
  virtual void SelectionChangee() {}
  // After a range or block selected by Shift or by dragging.
  virtual void SurRequeteSelectionBloc() {}
  // Whether a cell of a row without grouping may be selected.
  virtual bool SurRequeteSelection(const TListCoord&) { return true; }
  // How SelectionnerTout takes a cell.
  virtual TypeCellSelectKind SurSelectKind(const TListCoord&, bool ACellules) {
    return ACellules ? TypeCellSelectKind::ctkCell : TypeCellSelectKind::ctkRow;
  }
  // May change the rectangle of a hover highlight; an empty one draws none.
  virtual void SurSelectCustomRect(const TListCoord&, TypeCellSelectKind, TypeSelectRectDrawing, TRect&) {}
  // Whether hovering the title of the column named offers its sort.
  virtual bool SurAutoriserTri(Integer, Integer, const String&) { return true; }
  // The spreadsheet mode's statistics over the selected cells.
  virtual void SurStatistiquesSelection(QList<TypeInfosCell>&) {}
  virtual void SignalerSelectionStatistiques() {}
  // The component's key handling before the grid's: its OnKeyDown, Esc closing its search panel.
  virtual void SurKeyDown(Word&, TShiftState) {}
  // The component's shortcuts, once the grid has had the key's release.
  virtual void SurKeyUp(Word, TShiftState) {}
  virtual bool AutoriserTouche(Word, TShiftState) { return true; }
  // A range selection by the keyboard begins.
  virtual void SelectionClavier() {}
  // May switch between row and cell selection for the cell about to be selected.
  virtual void ChoisirModeSelection(const TListCoord&) {}
  // Esc during a creation: the display and its information again.
  virtual void AnnulerCreation() {}
  // The external type-ahead search: true when a handler answered, ALigne the data row found or below 0.
  virtual bool SurParseur(const String&, Integer&) { return false; }
  // The first sort cursor's grid column; -1 without one.
  virtual Integer ColonneTriParseur() { return -1; }
  virtual bool AscenseurVerticalActif() { return true; }
  virtual void SurClic() {}
  virtual void SurDoubleClic() {}
  virtual void SurAvantAppuiSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurAppuiSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurDeplacementSouris(TShiftState, Integer, Integer) {}
  virtual void SurRelachementSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurEntreeSouris() {}
  virtual void SurSortieSouris() {}
  // Whether column ACol may move to APosition (-1: not known yet).
  virtual bool SurAutoriserDeplacementColonne(Integer ACol, Integer) { return ACol > 0 || !ModeColonnesFixes(); }
  virtual void SurColonneDeplacee(Integer, Integer) {}
  virtual void SurLigneDeplacee(Integer, Integer) {}
  // A click on a cumul button of article ANumero, with the button's square; false when nobody handles it.
  virtual bool SurBoutonCumul(Cardinal, TypeBoutonCumul, const TRect&) { return false; }
  // A left click on the HTML link ALien of a cell: false keeps it closed.
  virtual bool SurAvantNavigation(const TListCoord&, THtmlContent*) { return true; }
  // A left click within the title rows on the column named: the component sorts on it.
  virtual void SurClicTitre(const String&, const TPoint&) {}
  // The cell hint that the component computes; false for none.
  virtual bool SurHintCellule(const TListCoord&, String&) { return false; }
  virtual void SurContextPopup(const TPoint&, bool&) {}
  // Drags of rows: the title shown (empty: the cell's hint), whether the drag may start, what a drop at the
  // destination would do (the drag's look, acceptance and overlay), and the drop itself.
  virtual String SurDragTitle(const TListCoord&) { return String(); }
  virtual bool SurDragCreate(TDragControlNorvik*) { return true; }
  virtual void SurDragInfos(TDragControlNorvik*, TDragState, const TListCoord&, const TListCoord&) {}
  virtual void SurDropInfos(TDragControlNorvik*, TDropTargetInfo, const TListCoord&, const TListCoord&) {}
  // The text of a copied cell that drew only a picture (column from 1, data row).
  virtual String SurHintImageExport(Integer, Integer, const String&) { return String(); }
  // Tells the user what a copy put on the clipboard.
  virtual void AfficherMessageCopie(const String&) {}
  // In-place editing: may change the entry rectangle of a cell; the step to the next cell after a final key
  // (false: the grid's own); the end of an editing loop; whether a creation goes on with another pass.
  virtual void SurEditCustomRect(Integer, Integer, TRect&) {}
  virtual bool SurContinuerEdition(const TListCoord&, TypeToucheDeValidation, TListCoord&) { return false; }
  virtual void SurTerminerEdition() {}
  // The report that judges the component's hint handler against the automatic hints; empty without a handler.
  virtual bool AvecSurAccederHint() { return false; }
  virtual String RapportSurAccederHint() { return String(); }
  // A copy's progress over its rows, and its end.
  virtual void AfficherSablier(double, double, double) {}
  virtual void MasquerSablier() {}
  // The text a copy puts before a cell (ACol, data row from 0), or in its place, or for the rest of the line.
  virtual TypeIndexation SurIndexationLigne(Integer, Integer, String&) { return TypeIndexation::idxAjouter; }
  // The whole list painted again: its fixed parts show what an entry changed.
  virtual void InvaliderListe() {}
  virtual bool SurTerminerCreation() { return true; }
  // A click on a control drawn in a cell of article ANumero.
  virtual void SurDrawControlClick(TDrawControl*, Cardinal, TAbstractInfoColonneBase*, TypeDrawCtrlKind) {}
  // The hint of a cumul button; false when nobody gives one.
  virtual bool SurHintBoutonCumul(Cardinal, TypeBoutonCumul, String&) { return false; }

protected:
  ~TProprietaireGrille() = default;
};
