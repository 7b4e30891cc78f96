// The developer's tools are their part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

std::optional<TypeDicoDebug> TNorvikListe::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  return FDebug.GetInfosDebug(AGenres);
}

TDbgCommandList TNorvikListe::GetCommandesDebug() { return FDebug.GetCommandesDebug(); }
