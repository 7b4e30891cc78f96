#pragma once
// The Windows GUID: its text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its 16-byte memory layout
// (D1, D2, D3 little-endian, D4 as is), which is what the wire and the files carry.

#include "plateforme/Types.h"

#include <array>
#include <compare>
#include <cstddef>
#include <functional>

struct TGUID;

namespace guid_detail {

constexpr int ValeurHexa(char32_t AChiffre) {
  if (AChiffre >= U'0' && AChiffre <= U'9') return static_cast<int>(AChiffre - U'0');
  if (AChiffre >= U'A' && AChiffre <= U'F') return static_cast<int>(AChiffre - U'A') + 10;
  if (AChiffre >= U'a' && AChiffre <= U'f') return static_cast<int>(AChiffre - U'a') + 10;
  return -1;
}

// Reads ANombre hex digits from ATexte; false on any other character.
template <class C>
constexpr bool LireHexa(const C* ATexte, int ANombre, std::uint32_t& AValeur) {
  AValeur = 0;
  for (int I = 0; I < ANombre; ++I) {
    const int Chiffre = ValeurHexa(static_cast<char32_t>(ATexte[I]));
    if (Chiffre < 0) return false;
    AValeur = (AValeur << 4) | static_cast<std::uint32_t>(Chiffre);
  }
  return true;
}

}  // namespace guid_detail

struct TGUID {
  Cardinal D1 = 0;
  Word D2 = 0;
  Word D3 = 0;
  std::array<Byte, 8> D4{};

  static constexpr std::size_t LongueurTexte = 38;
  static constexpr std::size_t TailleOctets = 16;

  // Parses exactly LongueurTexte characters in braces, hex digits of either case.
  template <class C>
  static constexpr bool Analyser(const C* ATexte, std::size_t ALongueur, TGUID& AGuid);

  // For constants: `static constexpr TGUID IID = TGUID::De("{...}")` does not compile if the text is malformed.
  template <std::size_t N>
  static consteval TGUID De(const char (&ATexte)[N]) {
    static_assert(N == LongueurTexte + 1, "un GUID s'écrit {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    TGUID Guid;
    if (!Analyser(ATexte, N - 1, Guid)) throw "GUID mal formé";
    return Guid;
  }

  // The Windows memory layout: ADestination and ASource hold TailleOctets bytes.
  constexpr void EcrireOctets(Byte* ADestination) const;
  static constexpr TGUID LireOctets(const Byte* ASource);

  TBytes ToByteArray() const;
  // Reads the layout at AIndexDepart; EArgumentException when fewer than 16 bytes are there.
  static TGUID Create(const TBytes& AOctets, qsizetype AIndexDepart = 0);

  friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
  friend constexpr std::strong_ordering operator<=>(const TGUID&, const TGUID&) = default;
};

static_assert(sizeof(TGUID) == TGUID::TailleOctets);

template <class C>
constexpr bool TGUID::Analyser(const C* ATexte, std::size_t ALongueur, TGUID& AGuid) {
  if (ALongueur != LongueurTexte || ATexte[0] != C('{') || ATexte[37] != C('}')) return false;
  constexpr std::size_t CTirets[4] = {9, 14, 19, 24};
  for (const std::size_t Tiret : CTirets)
    if (ATexte[Tiret] != C('-')) return false;
  std::uint32_t LValeur = 0;
  if (!guid_detail::LireHexa(ATexte + 1, 8, LValeur)) return false;
  AGuid.D1 = LValeur;
  if (!guid_detail::LireHexa(ATexte + 10, 4, LValeur)) return false;
  AGuid.D2 = static_cast<Word>(LValeur);
  if (!guid_detail::LireHexa(ATexte + 15, 4, LValeur)) return false;
  AGuid.D3 = static_cast<Word>(LValeur);
  constexpr std::size_t CPositionsD4[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t I = 0; I < 8; ++I) {
    if (!guid_detail::LireHexa(ATexte + CPositionsD4[I], 2, LValeur)) return false;
    AGuid.D4[I] = static_cast<Byte>(LValeur);
  }
  return true;
}

constexpr void TGUID::EcrireOctets(Byte* ADestination) const {
  for (int I = 0; I < 4; ++I)
    ADestination[I] = static_cast<Byte>(D1 >> (8 * I));
  for (int I = 0; I < 2; ++I) {
    ADestination[4 + I] = static_cast<Byte>(D2 >> (8 * I));
    ADestination[6 + I] = static_cast<Byte>(D3 >> (8 * I));
  }
  for (std::size_t I = 0; I < 8; ++I)
    ADestination[8 + I] = D4[I];
}

constexpr TGUID TGUID::LireOctets(const Byte* ASource) {
  TGUID Guid;
  for (int I = 3; I >= 0; --I)
    Guid.D1 = (Guid.D1 << 8) | ASource[I];
  Guid.D2 = static_cast<Word>(ASource[4] | (ASource[5] << 8));
  Guid.D3 = static_cast<Word>(ASource[6] | (ASource[7] << 8));
  for (std::size_t I = 0; I < 8; ++I)
    Guid.D4[I] = ASource[8 + I];
  return Guid;
}

inline constexpr TGUID GUID_NULL{};

inline constexpr bool IsEqualGUID(const TGUID& AGuid1, const TGUID& AGuid2) { return AGuid1 == AGuid2; }
inline constexpr bool IsNullGUID(const TGUID& AGuid) { return AGuid == GUID_NULL; }

// Upper case, in braces.
String GUIDToString(const TGUID& AGuid);
// EConvertError (SInvalidGUID) on malformed text.
TGUID StringToGUID(const String& ATexte);
bool TryStringToGUID(const String& ATexte, TGUID& AGuid);
// A random (version 4) GUID from the system's generator.
TGUID CreateGUID();

std::size_t qHash(const TGUID& AGuid, std::size_t ASemence = 0) noexcept;

template <>
struct std::hash<TGUID> {
  std::size_t operator()(const TGUID& AGuid) const noexcept { return qHash(AGuid); }
};
