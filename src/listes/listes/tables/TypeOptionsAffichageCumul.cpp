/*
 * Refills a row's grouping options from their defaults, so buttons, negative indent or arrow
 * column set before the call are lost.
 */
#include "listes/listes/tables/TypeOptionsAffichageCumul.h"

void TypeOptionsAffichageCumul::InitCumulLigne(bool AEstDeploye, bool APersonnaliser, Integer ANiveau,
                                               Integer ANiveauMax) {
  Initialiser();
  FEstUnCumul = true;
  FPropagerCoche = true;
  FEstCheckCumul = true;
  FGenreCumul = APersonnaliser ? TypeDessinCumul::dcLigneCustom : TypeDessinCumul::dcLigne;
  FEstDeploye = AEstDeploye;
  FNiveau = ANiveau;
  FNiveauMax = ANiveauMax;
}
