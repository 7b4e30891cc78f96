#pragma once
// What the grid asks its owner around its painting: what follows a cell drawn, the labels and headers painted
// outside the grid, and the check column's line. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

class TProprietaireGrillePeinture {
public:
  // After the grid drew a cell.
  virtual void SurDessinerCellule(Integer, Integer, TRect&, TListKivDrawState) {}
  // Before a paint, the labels of the bars; after it, the headers of the spreadsheet mode.
  virtual void RafraichirLibelles() {}
  virtual void DessinerEnTetesTableur() {}
  // The check column's line one pixel further left.
  virtual bool DecalerLigneColonneCoche() { return false; }

protected:
  ~TProprietaireGrillePeinture() = default;
};
