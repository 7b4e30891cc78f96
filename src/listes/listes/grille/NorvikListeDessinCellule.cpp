// Drawing one cell is its part's: these forward to it. The paint spy's switch and the check column stay here.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::DessinerCelluleListe(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta) {
  FDessinCellule.DessinerCelluleListe(ADrawInfo, AMeta);
}

void TNorvikListe::DessinerTitreProtege(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow, TRect& ARect,
                                        TListKivDrawState AState) {
  FDessinCellule.DessinerTitreProtege(AColonne, ACol, ARow, ARect, AState);
}

void TNorvikListe::DessinerCelluleCumul(const TRect& ARect, TypeInfoCumul& ACumul, TypeInfosCell& AInfosCell,
                                        TListKivDrawState AState) {
  FDessinCellule.DessinerCelluleCumul(ARect, ACumul, AInfosCell, AState);
}

TRect TNorvikListe::GetRectTexteCumul(const TRect& ARect, const TypeInfoCumul& ACumul) {
  return FDessinCellule.GetRectTexteCumul(ARect, ACumul);
}

void TNorvikListe::DisposerCellulesScindees(TypeInfosCell& AInfosCell) {
  FDessinCellule.DisposerCellulesScindees(AInfosCell);
}

void TNorvikListe::DessinerInfosCell(TypeInfosCell& AInfosCell, TListKivDrawState AState, bool ACumul) {
  FDessinCellule.DessinerInfosCell(AInfosCell, AState, ACumul);
}

void TNorvikListe::DessinerCelluleErreur(const TRect& ARect) { FDessinCellule.DessinerCelluleErreur(ARect); }

void TNorvikListe::SetEspionPeinture(bool AValeur) {
  if (AValeur == FEspionPeinture) return;
  FEspionPeinture = AValeur;
  FTraceDessin = TypeTraceDessin();
  FProfondeurTrace = 0;
  FMaxSurdessin = 0;
  FPireCellule = {-1, -1};
  Invalidate();
}

void TNorvikListe::SetAvecColonneCoche(bool AValeur) {
  if (AValeur == FAvecColonneCoche) return;
  FAvecColonneCoche = AValeur;
  if (AValeur && FFixedCols < 1) SetFixedCols(1);
  Invalidate();
}

Integer TNorvikListe::GetLargeurColonneCoche() {
  if (!FAvecColonneCoche || FColCount <= 0 || (FFixedCols == 0 && FHautGauche.X != 0)) return 0;
  return GetLargeurColonneBrute(0) + FStructPaint.FDrawInfo.EffectiveHorzLineWidth;
}
