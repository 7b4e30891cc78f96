/*
 * Turns a pair of program kinds into one bit through a table, then tests or changes that bit in
 * FValeur. A pair without a bit has 0 in the table, which makes the test false and the change
 * neutral without any special case.
 */
#include "noyau/types/Type_ParametreInterdictionApplication.h"

#include <array>

namespace {

using P = TypeParametreSecuriteClientServeur;

// Column 0 stands for the data server.
constexpr int Colonne(P AGenre) {
  switch (AGenre) {
  case P::ParametreSecurite_AdresseServeurHttp: return 1;
  case P::ParametreSecurite_AdresseRelais: return 2;
  case P::ParametreSecurite_AdresseServiceWeb: return 3;
  case P::ParametreSecurite_AdresseClientEchangeData: return 4;
  case P::ParametreSecurite_AdresseClient: return 5;
  // The remaining kinds share column 0 with the data server, so the index stays within the table.
  default: return 0;
  }
}

// [connecting][target]; the bits are stored settings, hence not in column order.
constexpr std::array<std::array<Cardinal, 6>, 6> CBits{{
    {0, 0, 0, 0, 0, 0},
    {0x1, 0, 0, 0, 0, 0},
    {0x2, 0, 0, 0, 0, 0},
    {0x4, 0, 0, 0, 0, 0},
    {0x80, 0, 0, 0, 0, 0},
    {0x8, 0x10, 0x20, 0x40, 0x100, 0},
}};

// A client towards a relay reads CBits[5][2], which is 0x20; the reverse direction reads
// CBits[2][5], which is 0.
constexpr Cardinal Bit(P AConnectant, P ACible) { return CBits[Colonne(AConnectant)][Colonne(ACible)]; }

}  // namespace

bool TypeParametreInterdictionApplication::EstInterdit(P AConnectant, P ACible) const {
  return (FValeur & Bit(AConnectant, ACible)) != 0;
}

void TypeParametreInterdictionApplication::SetInterdit(P AConnectant, P ACible, bool AInterdit) {
  const Cardinal Masque = Bit(AConnectant, ACible);
  FValeur = AInterdit ? FValeur | Masque : FValeur & ~Masque;
}
