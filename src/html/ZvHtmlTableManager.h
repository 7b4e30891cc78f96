#pragma once
// The layout of a table: the grid of its rows and cells with spans resolved, the constraints its cells
// declare on the columns, and the sharing of the width between the columns once each cell is measured. The
// table's block keeps it through its base, TDispositionTableHtml.

#include "html/EtatDocumentHtml.h"
#include "html/ZvHtmlBlock.h"

#include <vector>

struct TypeCellSizes {
  // Content and paddings as measured, and the size the cell is given.
  TSize OrigSize;
  TSize FinalSize;
  // nullptr for a place covered by a span or missing at the end of a short row.
  THtmlBlock* Block = nullptr;
};

class TTableManager final : public TDispositionTableHtml {
public:
  // Builds the grid from the rows the table holds now.
  explicit TTableManager(THtmlBlock* ATable);

  bool AreaChanged(const TRect& AZone) const { return AZone.Width() != FLastContextArea.Width(); }
  // The table's border, at least one pixel: between columns, between rows and around the table.
  Integer Spacing() const;
  // The width of each column from the final or the natural sizes, spans shared out; the sum without
  // spacing, 0 when every column is empty.
  Integer ColumnWidths(bool AFinales);
  // The columns narrowed to ADisponible from their natural width ANaturelle.
  void ShrinkColumns(Integer ADisponible, Integer ANaturelle);
  // The columns of a table that declares its width, widened to ADisponible.
  void ExpandColumns(Integer ADisponible, Integer ANaturelle);
  // The size of a cell's content laid out in AWidth; ALignes records the lines of an aligned cell.
  TSize MeasureCell(Integer AWidth, Integer ARow, Integer ACol, bool ALignes);
  // The height of each row, row spans shared out.
  void RowHeights();
  // Lays the table out in the area from the position; false without room or content, or when a row did not
  // fit.
  bool ComputeLayout(const TRect& AZone, TPoint& APosition);
  // Paints the caption, the cells and the frames at the last layout; false when nothing could be drawn or
  // a row did not fit.
  bool PaintCells(const TRect& AZone, TPoint& APosition);
  void MoveBelowTable(TPoint& APosition) const;

  TRect FLastContextArea;
  std::vector<std::vector<TypeCellSizes>> Cells;
  Integer MaxCols = 0;
  Integer MaxRows = 0;
  std::vector<Integer> ColFixedWidth;
  std::vector<Integer> ColPerCentWidth;
  TSize TableSize;
  Integer WidthOrigine = 0;
  Integer WidthFinal = 0;
  TRect CaptionCalcRect;
  Integer SizePxColCnt = 0;
  Integer SizePerCentColCnt = 0;
  Integer NoSizeDefinedColCnt = 0;
  THtmlBlock* Table;
  std::vector<Integer> CacheColWidths;
  std::vector<Integer> CacheRowHeights;
  std::vector<Integer> CacheTops;
  std::vector<Integer> CacheLefts;
  // The row of each grid row.
  std::vector<THtmlBlock*> Rangees;

private:
  TEtatDocumentHtml& Document() const { return *Table->Etat(); }
  THtmlBlock* Legende() const;
  // Whether the row starting at APosition's y fits; false stops the placing when APlacerQuandMeme is
  // false, else the row goes to the area's bottom.
  bool VerifierRangee(const TRect& AZone, TPoint& APosition, Integer AHauteur, bool& APlacerQuandMeme);
  void BuildGrid();
  void EtendreColonnes();
  void EtendreLignes();
  void RetirerColonnesVides();
  void BornerSpansDesLignes();
  void ContraintesDesColonnes();
  // Whether a column holds a real cell in some row.
  bool ColonneOccupee(Integer AColonne) const;
  TypeCellSizes* Place(Integer ALigne, Integer AColonne);
  // The cells without column span of a column take its width.
  void DonnerLargeurColonne(Integer AColonne, Integer ALargeur, bool AFinales);
};
