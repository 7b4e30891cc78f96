#pragma once
// What painting leaves for the rest of the grid and what it asks its owner: the layout's structure with the matrix
// of visible cells, and the handler of the paint stages. The face keeps the first and its paint part fills it.
// Main thread only.

#include "listes/listes/grille/MetaInfosCell.h"

#include <QList>

#include <deque>
#include <functional>

class TNorvikListe;

// What one layout leaves for painting: the drawing information, the column borders and the matrix of visible
// cells. The matrix only grows; the counts say how much of it the last layout uses.
struct TypeStructPaint {
  TListKivDrawInfo FDrawInfo;
  QList<TypeCellBorders> FTabConsignes;
  std::deque<TLigneMetaInfosCells> FMatricesInfosCells;
  TRect FRectClickCreation;
  TypeDelimiteurCadranMatrix FCadranMatrice;
  Integer FNbRowsVisible = 0;
  Integer FNBColsVisible = 0;
  QList<Integer> FListYToRow;
};

// Asked at stage 0 before anything is painted, 1 before the cells, 2 after; false skips that part.
using TSurEtapePeinture = std::function<void(TNorvikListe* AGrille, Integer AEtape, bool& AContinuer)>;
