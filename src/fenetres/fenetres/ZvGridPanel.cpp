/*
 * Computes the frame of each control from the grid's cell rectangles and draws these frames over
 * the skinned panel.
 */
#include "fenetres/fenetres/ZvGridPanel.h"

void TZvCustomGridPanel::SetDrawBorders(bool AValeur) {
  FDrawBorders = AValeur;
  Invalidate();
}

TRect TZvCustomGridPanel::RectCadre(const TControlItem& AItem) const {
  const auto Colonnes = Integer(GetColumns().size());
  const auto Lignes = Integer(GetRows().size());
  if (AItem.Column >= Colonnes || AItem.Row >= Lignes || ColumnSize(AItem.Column) == 0 || RowSize(AItem.Row) == 0)
    return TRect{};
  TRect Cadre = CellRect(AItem.Column, AItem.Row);
  // A span that passes the grid is cut to its last cell: with 3 columns, column 1 and span 5 give
  // min(3, 6) - 1 = 2.
  const TRect Derniere = CellRect(std::min(Colonnes, AItem.Column + AItem.ColumnSpan) - 1,
                                  std::min(Lignes, AItem.Row + AItem.RowSpan) - 1);
  Cadre.Right = Derniere.Right;
  Cadre.Bottom = Derniere.Bottom;
  // If column 1 starts at 100, its frame starts at 99, the pixel of column 0's right line.
  if (AItem.Column > 0) --Cadre.Left;
  if (AItem.Row > 0) --Cadre.Top;
  return Cadre;
}

void TZvCustomGridPanel::Paint() {
  TPanneauHabille::Paint();
  if (!FDrawBorders) return;
  Canvas().Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas().Brush().SetColor(GetCouleurCadre());
  for (const TControlItem& Item : ControlItems())
    if (const TRect Cadre = RectCadre(Item); !Cadre.IsEmpty()) Canvas().FrameRect(Cadre);
}
