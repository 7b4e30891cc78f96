/*
 * Tests, sets and clears cycle bits, ignoring cycles out of range; cycle 70 is bit 6 of word 1.
 */
#include "noyau/types/Domaines.h"

namespace {

UInt64 Bit(Integer ACycle) { return UInt64{1} << (ACycle % 64); }

}  // namespace

bool TypeDomaine::Contient(Integer ACycle) const {
  if (ACycle < 1 || ACycle > NumCycleMax) return false;
  if (ACycle >= 64 && !EstEtendu()) return false;
  return (Valeur[ACycle / 64] & Bit(ACycle)) != 0;
}

void TypeDomaine::Inclure(TypeNumCycle ACycle) {
  // Cycle 0 must be refused, as its bit is the extended mark.
  if (ACycle < 1 || ACycle > NumCycleMax) return;
  Valeur[ACycle / 64] |= Bit(ACycle);
  if (ACycle >= 64) Valeur[0] |= MarqueDomaineEtendu;
}

void TypeDomaine::Exclure(TypeNumCycle ACycle) {
  if (ACycle < 1 || ACycle > NumCycleMax) return;
  // The extended mark stays, even when words 1 to 3 become empty.
  Valeur[ACycle / 64] &= ~Bit(ACycle);
}
