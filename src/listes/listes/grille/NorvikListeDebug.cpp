// The developer's tools are their part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/DebugGrille.h"

std::optional<TypeDicoDebug> TNorvikListe::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  return Debug().GetInfosDebug(AGenres);
}

TDbgCommandList TNorvikListe::GetCommandesDebug() { return Debug().GetCommandesDebug(); }
