#pragma once
// Strings to lists of cardinals: keys by UTF-16 code unit, case-sensitive; values shorter list first, then
// item by item.

#include "noyau/conteneurs/GenericsListe.h"
#include "noyau/conteneurs/MappingCardinalString.h"

struct TOrdreStringListeCardinal {
  static Integer ComparerCles(const String& A, const String& B) { return ComparerChainesOrdinal(A, B); }
  static Integer ComparerValeurs(const TypeListe<Cardinal>& A, const TypeListe<Cardinal>& B);
};

extern template struct TMapping<String, TypeListe<Cardinal>, TOrdreStringListeCardinal>;
using TMappingStringListeCardinal = TMapping<String, TypeListe<Cardinal>, TOrdreStringListeCardinal>;
