// The grid's geometry is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::CalcDrawInfo(TListKivDrawInfo& ADrawInfo) { FGeometrie.CalcDrawInfo(ADrawInfo); }

TRect TNorvikListe::CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return FGeometrie.CellRect(ACol, ARow, AVisibleSeulement);
}

Integer TNorvikListe::GetPositionHorsListe(const TPoint& APoint, const TListKivDrawInfo& ADrawInfo) const {
  return TGeometrieGrille::GetPositionHorsListe(APoint, ADrawInfo);
}

TSize TNorvikListe::GetNombreVisibles(const TListKivDrawInfo& ADrawInfo) const {
  return FGeometrie.GetNombreVisibles(ADrawInfo);
}
