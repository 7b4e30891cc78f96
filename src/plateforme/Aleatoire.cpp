/*
 * Each draw, whatever its form, steps the one shared seed exactly once and scales the new state,
 * so mixed calls consume a single sequence.
 */
#include "plateforme/Aleatoire.h"

#include <chrono>

Integer RandSeed = 0;

namespace {

Cardinal Avancer() {
  // Unsigned arithmetic wraps modulo 2^32; the same product on Integer would overflow.
  const Cardinal Graine = static_cast<Cardinal>(RandSeed) * 0x08088405u + 1u;
  RandSeed = static_cast<Integer>(Graine);
  return Graine;
}

}  // namespace

void Randomize() {
  const auto Tics = std::chrono::steady_clock::now().time_since_epoch().count();
  RandSeed = static_cast<Integer>(static_cast<Cardinal>(Tics));
}

Integer Random(Integer ARange) {
  const UInt64 Graine = Avancer();
  return static_cast<Integer>(static_cast<Cardinal>((Graine * static_cast<Cardinal>(ARange)) >> 32));
}

double Random() { return static_cast<double>(Avancer()) * 0x1p-32; }

Integer RandomRange(Integer AFrom, Integer ATo) {
  const Integer Bas = AFrom < ATo ? AFrom : ATo;
  const Integer Haut = AFrom < ATo ? ATo : AFrom;
  // The unsigned difference holds spans wider than Integer: from -2147483648 to 2147483647 it is
  // 4294967295.
  const Cardinal Ecart = static_cast<Cardinal>(Haut) - static_cast<Cardinal>(Bas);
  return static_cast<Integer>(static_cast<Cardinal>(Random(static_cast<Integer>(Ecart))) + static_cast<Cardinal>(Bas));
}
