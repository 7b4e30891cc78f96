/*
 * Keeps sets of cycle numbers as bits of 64-bit words, cycle 70 being bit 6 of word 1, and
 * compares and prints them.
 */
#include "noyau/Domaines.h"

namespace {

UInt64 Bit(Integer ACycle) { return UInt64{1} << (ACycle % 64); }

}  // namespace

bool TypeDomaine::Contient(Integer ACycle) const {
  if (ACycle < 1 || ACycle > NumCycleMax)
    return false;
  // The upper words count only under the extended mark, which Inclure sets from cycle 64 on.
  if (ACycle >= 64 && !EstEtendu())
    return false;
  return (Valeur[ACycle / 64] & Bit(ACycle)) != 0;
}

void TypeDomaine::Inclure(TypeNumCycle ACycle) {
  if (ACycle < 1 || ACycle > NumCycleMax)
    return;
  Valeur[ACycle / 64] |= Bit(ACycle);
  if (ACycle >= 64)
    Valeur[0] |= MarqueDomaineEtendu;
}

void TypeDomaine::Exclure(TypeNumCycle ACycle) {
  if (ACycle < 1 || ACycle > NumCycleMax)
    return;
  // The extended mark stays, even when no cycle above 63 remains.
  Valeur[ACycle / 64] &= ~Bit(ACycle);
}

Integer TComparerDomaine::ComparerDomaines(const TypeDomaine& A, const TypeDomaine& B) {
  for (int I = 3; I >= 0; --I) {
    UInt64 X = A.Valeur[I];
    UInt64 Y = B.Valeur[I];
    if (I == 0) {
      // Ignoring the mark makes a domain that gained and lost cycle 70 equal to one that never
      // held it.
      X &= ~MarqueDomaineEtendu;
      Y &= ~MarqueDomaineEtendu;
    }
    if (X != Y)
      return X < Y ? -1 : 1;
  }
  return 0;
}

QString TStringReprDomaine::ToStringRepr(const TypeDomaine& AContenu) {
  QString Texte = u"["_s;
  bool Premier = true;
  Integer Cycle = 1;
  while (Cycle <= NumCycleMax) {
    if (!AContenu.Contient(Cycle)) {
      ++Cycle;
      continue;
    }
    Integer Fin = Cycle;
    // Stops at the latest past NumCycleMax, where Contient answers false. Cycles 1, 2, 3 and 7
    // give [1..3,7].
    while (AContenu.Contient(Fin + 1))
      ++Fin;
    if (!Premier)
      Texte += u',';
    Premier = false;
    Texte += QString::number(Cycle);
    if (Fin > Cycle)
      Texte += u".."_s + QString::number(Fin);
    Cycle = Fin + 1;
  }
  return Texte + u']';
}
