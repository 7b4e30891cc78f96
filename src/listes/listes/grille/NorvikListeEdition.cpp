#include "listes/listes/grille/NorvikListe.h"

// In-place editing is its part's: these forward to it.
void TNorvikListe::AjusterRect(TRect& ARect, const TRect& ARectPropose) { FEdition.AjusterRect(ARect, ARectPropose); }
