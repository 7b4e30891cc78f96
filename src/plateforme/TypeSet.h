/*
 * Reads the bounds of an enumeration from its description at compile time and derives from them
 * the size, the word count and the range mask of a set. Members are bits in 64-bit words, bit 0
 * standing for ordinal Decalage: Mot and Masque turn an ordinal into a word and a bit, and
 * BitSuivant finds the set bits again for the iterators. Bits outside Min..Max stay zero, since
 * Include tests the range and DepuisOctets masks what it reads; counting, comparing and iterating
 * rely on that.
 */
#pragma once
// The Delphi set of an enumeration described by BOOST_DESCRIBE_ENUM, with the RTL's stored layout: the bytes
// from Min div 8 to Max div 8 (3 bytes rounded up to 4), the bit of ordinal o at position o - 8 * (Min div 8).
// A fixed bit array: no allocation, every operation constexpr except the conversions to and from bytes.

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Types.h"

#include <boost/describe/enumerators.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>

namespace typeset_detail {

// Declared without a body, so that anything but a list of enumerator descriptors fails to compile.
template <class L>
struct Bornes;

template <template <class...> class L, class... D>
struct Bornes<L<D...>> {
  static_assert(sizeof...(D) > 0, "un ensemble demande une énumération d'au moins une valeur");
  // The fold visits the descriptors one by one, so the enumerators need not be declared in ordinal
  // order. The starting value lies above the ordinals a set accepts, so the first one replaces it.
  static constexpr int Min = [] {
    int LMin = 1 << 30;
    ((LMin = static_cast<int>(D::value) < LMin ? static_cast<int>(D::value) : LMin), ...);
    return LMin;
  }();
  static constexpr int Max = [] {
    int LMax = -1;
    ((LMax = static_cast<int>(D::value) > LMax ? static_cast<int>(D::value) : LMax), ...);
    return LMax;
  }();
};

// Outside the class template, so that the throwing code is not instantiated again for each
// enumeration.
[[noreturn]] inline void LeverTailleIncorrecte(qsizetype ARecue, int AAttendue) {
  throw EArgumentException(STailleEnsembleIncorrecte, {ARecue, AAttendue});
}

}  // namespace typeset_detail

template <class E>
class TypeSet {
  static_assert(std::is_enum_v<E>, "TypeSet demande une énumération");
  static_assert(boost::describe::has_describe_enumerators<E>::value,
                "l'énumération d'un TypeSet doit être décrite par BOOST_DESCRIBE_ENUM");
  using Bornes = typeset_detail::Bornes<boost::describe::describe_enumerators<E>>;

public:
  static constexpr int Min = Bornes::Min;
  static constexpr int Max = Bornes::Max;
  static_assert(Min >= 0 && Max <= 255, "les ordinaux d'un ensemble vont de 0 à 255");
  // With ordinals 10 to 20, bytes 1 to 2 give 2 bytes; with 0 to 17, bytes 0 to 2 give 3, stored
  // as 4.
  static constexpr int TailleStockee = (Max / 8 - Min / 8 + 1) == 3 ? 4 : (Max / 8 - Min / 8 + 1);

  constexpr TypeSet() = default;
  constexpr TypeSet(std::initializer_list<E> AElements) {
    for (const E LElement : AElements)
      Include(LElement);
  }

  // An ordinal outside Min..Max (only reachable by a cast) is never a member: Include ignores it.
  constexpr void Include(E AElement) {
    if (DansEtendue(AElement)) FMots[Mot(AElement)] |= Masque(AElement);
  }
  constexpr void Exclude(E AElement) {
    if (DansEtendue(AElement)) FMots[Mot(AElement)] &= ~Masque(AElement);
  }
  constexpr bool Contient(E AElement) const {
    return DansEtendue(AElement) && (FMots[Mot(AElement)] & Masque(AElement)) != 0;
  }

  friend constexpr TypeSet operator+(TypeSet AGauche, const TypeSet& ADroite) {
    for (std::size_t I = 0; I < NombreMots; ++I)
      AGauche.FMots[I] |= ADroite.FMots[I];
    return AGauche;
  }
  friend constexpr TypeSet operator-(TypeSet AGauche, const TypeSet& ADroite) {
    // The complement also sets bits outside Min..Max, but they vanish in the AND because the left
    // operand has none.
    for (std::size_t I = 0; I < NombreMots; ++I)
      AGauche.FMots[I] &= ~ADroite.FMots[I];
    return AGauche;
  }
  friend constexpr TypeSet operator*(TypeSet AGauche, const TypeSet& ADroite) {
    for (std::size_t I = 0; I < NombreMots; ++I)
      AGauche.FMots[I] &= ADroite.FMots[I];
    return AGauche;
  }
  // Comparing whole words is enough, as the bits that stand for no ordinal are zero on both sides.
  friend constexpr bool operator==(const TypeSet&, const TypeSet&) = default;

  constexpr bool EstVide() const {
    for (const std::uint64_t LMot : FMots)
      if (LMot != 0) return false;
    return true;
  }
  constexpr int Nombre() const {
    int LNombre = 0;
    for (const std::uint64_t LMot : FMots)
      LNombre += std::popcount(LMot);
    return LNombre;
  }

  // Members in ordinal order.
  class Iterateur {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = E;

    constexpr Iterateur() = default;
    // FBit counts from Decalage, not from Min: with Min = 10, Decalage is 8 and ordinal 10 is bit
    // 2. Not to be called on end(), whose position is no member.
    constexpr E operator*() const { return static_cast<E>(FBit + Decalage); }
    constexpr Iterateur& operator++() {
      FBit = FEnsemble->BitSuivant(FBit + 1);
      return *this;
    }
    constexpr Iterateur operator++(int) {
      Iterateur Avant = *this;
      ++*this;
      return Avant;
    }
    // Only the positions are compared, so both iterators must come from the same set; a
    // default-built one equals end().
    friend constexpr bool operator==(const Iterateur& A, const Iterateur& B) { return A.FBit == B.FBit; }

  private:
    friend class TypeSet;
    constexpr Iterateur(const TypeSet* AEnsemble, int ABit) : FEnsemble(AEnsemble), FBit(ABit) {}
    // Not owned: the set must outlive its iterators. Each step reads the set as it is at that
    // moment.
    const TypeSet* FEnsemble = nullptr;
    int FBit = NombreBits;
  };
  constexpr Iterateur begin() const { return Iterateur(this, BitSuivant(0)); }
  constexpr Iterateur end() const { return Iterateur(this, NombreBits); }

  // The stored layout, TailleStockee bytes.
  TBytes Octets() const {
    TBytes LOctets(TailleStockee, Qt::Uninitialized);
    // Shifts, not a memory copy, pick the bytes, so the layout does not depend on the byte order
    // of the machine. Byte 9, for instance, is bits 8 to 15 of word 1.
    for (int I = 0; I < TailleStockee; ++I)
      LOctets[I] = static_cast<char>(FMots[static_cast<std::size_t>(I / 8)] >> (8 * (I % 8)));
    return LOctets;
  }
  // EArgumentException unless AOctets holds TailleStockee bytes. Bits of ordinals outside Min..Max (the
  // padding of the first and last bytes) are dropped, so that every member is a value of E.
  static TypeSet DepuisOctets(const TBytes& AOctets) {
    if (AOctets.size() != TailleStockee) typeset_detail::LeverTailleIncorrecte(AOctets.size(), TailleStockee);
    TypeSet LEnsemble;
    // The cast to Byte comes before the widening: a negative char would otherwise extend its sign
    // over the higher bytes of the word.
    for (int I = 0; I < TailleStockee; ++I)
      LEnsemble.FMots[static_cast<std::size_t>(I / 8)] |= std::uint64_t{static_cast<Byte>(AOctets[I])} << (8 * (I % 8));
    for (std::size_t I = 0; I < NombreMots; ++I)
      LEnsemble.FMots[I] &= CMasqueEtendue[I];
    return LEnsemble;
  }

private:
  static constexpr int Decalage = 8 * (Min / 8);
  static constexpr int NombreBits = TailleStockee * 8;
  static constexpr std::size_t NombreMots = (NombreBits + 63) / 64;
  using Mots = std::array<std::uint64_t, NombreMots>;

  // One bit for each ordinal of Min..Max, gaps between enumerators included. For 10 to 20,
  // Decalage is 8, so bits 2 to 12 are set: 0x1FFC.
  static constexpr Mots CMasqueEtendue = [] {
    Mots LMasque{};
    for (int Ordinal = Min; Ordinal <= Max; ++Ordinal)
      LMasque[static_cast<std::size_t>((Ordinal - Decalage) / 64)] |= std::uint64_t{1} << ((Ordinal - Decalage) % 64);
    return LMasque;
  }();

  static constexpr bool DansEtendue(E AElement) {
    // Widened before the test, so that a large value of a 64-bit enumeration is not cut down to an
    // int that falls in the range.
    const auto Ordinal = static_cast<long long>(AElement);
    return Ordinal >= Min && Ordinal <= Max;
  }
  // Needs an ordinal already accepted by DansEtendue, like Masque; another could index past the
  // array.
  static constexpr std::size_t Mot(E AElement) {
    return static_cast<std::size_t>((static_cast<int>(AElement) - Decalage) / 64);
  }
  static constexpr std::uint64_t Masque(E AElement) {
    return std::uint64_t{1} << ((static_cast<int>(AElement) - Decalage) % 64);
  }
  // The first member bit at or after ABit, NombreBits when none.
  constexpr int BitSuivant(int ABit) const {
    while (ABit < NombreBits) {
      // The shift drops the bits before ABit, so the count of trailing zeros is relative to ABit.
      // With only bit 70 set and ABit = 5, word 0 gives nothing, ABit becomes 64, and word 1 gives
      // 64 + 6 = 70.
      const std::uint64_t Reste = FMots[static_cast<std::size_t>(ABit / 64)] >> (ABit % 64);
      if (Reste != 0) return ABit + std::countr_zero(Reste);
      ABit = (ABit / 64 + 1) * 64;
    }
    return NombreBits;
  }

  Mots FMots{};
};
