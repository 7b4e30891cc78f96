#pragma once
// The product's assistance information as the maker's web service gives it: the items of important
// information, and the outcome of the request.

#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "noyau/types/Couleurs.h"
#include "plateforme/Types.h"

struct TypeInfoImportante {
  Cardinal IDTypeInfo = 0;
  // The name of an icon-font glyph.
  String PelmFont;
  String Libelle;
  // An https address.
  String URL;
  TColor FontColor = clNone;
  TColor PelmFColor = clNone;

  friend bool operator==(const TypeInfoImportante&, const TypeInfoImportante&) = default;
};

enum class TypeErreurAccesAssistance : Byte { eaaServiceIndisponible, eaaXmlIllisible, eaaOK };
