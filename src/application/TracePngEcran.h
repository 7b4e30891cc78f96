#pragma once
// TDebuggerListeImage records which PNG resources, icon-font characters and raw texts the GUI draws, so
// that the structure spy can list what one control paints (it calls Reset, makes the control paint, then
// reads the record). Recording happens only while the developer option EspionStructureNorvik of the
// libraries' options is on.
// Main thread only, no lock.

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "plateforme/Types.h"

#include <map>

class TDebuggerListeImage final {
public:
  TDebuggerListeImage() = delete;

  enum class TDebugType : Byte { dtPelmChar, dtPng, dtTextBrut };

  static void TracePelmFontChar(const String& AChars);
  static void TraceImgRessource(const String& AImgRes);
  static void TraceTexteBrut(const String& ATexte);
  static void Reset();
  // The texts recorded, each once, sorted, by kind; a kind with nothing recorded is absent.
  static const std::map<TDebugType, TypeEnsemble<String>>& GetEnregistrements();

private:
  static void Enregistrer(const String& ATexte, TDebugType AType);
};
