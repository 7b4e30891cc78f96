/*
 * Files drawn texts by kind in one process-wide map, which lives until Reset empties it. The three
 * Trace entry points differ only in the kind they pass on to Enregistrer.
 */
#include "application/TracePngEcran.h"

#include "objets/options/OptionsLibrairies.h"

namespace {
std::map<TDebuggerListeImage::TDebugType, TypeEnsemble<String>> GEnregistrements;
}  // namespace

void TDebuggerListeImage::TracePelmFontChar(const String& AChars) { Enregistrer(AChars, TDebugType::dtPelmChar); }

void TDebuggerListeImage::TraceImgRessource(const String& AImgRes) { Enregistrer(AImgRes, TDebugType::dtPng); }

void TDebuggerListeImage::TraceTexteBrut(const String& ATexte) { Enregistrer(ATexte, TDebugType::dtTextBrut); }

void TDebuggerListeImage::Reset() { GEnregistrements.clear(); }

// Returns the live map, not a copy: a later Reset or trace changes what the caller sees.
const std::map<TDebuggerListeImage::TDebugType, TypeEnsemble<String>>& TDebuggerListeImage::GetEnregistrements() {
  return GEnregistrements;
}

void TDebuggerListeImage::Enregistrer(const String& ATexte, TDebugType AType) {
  // The option is read on each call, so a change applies from the next trace on.
  if (!OptionsLibrairies().EspionStructureNorvik || ATexte.isEmpty()) return;
  GEnregistrements[AType].Inclure(ATexte);
}
