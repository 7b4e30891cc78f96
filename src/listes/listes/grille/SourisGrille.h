#pragma once
// The mouse on a grid, drags of rows and gestures aside: the press prepared (its point kept for the click
// distance), the press on the cells (editing, grouping rows, selection, the creation row, the pending action of a
// drag), the range of a press extended as the mouse moves, the controls drawn in cells (a press, the capture
// until the release, a click), double clicks on fixed bottom and right cells, the release on cells (deploy arrows,
// cumul buttons, mail, link and HTML link cells opened) and on titles (sorting), the cursor and the HTML under a
// point. It owns the control that took the press, the last cell a range reached and the link target under the
// mouse. Through the grid's friendship it sets the press point, the gesture state of a range and the pending
// action of a press, and tells its gesture part of a new press; the rest goes through the grid's public
// operations. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleSouris.h"
#include "plateforme/RefFaible.h"
#include "vcl/controles/Controls.h"

class TDrawControl;
class THtmlContent;
class TNorvikListe;

class TSourisGrille final {
public:
  // What the grid does after a press on the cells, before it reports the press.
  enum class TypeSuiteAppui : Byte {
    saSignaler,    // nothing more
    saSansSignal,  // the fixed first column's entry took the press: it is not reported
    saCreation,    // the creation row's entry starts at the column under the press
    saDeplacement  // nothing took the press: a title or a row's fixed cell may start moving
  };

  // AGrille, AProprietaire and ADisposition outlive the part, which belongs to the grid.
  TSourisGrille(TNorvikListe& AGrille, TProprietaireGrilleSouris& AProprietaire,
                TProprietaireGrilleDisposition& ADisposition)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition) {}
  TSourisGrille(const TSourisGrille&) = delete;
  TSourisGrille& operator=(const TSourisGrille&) = delete;

  // A new press: no gesture has started, the type-ahead search ends and the point is kept for the click distance.
  // False when the press stops there: the entry over a tracked cell keeps it, or a control that keeps the focus.
  bool PreparerAppui(Integer AX, Integer AY);
  // Whether a point is still within the double-click distance of the last press; false without one.
  bool AppuiSurPlace(Integer AX, Integer AY) const;

  // A press on a control drawn in a cell goes to it, a left one held until the release when the control captures
  // the mouse; false when none lies there or a border beside it is sized, and in spreadsheet mode.
  bool AppuyerDrawControl(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  // The control that took the press is told the button is up; false when none had it.
  bool RelacherDrawControl();
  void CliquerDrawControl(TDrawControl* AControle, Integer AX, Integer AY);
  TDrawControl* ControleCapture() const { return FControleCapture.Get(); }

  // A double click on a fixed bottom row cell goes to its column's DoubleClickFixedBottomRow, on a fixed right
  // column cell to its column's editor, while the cell is tracked; false when neither lies under the point.
  bool DoubleCliquerCelluleFixe(Integer AX, Integer AY);
  // A prepared press that no sizing took: left, what the cell under it does (its entry, its grouping row's
  // arrow and edition, the selection and the pending action of a drag); right, the row or cell under it selected
  // unless it is already.
  TypeSuiteAppui AppuyerCellule(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);

  // A move forgets the link target; a left one with a control holding the press goes to it alone: true then.
  bool DeplacerControleCapture(TShiftState AShift, Integer AX, Integer AY);
  // With range selection, a left move out of the click distance onto another data cell extends the selection:
  // the block of cells from the first selected in cell mode, the rows from the anchor without drags of rows.
  void EtendreSelection(TShiftState AShift, Integer AX, Integer AY);
  // Sizes over borders, the hand over a link (whose target is kept) or a mail or link cell, else the default.
  void ChoisirCurseur(Integer AX, Integer AY);

  // The release before any gesture: in spreadsheet mode only the statistics; on the spot, a click on the
  // control under it; off every control the control that held the press released. True when the release ends
  // there.
  bool RelacherControle(bool ASurPlace, Integer AX, Integer AY);
  // A release without gesture nor drag: the selection kept for a drag that did not come becomes the cell's, and a
  // left click on the spot deploys by the arrow, presses a cumul button or opens the cell's link. False for a
  // release below the list, which nothing else follows.
  bool RelacherCellule(TMouseButton AButton, TShiftState AShift, bool ASurPlace, Integer AX, Integer AY);
  // A click on a title with sorts asks the owner to sort on its column.
  void CliquerTitre(Integer AX, Integer AY);

  // What lies under a client point in the HTML documents of the cells of the last paint: the content, nil when
  // none; the link with a target that holds it, nil when none, and that target.
  THtmlContent* ContenuHtmlAuPoint(const TPoint& APoint) const;
  // Tells the owner which HTML blocks and inlines of a cell lie under the point, when some do.
  void SignalerNoeudsHtml(bool ARelachement, Integer AX, Integer AY);
  THtmlContent* LienHtmlAuPoint(const TPoint& APoint) const;
  String CibleLienHtmlAuPoint(const TPoint& APoint) const;
  // The target of the link under the mouse at its last move, which a left release opens.
  const String& CibleLienSurvole() const { return FCibleLienSurvole; }

private:
  void CliquerCellule(const TListCoord& ACell);
  // A release on a cumul button goes to the owner; false when none lies there or nobody handles it.
  bool CliquerBoutonCumul(const TListCoord& ACell, const TypeInfoCumul& ACumul, Integer AX);
  // Only what SchemaUrlAutorise accepts, handed to the desktop's opener as it is.
  void OuvrirLienCellule(const String& AUrl);

  TNorvikListe& FGrille;
  TProprietaireGrilleSouris& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  // The control drawn in a cell that took the press, until the release; a control freed meanwhile (its cell
  // painted again without it) is not touched.
  TRefFaible<TDrawControl> FControleCapture;
  TListCoord FDerniereCelluleEtendue{-1, -1};
  String FCibleLienSurvole;
};
