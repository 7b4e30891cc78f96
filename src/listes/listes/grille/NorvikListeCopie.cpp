// The copy is its part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/ExportGrille.h"

void TNorvikListe::CopierLignes(Integer ANiveau, bool ASelection) { Export().CopierLignes(ANiveau, ASelection); }
