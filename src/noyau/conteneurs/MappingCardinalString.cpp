/*
 * Orders strings by raw code units, so "Z" comes before "a", and holds the one map instantiation
 * that the header declares extern.
 */
#include "noyau/conteneurs/MappingCardinalString.h"

#include <string_view>

Integer ComparerChainesOrdinal(const String& A, const String& B) {
  const std::u16string_view LA(reinterpret_cast<const char16_t*>(A.utf16()), std::size_t(A.size()));
  const std::u16string_view LB(reinterpret_cast<const char16_t*>(B.utf16()), std::size_t(B.size()));
  const int C = LA.compare(LB);
  return C < 0 ? -1 : (C > 0 ? 1 : 0);
}

template struct TMapping<Cardinal, String, TOrdreCardinalString>;
