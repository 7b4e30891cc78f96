#include "application/TracePngEcran.h"

namespace {
std::map<TDebuggerListeImage::TDebugType, TypeEnsemble<String>> GEnregistrements;
bool GEspionStructureNorvik = false;
}  // namespace

void TDebuggerListeImage::TracePelmFontChar(const String& AChars) { Enregistrer(AChars, TDebugType::dtPelmChar); }

void TDebuggerListeImage::TraceImgRessource(const String& AImgRes) { Enregistrer(AImgRes, TDebugType::dtPng); }

void TDebuggerListeImage::TraceTexteBrut(const String& ATexte) { Enregistrer(ATexte, TDebugType::dtTextBrut); }

void TDebuggerListeImage::Reset() { GEnregistrements.clear(); }

const std::map<TDebuggerListeImage::TDebugType, TypeEnsemble<String>>& TDebuggerListeImage::GetEnregistrements() {
  return GEnregistrements;
}

bool TDebuggerListeImage::GetEspionStructureNorvik() { return GEspionStructureNorvik; }

void TDebuggerListeImage::SetEspionStructureNorvik(bool AActif) { GEspionStructureNorvik = AActif; }

void TDebuggerListeImage::Enregistrer(const String& ATexte, TDebugType AType) {
  if (!GEspionStructureNorvik || ATexte.isEmpty()) return;
  GEnregistrements[AType].Inclure(ATexte);
}
