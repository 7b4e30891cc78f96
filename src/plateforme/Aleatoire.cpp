#include "plateforme/Aleatoire.h"

#include <chrono>

Integer RandSeed = 0;

namespace {

Cardinal Avancer() {
  const Cardinal graine = static_cast<Cardinal>(RandSeed) * 0x08088405u + 1u;
  RandSeed = static_cast<Integer>(graine);
  return graine;
}

} // namespace

void Randomize() {
  const auto tics = std::chrono::steady_clock::now().time_since_epoch().count();
  RandSeed = static_cast<Integer>(static_cast<Cardinal>(tics));
}

Integer Random(Integer ARange) {
  const UInt64 graine = Avancer();
  return static_cast<Integer>(static_cast<Cardinal>((graine * static_cast<Cardinal>(ARange)) >> 32));
}

double Random() { return static_cast<double>(Avancer()) * 0x1p-32; }

Integer RandomRange(Integer AFrom, Integer ATo) {
  const Integer bas = AFrom < ATo ? AFrom : ATo;
  const Integer haut = AFrom < ATo ? ATo : AFrom;
  const Cardinal ecart = static_cast<Cardinal>(haut) - static_cast<Cardinal>(bas);
  return static_cast<Integer>(static_cast<Cardinal>(Random(static_cast<Integer>(ecart))) + static_cast<Cardinal>(bas));
}
