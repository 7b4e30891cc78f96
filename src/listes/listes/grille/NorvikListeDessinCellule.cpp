// Drawing one cell is its part's, the paint spy with it: the trace that the drawing procedures announce to the
// grid goes to it. The check column stays here.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/DessinCelluleGrille.h"

void TNorvikListe::DebutTraceDessin(const char16_t* ANom) { DessinCellule().DebutTraceDessin(ANom); }

void TNorvikListe::FinTraceDessin() { DessinCellule().FinTraceDessin(); }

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
