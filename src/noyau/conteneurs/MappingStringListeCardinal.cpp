/*
 * Orders lists by length before content, so {9} comes before {1, 2}, and holds the map
 * instantiation the header declares extern.
 */
#include "noyau/conteneurs/MappingStringListeCardinal.h"

Integer TOrdreStringListeCardinal::ComparerValeurs(const TypeListe<Cardinal>& A, const TypeListe<Cardinal>& B) {
  if (A.Nombre != B.Nombre) return A.Nombre < B.Nombre ? -1 : 1;
  for (Integer I = 0; I < A.Nombre; ++I) {
    const Cardinal LA = A.Elements.at(I), LB = B.Elements.at(I);
    if (LA != LB) return LA < LB ? -1 : 1;
  }
  return 0;
}

template struct TMapping<String, TypeListe<Cardinal>, TOrdreStringListeCardinal>;
