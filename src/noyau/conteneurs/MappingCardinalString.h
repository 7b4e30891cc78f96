#pragma once
// Cardinal keys to strings: keys in unsigned order, values by UTF-16 code unit, case-sensitive.

#include "noyau/conteneurs/TemplateMapping.h"

Integer ComparerChainesOrdinal(const String& A, const String& B);

struct TOrdreCardinalString {
  static Integer ComparerCles(Cardinal A, Cardinal B) { return A < B ? -1 : (B < A ? 1 : 0); }
  static Integer ComparerValeurs(const String& A, const String& B) { return ComparerChainesOrdinal(A, B); }
};

extern template struct TMapping<Cardinal, String, TOrdreCardinalString>;
using TMappingCardinalString = TMapping<Cardinal, String, TOrdreCardinalString>;
