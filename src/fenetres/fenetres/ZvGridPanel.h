#pragma once
// The library's grid panel: the VCL's, skinned, which can frame each control's cell. Main thread only.

#include "fenetres/fenetres/ZvPanneauHabille.h"

class TZvCustomGridPanel : public TPanneauHabille<TCustomGridPanel> {
  NORVIK_CLASSE(TZvCustomGridPanel, TCustomGridPanel);
  using TPanneauHabille::TPanneauHabille;

  bool GetDrawBorders() const { return FDrawBorders; }
  void SetDrawBorders(bool AValeur);
  // The cell of the item with its spans, stretched one pixel left and up past the first column and row so
  // that the frames of neighbours share their lines; empty when its column or row has no size.
  TRect RectCadre(const TControlItem& AItem) const;

protected:
  ~TZvCustomGridPanel() override = default;
  // With DrawBorders, a one-pixel frame around each control's cell.
  void Paint() override;

private:
  bool FDrawBorders = false;
};

using TZvGridPanel = TZvCustomGridPanel;
