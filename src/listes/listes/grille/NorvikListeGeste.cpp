// The sizing and moving gestures are their part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::PeindreRetourGeste(TCanvas& ACanvas) { FGeste.PeindreRetourGeste(ACanvas); }
