// The developer's tools are their part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

String TNorvikListe::AjouterTableDebugHint(const String& AHint, Integer AX, Integer AY) {
  return FDebug.AjouterTableDebugHint(AHint, AX, AY);
}

std::optional<TypeDicoDebug> TNorvikListe::GetInfosDebug(TypeEnsembleDebugGenerique AGenres) {
  return FDebug.GetInfosDebug(AGenres);
}

TDbgCommandList TNorvikListe::GetCommandesDebug() { return FDebug.GetCommandesDebug(); }

String TNorvikListe::ExporterRapportSurAccederHint() { return FDebug.ExporterRapportSurAccederHint(); }
