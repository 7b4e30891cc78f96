#pragma once
// The in-place editing of a grid's cells: the tracking of the cell being edited and of its entry rectangle, in
// client and screen coordinates, placed again after a scroll; the entry rectangles of a cell; whether a press
// edits by the column's edit action; the editing loop that runs the column's editors over a cell and goes on to
// the cell its final key leads to; the entry of the creation row's columns in their entry order; the list's
// transient message, shown and closed on the skinned panel that holds the grid. It owns the tracking, the loop's
// flag and whether the creation row is being entered. Through the grid's friendship it sets the pending action
// of the press, releases the gesture part before an entry and has the hover part present the frame; the rest
// goes through the grid's public operations. Main thread only.

#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleEdition.h"
#include "vcl/controles/Controls.h"

#include <QList>

class TAbstractInfoColonneBase;
class TNorvikListe;

class TEditionGrille final {
public:
  // AGrille, AProprietaire and ADisposition outlive the part, which belongs to the grid.
  TEditionGrille(TNorvikListe& AGrille, TProprietaireGrilleEdition& AProprietaire,
                 TProprietaireGrilleDisposition& ADisposition)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition) {}
  TEditionGrille(const TEditionGrille&) = delete;
  TEditionGrille& operator=(const TEditionGrille&) = delete;

  // Tracks ACell with its entry rectangle, as the owner may change it.
  void SuivreCellule(const TListCoord& ACell);
  void SuivreCelluleRect(const TListCoord& ACell, const TRect& ARect);
  void OublierCelluleSuivie();
  // The top-left cell moved: a tracked cell's rectangles follow it.
  void SuivreDefilement();
  bool CelluleSuivie() const { return FSuiviEdition; }
  TListCoord CelluleEditee() const { return FCelluleEditee; }
  const TRect& RectEdition() const { return FRectEdition; }
  const TRect& RectEditionEcran() const { return FRectEditionEcran; }
  // An entry took its rectangle from a cell found by position rather than from the tracking.
  bool RectEditionParPosition() const { return FRectEditionParPosition; }
  void DeplacerSaisieVers(const TListCoord& ACell);
  // The rectangle of a cell's entry: its span's, after the cumul's arrow and buttons; with a positive margin,
  // one text line inset by it.
  TRect GetRectEditionCellule(Integer ACol, Integer ARow, Integer AMarge, bool AUneLigne);
  // Of the cell under the rectangle's centre; the rectangle itself when there is none.
  TRect GetRectEditionAuPoint(const TRect& ARect);
  // The entry's rectangle: the tracked one inset, else that of the cell under ARectPropose's centre.
  void AjusterRect(TRect& ARect, const TRect& ARectPropose);
  // Whether a press edits the cell by its column's edit action; without a column, only a double click.
  bool EstActionEditionClic(const TListCoord& ACell, TMouseButton AButton, TShiftState AShift);
  // Edits ACell, then the cells the final keys lead to. AGenreClic 1 edits only the sub-cells of a split cell
  // under (AX, AY). False when modification is refused or the last entry did not end by Return.
  bool EditerCellule(TListCoord ACell, Integer AGenreClic = 0, Integer AX = 0, Integer AY = 0);
  // A press on the creation row's column ACol: its editable columns in the entry order, pass after pass while
  // the owner asks for another; a click when the owner refuses or no entry order is set.
  void EditerCreation(Integer ACol);
  // The next cell of an editing loop from ACell, a cell of the grid, by the step: rows of height 0 are not
  // counted; a step of one column goes on to the next editable one, a longer step must land on one. False when
  // there is none.
  bool CelluleSuivanteEdition(TListCoord& ACell, TListCoord APas);
  // The default move after an entry ended by AToucheFinale; on the creation row, only forward.
  TListCoord GetDeplacementApresSaisie(TypeToucheDeValidation AToucheFinale) const;
  // A column's editor runs over the tracked cell.
  bool SaisieEnCours() const { return FBoucleEdition; }
  bool SaisieCreationEnCours() const { return FSaisieCreationEnCours; }
  void SetSaisieCreationEnCours(bool AValeur) { FSaisieCreationEnCours = AValeur; }

  // Nothing without a skinned panel around the grid.
  void AfficherMessageTemporaire(const String& AMessage, Cardinal ADureeMs);
  // Closes the list's transient message, then shows the frame again and takes the focus.
  void MasquerPanneauSaisie();
  // Whether the skinned panel that holds the grid shows its transient message.
  bool PanneauSaisieAffiche() const;

private:
  // The column's editors for one cell: the record's first (each sub-cell of a split cell by AMode: 0 all, 1
  // those under ARect, their identifiers added to AIdentifiants, 2 those listed), then the cell's.
  void EditerContenuCellule(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow,
                            TypeToucheDeValidation& AToucheFinale, bool& AContinuer, Integer AMode, const TRect& ARect,
                            QList<Integer>& AIdentifiants);

  TNorvikListe& FGrille;
  TProprietaireGrilleEdition& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  bool FSuiviEdition = false;
  bool FBoucleEdition = false;
  TListCoord FCelluleEditee{-1, -1};
  TRect FRectEdition;
  TRect FRectEditionEcran;
  bool FRectEditionParPosition = false;
  bool FSaisieCreationEnCours = false;
};
