/*
 * Builds a label ending in a colon from RS_Libelle_S.
 */
#include "noyau/texte/ChainesStd.h"

#include "plateforme/Format.h"

String FormaterLibelleDeuxPoints(const String& ALibelle) { return Format(RS_Libelle_S, {ALibelle}); }
