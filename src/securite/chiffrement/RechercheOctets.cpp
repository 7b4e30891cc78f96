#include "securite/chiffrement/RechercheOctets.h"

#include <algorithm>

Integer PositionOctets(const void* AMotif, Integer ALongueurMotif, const void* ABuffer, Integer ALongueurBuffer) {
  if (ALongueurMotif < 0 || ALongueurBuffer < ALongueurMotif)
    return -1;
  const auto* debut = static_cast<const Byte*>(ABuffer);
  const auto* fin = debut + ALongueurBuffer;
  const auto* motif = static_cast<const Byte*>(AMotif);
  const auto* trouve = std::search(debut, fin, motif, motif + ALongueurMotif);
  return trouve == fin && ALongueurMotif > 0 ? -1 : static_cast<Integer>(trouve - debut);
}
