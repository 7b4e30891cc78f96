// Drawing one cell is its part's: these forward to it. The paint spy's switch and the check column stay here.
#include "listes/listes/grille/NorvikListe.h"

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
