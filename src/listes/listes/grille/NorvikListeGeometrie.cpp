// The grid's geometry is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::CalcDrawInfo(TListKivDrawInfo& ADrawInfo) { FGeometrie.CalcDrawInfo(ADrawInfo); }

void TNorvikListe::CalcDrawInfoXY(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AHeight, Integer AMode) {
  FGeometrie.CalcDrawInfoXY(ADrawInfo, AWidth, AHeight, AMode);
}

void TNorvikListe::CalcInfosFixes(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AMode) {
  FGeometrie.CalcInfosFixes(ADrawInfo, AWidth, AMode);
}

TRect TNorvikListe::GetRectBloc(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool AVisibleSeulement) {
  return FGeometrie.GetRectBloc(ALeft, ATop, ARight, ABottom, AVisibleSeulement);
}

TRect TNorvikListe::GetRectBlocInfos(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                     const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) {
  return FGeometrie.GetRectBlocInfos(ALeft, ATop, ARight, ABottom, ADrawInfo, AVisibleSeulement);
}

TRect TNorvikListe::CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return FGeometrie.CellRect(ACol, ARow, AVisibleSeulement);
}

TRect TNorvikListe::GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo,
                                        bool AVisibleSeulement) {
  return FGeometrie.GetRectCelluleInfos(ACol, ARow, ADrawInfo, AVisibleSeulement);
}

TRect TNorvikListe::GetRectCelluleEcran(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return FGeometrie.GetRectCelluleEcran(ACol, ARow, AVisibleSeulement);
}

TListCoord TNorvikListe::MouseCoord(Integer AX, Integer AY) { return FGeometrie.MouseCoord(AX, AY); }

Integer TNorvikListe::GetLigneA(Integer AY, const TListKivDrawInfo& ADrawInfo) {
  return FGeometrie.GetLigneA(AY, ADrawInfo);
}

Integer TNorvikListe::GetPositionHorsListe(const TPoint& APoint, const TListKivDrawInfo& ADrawInfo) const {
  return TGeometrieGrille::GetPositionHorsListe(APoint, ADrawInfo);
}

TAbstractInfoColonneBase* TNorvikListe::GetColonneA(Integer AX) const { return FGeometrie.GetColonneA(AX); }

TSize TNorvikListe::GetNombreVisibles(const TListKivDrawInfo& ADrawInfo) const {
  return FGeometrie.GetNombreVisibles(ADrawInfo);
}

void TNorvikListe::CalcZoneRedimensionnement(Integer AX, Integer AY, Integer& AEtat, Integer& AIndice,
                                             Integer& APosition) {
  FGeometrie.CalcZoneRedimensionnement(AX, AY, AEtat, AIndice, APosition);
}

TListCoord TNorvikListe::CalcHautGaucheMax(const TListCoord& ACell, const TListKivDrawInfo& ADrawInfo) {
  return FGeometrie.CalcHautGaucheMax(ACell, ADrawInfo);
}

void TNorvikListe::ClampInView(TListCoord ACell) { FGeometrie.ClampInView(ACell); }

void TNorvikListe::LimiterHautGauche(const TListKivDrawInfo& ADrawInfo) { FGeometrie.LimiterHautGauche(ADrawInfo); }
