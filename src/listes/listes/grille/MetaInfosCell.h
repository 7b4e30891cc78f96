#pragma once
// What the grid knows of one cell while it paints: the record the column gave, the row's grouping, the draw
// states, the rectangle and the lines that close it, the article and the zone. Painting keeps one per visible
// cell, row by row, so that hit tests and hints find a cell without asking the columns again. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <array>
#include <deque>
#include <vector>

class TAbstractInfoColonneBase;

class TMetaInfosCell final {
public:
  TMetaInfosCell() { Invalider(); }
  // Back to an unfilled cell; states, lines, colours and span columns are left to whoever fills it next.
  void Invalider();
  void AssignPosCellRect(Integer ACol, Integer ARow, const TRect& ACellRect) {
    FPositionCell = {ACol, ARow};
    FCellRect = ACellRect;
  }

  TypeInfosCell FInfosCell;
  bool FInitialized = false;
  TypeInfoCumul FInfosCumul;
  TListKivDrawState FState;
  TKivDrawState FAlternance = TKivDrawState::gdAlternate1;
  TRect FCellRect;
  Integer FWidthVert = 0;
  Integer FWidthHorz = 0;
  TColor FColorHorz = 0;
  TColor FColorVert = 0;
  TListCoord FPositionCell{-1, -1};
  std::array<TPoint, 2> FTabRightVertPoints{};
  std::array<TPoint, 2> FTabHorzPoints{};
  std::vector<TPoint> FTabLeftVertPoints;
  bool FResultatGetInfosCell = false;
  Cardinal FNumeroArticle = 0;
  Integer FPropagateToJ = 0;
  TAbstractInfoColonneBase* FInfoCol = nullptr;  // not owned
  Integer FLeftCol = 0;
  Integer FRightCol = 0;
  TypeCadran FCadran = TypeCadran::cCentral;
  TColor FBrushColor = 0;
  TColor FFontColor = 0;
};

// One row of visible cells. Cells keep their address while the row grows.
class TLigneMetaInfosCells final {
public:
  // Empties the grouping only when it was set.
  void ViderInfosCumul();

  TypeInfoCumul InfosCumul;
  Cardinal NumeroArticle = 0;
  // The grid row shown; for a fixed bottom row, its index among the bottom rows.
  Integer NumeroLigne = 0;
  std::deque<TMetaInfosCell> Cellules;
};

// What GetMetaInfosCellAt answers.
enum class TypeReponseMeta : Byte { rmColonneHors, rmLigneHors, rmInitialisee, rmNonInitialisee };
