#pragma once
// Numbering of list items: decimal, letters (A..Z, AA...) or Roman numerals.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

enum class TypeNumerotation : Byte { n123, nABC, NRoman };

class TNumerotation final : public TClasseNonInstanciable {
public:
  // Letters use the low 16 bits of the value; Roman numerals cover 1 to 999 (from 1000 on only the value
  // modulo 100 is written). 0 gives the empty text in both.
  static QString IntToTypeNumerotation(Integer AValue, TypeNumerotation AFormat);
};
