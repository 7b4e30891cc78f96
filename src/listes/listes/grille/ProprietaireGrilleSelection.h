#pragma once
// What the grid asks its owner about the selection: whether a cell may be selected and how, the hover
// highlight's rectangle, and the reports of a change. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <QList>

class TProprietaireGrilleSelection {
public:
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
  // The spreadsheet mode's statistics over the selected cells.
  virtual void SurStatistiquesSelection(QList<TypeInfosCell>&) {}
  // A range selection by the keyboard begins.
  virtual void SelectionClavier() {}

protected:
  ~TProprietaireGrilleSelection() = default;
};
