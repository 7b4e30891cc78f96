/*
 * Checks TypeSet, a set of enum values held as bits, whose bounds and stored size are known at
 * compile time. Ordinal n occupies bit n mod 8 of byte n / 8, counted from the first stored byte.
 * Static assertions pin the sizes, then the tests cover conversion to and from bytes, set
 * operators, iteration and ordinals outside the range. The enums are picked to fall on either side
 * of a size limit or to start away from zero.
 */
#include "plateforme/TypeSet.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/describe/enum.hpp>

#include <vector>

namespace {

enum class Trois : std::uint8_t { A, B, C };
// Describing the enum makes its enumerators available to templates at compile time; the list has
// to be kept in step with the enum.
BOOST_DESCRIBE_ENUM(Trois, A, B, C)
enum class Huit { V0, V1, V2, V3, V4, V5, V6, V7 };
BOOST_DESCRIBE_ENUM(Huit, V0, V1, V2, V3, V4, V5, V6, V7)
enum class Neuf { V0, V1, V2, V3, V4, V5, V6, V7, V8 };
BOOST_DESCRIBE_ENUM(Neuf, V0, V1, V2, V3, V4, V5, V6, V7, V8)
enum class DixSept { V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16 };
BOOST_DESCRIBE_ENUM(DixSept, V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16)
enum class TrenteTrois {
  V0,
  V1,
  V2,
  V3,
  V4,
  V5,
  V6,
  V7,
  V8,
  V9,
  V10,
  V11,
  V12,
  V13,
  V14,
  V15,
  V16,
  V17,
  V18,
  V19,
  V20,
  V21,
  V22,
  V23,
  V24,
  V25,
  V26,
  V27,
  V28,
  V29,
  V30,
  V31,
  V32
};
BOOST_DESCRIBE_ENUM(TrenteTrois, V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18,
                    V19, V20, V21, V22, V23, V24, V25, V26, V27, V28, V29, V30, V31, V32)
// Ordinals 5..20, as a subrange: the stored bytes start at byte 0, the first bits are padding.
enum class Decalee { D5 = 5, D6, D12 = 12, D20 = 20 };
BOOST_DESCRIBE_ENUM(Decalee, D5, D6, D12, D20)
// Ordinals 9..200 span bytes 1..25; bits outside the range must never leak.
enum class Large : std::uint8_t { L9 = 9, L64 = 64, L127 = 127, L200 = 200 };
BOOST_DESCRIBE_ENUM(Large, L9, L64, L127, L200)

static_assert(TypeSet<Trois>::TailleStockee == 1);
static_assert(TypeSet<Huit>::TailleStockee == 1);
static_assert(TypeSet<Neuf>::TailleStockee == 2);
// Seventeen bits would fit in three bytes, but a three-byte set is stored on four; beyond that, 33
// bits take five without further rounding.
static_assert(TypeSet<DixSept>::TailleStockee == 4);
static_assert(TypeSet<TrenteTrois>::TailleStockee == 5);
static_assert(TypeSet<Decalee>::TailleStockee == 4);
// Byte 9 / 8 = 1 is the first stored and 200 / 8 = 25 the last, which makes 25 bytes; byte 0 is
// left out.
static_assert(TypeSet<Large>::Min == 9 && TypeSet<Large>::Max == 200 && TypeSet<Large>::TailleStockee == 25);

// Being constexpr, this also proves that a set can be built and queried during compilation.
constexpr TypeSet<Trois> CConstant{Trois::A, Trois::C};
static_assert(CConstant.Contient(Trois::C) && !CConstant.Contient(Trois::B) && CConstant.Nombre() == 2);

template <class E>
std::vector<E> Liste(const TypeSet<E>& AEnsemble) {
  return {AEnsemble.begin(), AEnsemble.end()};
}

TEST(TypeSet, OctetsStockes) {
  EXPECT_EQ(TypeSet<Trois>({Trois::A, Trois::C}).Octets(), QByteArray::fromHex("05"));
  EXPECT_EQ(TypeSet<Neuf>({Neuf::V0, Neuf::V8}).Octets(), QByteArray::fromHex("0101"));
  // Ordinal 16 is bit 0 of byte 2, which gives 00 00 01; the last 00 comes from rounding up to
  // four bytes.
  EXPECT_EQ(TypeSet<DixSept>({DixSept::V16}).Octets(), QByteArray::fromHex("00000100"));
  EXPECT_EQ(TypeSet<TrenteTrois>({TrenteTrois::V1, TrenteTrois::V32}).Octets(), QByteArray::fromHex("0200000001"));
  // Ordinal 5 is bit 5 of byte 0 (20) and ordinal 20 is bit 4 of byte 2 (10).
  EXPECT_EQ(TypeSet<Decalee>({Decalee::D5, Decalee::D20}).Octets(), QByteArray::fromHex("20001000"));
  // The first stored byte of Large holds ordinals 8..15.
  TBytes LLarge(25, '\0');
  // Storage starts at ordinal 8, so 9 is bit 1 of the first byte, and 200 - 8 = 192 is bit 0 of
  // byte 24.
  LLarge[0] = 0x02;
  LLarge[24] = 0x01;
  EXPECT_EQ(TypeSet<Large>({Large::L9, Large::L200}).Octets(), LLarge);
  EXPECT_EQ(TypeSet<Huit>().Octets(), QByteArray(1, '\0'));
}

TEST(TypeSet, DepuisOctetsAllerRetour) {
  const TypeSet<Large> LEnsemble{Large::L9, Large::L64, Large::L127, Large::L200};
  EXPECT_EQ(TypeSet<Large>::DepuisOctets(LEnsemble.Octets()), LEnsemble);
  const TypeSet<TrenteTrois> Trente{TrenteTrois::V0, TrenteTrois::V31, TrenteTrois::V32};
  EXPECT_EQ(TypeSet<TrenteTrois>::DepuisOctets(Trente.Octets()), Trente);
}

TEST(TypeSet, DepuisOctetsIgnoreLesBitsHorsEtendue) {
  // FE sets bits 1 to 7, of which only 1 and 2 are ordinals of Trois, so 06 remains.
  const auto LTrois = TypeSet<Trois>::DepuisOctets(QByteArray::fromHex("FE"));
  EXPECT_EQ(LTrois, (TypeSet<Trois>{Trois::B, Trois::C}));
  EXPECT_EQ(LTrois.Nombre(), 2);
  EXPECT_EQ(LTrois.Octets(), QByteArray::fromHex("06"));
  // Decalee covers 5..20: bits 0..4 and 21..31 are padding.
  const auto LDecalee = TypeSet<Decalee>::DepuisOctets(QByteArray::fromHex("FFFFFFFF"));
  // Ordinals 5 to 20 all count, including those without an enumerator: 3 bits in E0, 8 in FF and 5
  // in 1F make 16.
  EXPECT_EQ(LDecalee.Nombre(), 16);
  EXPECT_EQ(static_cast<int>(*LDecalee.begin()), 5);
  EXPECT_EQ(LDecalee.Octets(), QByteArray::fromHex("E0FF1F00"));
  const auto Plein = TypeSet<Large>::DepuisOctets(TBytes(25, '\xFF'));
  EXPECT_EQ(Plein.Nombre(), 200 - 9 + 1);
}

TEST(TypeSet, DepuisOctetsRefuseUneMauvaiseTaille) {
  // Three bytes could hold the 17 bits, but the size must match the stored four exactly; shorter
  // input isn't padded and longer input isn't cut.
  for (const qsizetype LTaille : {0, 3, 5}) {
    EXPECT_LEVE(TypeSet<DixSept>::DepuisOctets(TBytes(LTaille, '\0')), EArgumentException,
                u"Taille d'ensemble incorrecte : %1 octets au lieu de 4"_s.arg(LTaille))
        << LTaille;
  }
}

TEST(TypeSet, Operations) {
  using E = TrenteTrois;
  const TypeSet<E> LA{E::V0, E::V8, E::V32};
  const TypeSet<E> LB{E::V8, E::V16};
  // The operators +, - and * are union, difference and intersection.
  EXPECT_EQ(LA + LB, (TypeSet<E>{E::V0, E::V8, E::V16, E::V32}));
  EXPECT_EQ(LA - LB, (TypeSet<E>{E::V0, E::V32}));
  EXPECT_EQ(LA * LB, (TypeSet<E>{E::V8}));
  EXPECT_TRUE((LA * TypeSet<E>{E::V1}).EstVide());
  EXPECT_FALSE(LA.EstVide());
  EXPECT_NE(LA, LB);

  TypeSet<E> LC;
  EXPECT_TRUE(LC.EstVide());
  LC.Include(E::V32);
  // Including a member twice, or excluding an absent one as with V31 below, changes nothing.
  LC.Include(E::V32);
  LC.Include(E::V3);
  EXPECT_EQ(LC.Nombre(), 2);
  LC.Exclude(E::V32);
  LC.Exclude(E::V31);
  EXPECT_EQ(LC, (TypeSet<E>{E::V3}));
}

TEST(TypeSet, IterationDansLOrdreDesOrdinaux) {
  // The members are given out of order to show that iteration follows the ordinals and not the
  // order of insertion.
  EXPECT_EQ(Liste(TypeSet<Large>{Large::L200, Large::L9, Large::L127, Large::L64}),
            (std::vector<Large>{Large::L9, Large::L64, Large::L127, Large::L200}));
  EXPECT_TRUE(Liste(TypeSet<Large>{}).empty());
  EXPECT_EQ(Liste(TypeSet<Huit>{Huit::V7}), std::vector<Huit>{Huit::V7});
}

TEST(TypeSet, OrdinalHorsEtendueJamaisMembre) {
  TypeSet<Decalee> LEnsemble;
  // Ordinals 2 and 30 have a bit within the four stored bytes but lie outside 5..20, so Include
  // must drop them instead of setting padding.
  LEnsemble.Include(static_cast<Decalee>(2));
  LEnsemble.Include(static_cast<Decalee>(30));
  EXPECT_TRUE(LEnsemble.EstVide());
  EXPECT_FALSE(LEnsemble.Contient(static_cast<Decalee>(2)));
  EXPECT_EQ(LEnsemble.Octets(), TBytes(4, '\0'));
}

}  // namespace
