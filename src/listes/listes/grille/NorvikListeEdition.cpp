#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/EditionGrille.h"

// In-place editing is its part's: these forward to it.
void TNorvikListe::AjusterRect(TRect& ARect, const TRect& ARectPropose) { Edition().AjusterRect(ARect, ARectPropose); }
