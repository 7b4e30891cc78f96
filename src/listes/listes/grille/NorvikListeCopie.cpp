// The copy is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::CopierLignes(Integer ANiveau, bool ASelection) { FExport.CopierLignes(ANiveau, ASelection); }
