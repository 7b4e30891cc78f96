#pragma once
// A Delphi set known only by its size, with no member type: N bytes, ordinal k at bit k mod 8 of byte k div 8.
// Option records hold one where a set is declared without type information; its members are plain ordinals.

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Types.h"

#include <array>
#include <initializer_list>

template <int N>
struct TEnsembleNonType {
  static_assert(N >= 1 && N <= 32, "un ensemble occupe de 1 à 32 octets");
  static constexpr int TailleStockee = N;

  constexpr TEnsembleNonType() = default;
  constexpr TEnsembleNonType(std::initializer_list<int> AOrdinaux) {
    for (const int Ordinal : AOrdinaux)
      Inclure(Ordinal);
  }

  // An ordinal outside 0 .. 8 N - 1 is never a member: Inclure ignores it.
  constexpr bool Contient(int AOrdinal) const {
    return DansEtendue(AOrdinal) && ((Octets[AOrdinal / 8] >> (AOrdinal % 8)) & 1) != 0;
  }
  constexpr void Inclure(int AOrdinal) {
    if (DansEtendue(AOrdinal)) Octets[AOrdinal / 8] = static_cast<Byte>(Octets[AOrdinal / 8] | (1u << (AOrdinal % 8)));
  }

  friend constexpr bool operator==(const TEnsembleNonType&, const TEnsembleNonType&) = default;

  // EArgumentException unless AOctets holds N bytes.
  static TEnsembleNonType DepuisOctets(const TBytes& AOctets) {
    if (AOctets.size() != N) throw EArgumentException(STailleEnsembleIncorrecte, {AOctets.size(), N});
    TEnsembleNonType LEnsemble;
    for (int I = 0; I < N; ++I)
      LEnsemble.Octets[I] = static_cast<Byte>(AOctets[I]);
    return LEnsemble;
  }

  std::array<Byte, N> Octets{};

private:
  static constexpr bool DansEtendue(int AOrdinal) { return AOrdinal >= 0 && AOrdinal < 8 * N; }
};
