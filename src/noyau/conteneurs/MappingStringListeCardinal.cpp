#include "noyau/conteneurs/MappingStringListeCardinal.h"

Integer TOrdreStringListeCardinal::ComparerValeurs(const TypeListe<Cardinal>& A, const TypeListe<Cardinal>& B) {
  if (A.Nombre != B.Nombre)
    return A.Nombre < B.Nombre ? -1 : 1;
  for (Integer i = 0; i < A.Nombre; ++i) {
    const Cardinal a = A.Elements.at(i), b = B.Elements.at(i);
    if (a != b)
      return a < b ? -1 : 1;
  }
  return 0;
}

template struct TMapping<String, TypeListe<Cardinal>, TOrdreStringListeCardinal>;
