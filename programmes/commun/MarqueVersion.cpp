// The product's version, marked in the bytes of the programs that carry it, where GetVersionExecutable reads
// it: a console judges a server's compatibility by it.

#include "noyau/calcul/Version.h"

#include <array>
#include <cstddef>

namespace {

template <std::size_t N, std::size_t M>
constexpr std::array<char, N + M - 1> Concatener(const char (&ADebut)[N], const char (&AFin)[M]) {
  std::array<char, N + M - 1> Resultat{};
  for (std::size_t I = 0; I + 1 < N; ++I)
    Resultat[I] = ADebut[I];
  for (std::size_t I = 0; I < M; ++I)
    Resultat[N - 1 + I] = AFin[I];
  return Resultat;
}

[[gnu::used]] constexpr std::array MarqueVersionProduit = Concatener(MarqueurVersion, NORVIK_VERSION_PRODUIT);

}  // namespace
