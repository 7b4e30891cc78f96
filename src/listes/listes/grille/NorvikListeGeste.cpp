// The sizing and moving gestures are their part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/GesteColonnesGrille.h"

void TNorvikListe::PeindreRetourGeste(TCanvas& ACanvas) { Geste().PeindreRetourGeste(ACanvas); }
