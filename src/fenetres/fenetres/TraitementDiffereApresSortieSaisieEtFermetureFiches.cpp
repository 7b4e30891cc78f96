/*
 * Makes a treatment wait by closing windows once on construction and again at each state query,
 * until a pass finds nothing.
 */
#include "fenetres/fenetres/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"

#include "fenetres/fenetres/FermetureFenetres.h"

#include "vcl/controles/Controls.h"

TTraitementDiffereApresSortieSaisieEtFermetureFiches::TTraitementDiffereApresSortieSaisieEtFermetureFiches(
    TControl* AControle)
    : FControle(AControle) {
  if (AControle) SortirSaisieEtFermerFenetres(AControle);
}

TypeEtatTraitementDiffere TTraitementDiffereApresSortieSaisieEtFermetureFiches::GetEtat(bool ATerminee) {
  // Tested first, so that no window is closed for a treatment about to be dropped.
  if (ATerminee) return TypeEtatTraitementDiffere::etdAbandonner;
  // FControle turns null if the control is destroyed meanwhile; the treatment is then ready.
  if (FControle && SortirSaisieEtFermerFenetres(FControle)) return TypeEtatTraitementDiffere::etdPasEncore;
  return TypeEtatTraitementDiffere::etdPret;
}
