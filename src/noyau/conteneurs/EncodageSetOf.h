#pragma once
// Sets of byte-sized ordinals as short texts such as [1..3,5]: how option wrappers and parameter frames
// store sets of enumeration values. The decoder reads outside input.

#include "plateforme/Types.h"

#include <array>

// A set of the ordinals 0 .. 255: bit k of byte k div 8 stands for k, least significant bit first.
struct TypeSetOfByte {
  std::array<Byte, 32> Octets{};

  bool Contient(Byte AOrdinal) const { return (Octets[AOrdinal / 8] >> (AOrdinal % 8)) & 1; }
  void Inclure(Byte AOrdinal) { Octets[AOrdinal / 8] |= Byte(1u << (AOrdinal % 8)); }
  friend bool operator==(const TypeSetOfByte&, const TypeSetOfByte&) = default;
};

class TEncodageSetOf final {
public:
  TEncodageSetOf() = delete;

  // Runs of members as "a..b", single members as "a", comma-separated, in brackets; always True.
  static bool EncoderSetOfEnCHaine(String& AChaine, const TypeSetOfByte& ASetOf);
  // True when the whole text was valid. At the first invalid item decoding stops: the set keeps the
  // ordinals read before it. Numbers are taken modulo 256.
  static bool DecoderChaineEnSetOf(const String& AChaine, TypeSetOfByte& ASetOf);
};
