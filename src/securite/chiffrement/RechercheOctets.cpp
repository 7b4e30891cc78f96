/*
 * Finds a byte pattern by a forward scan with std::search and turns the pointer found into an
 * offset.
 */
#include "securite/chiffrement/RechercheOctets.h"

#include <algorithm>

Integer PositionOctets(const void* AMotif, Integer ALongueurMotif, const void* ABuffer, Integer ALongueurBuffer) {
  if (ALongueurMotif < 0 || ALongueurBuffer < ALongueurMotif) return -1;
  const auto* Debut = static_cast<const Byte*>(ABuffer);
  const auto* Fin = Debut + ALongueurBuffer;
  const auto* Motif = static_cast<const Byte*>(AMotif);
  const auto* Trouve = std::search(Debut, Fin, Motif, Motif + ALongueurMotif);
  // The length test matters for an empty pattern in an empty buffer: Trouve equals Fin there, yet
  // the answer is 0.
  return Trouve == Fin && ALongueurMotif > 0 ? -1 : static_cast<Integer>(Trouve - Debut);
}
