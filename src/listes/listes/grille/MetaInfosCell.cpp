/*
 * Resets the painting records for their next use, replacing a grouping record only when it was
 * filled and leaving untouched ones alone.
 */
#include "listes/listes/grille/MetaInfosCell.h"

void TMetaInfosCell::Invalider() {
  FInitialized = false;
  FCadran = TypeCadran::cCentral;
  FPositionCell = {-1, -1};
  FNumeroArticle = 0;
  FResultatGetInfosCell = false;
  FInfoCol = nullptr;
  if (FInfosCumul.Initialized) FInfosCumul = TypeInfoCumul();
  FInfosCell.Invalider();
  FCellRect = TRect();
}

void TLigneMetaInfosCells::ViderInfosCumul() {
  if (InfosCumul.Initialized) InfosCumul = TypeInfoCumul();
}
