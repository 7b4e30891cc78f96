/*
 * Pins down comparison functions that return whether two values differ and write the sign, or for
 * some a raw difference, into an output Integer. That shape lets keys be chained: return at the
 * first true, otherwise go on to the next key. The tests cover integers, reals with and without a
 * total order, byte and cardinal arrays, raw memory and locale-aware strings.
 */
#include "noyau/conteneurs/Comparaisons.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

// Builds the value from its exact bits, since arithmetic gives no control over a NaN's sign and
// payload.
double NaN(UInt64 ABits) { return std::bit_cast<double>(ABits); }

const double Infini = std::numeric_limits<double>::infinity();
// An all-ones exponent with a non-zero mantissa is a NaN; the top bit is its sign. Sign and
// payload both count in the total order.
const double NaNPositif1 = NaN(0x7FF0000000000001ULL);
const double NaNPositif2 = NaN(0x7FF8000000000000ULL);
const double NaNNegatif1 = NaN(0xFFF0000000000001ULL);
const double NaNNegatif2 = NaN(0xFFF8000000000000ULL);

TEST(Comparaisons, EtapesEntieresNormaliseesEtChainage) {
  Integer R = 99;
  EXPECT_TRUE(ComparerEntiers(-5, 3, R));
  EXPECT_EQ(R, -1);
  EXPECT_FALSE(ComparerEntiers(7, 7, R));
  EXPECT_EQ(R, 0);
  // Read as signed, 0xFFFFFFFF would be -1 and sort below 1; the result of 1 shows an unsigned
  // comparison.
  EXPECT_TRUE(ComparerCardinaux(0xFFFFFFFFu, 1, R));
  EXPECT_EQ(R, 1);
  // Subtracting these extremes would overflow Int64, so the sign can't come from a difference.
  EXPECT_TRUE(ComparerEntiers64(std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max(), R));
  EXPECT_EQ(R, -1);
  EXPECT_TRUE(ComparerMots(0xFFFF, 0, R));
  EXPECT_EQ(R, 1);
  EXPECT_TRUE(ComparerOctetsNormalises(true, false, R));
  EXPECT_EQ(R, 1);
  // Only ComparerOctets keeps the raw difference.
  EXPECT_TRUE(ComparerOctets(10, 250, R));
  EXPECT_EQ(R, -240);

  // A two-key comparison stops at the first key that differs.
  auto Comparer = [](Integer A1, const String& A2, Integer B1, const String& B2) {
    Integer Res;
    if (ComparerEntiers(A1, B1, Res)) return Res;
    // The result is ignored because this is the last key: Res is written on equality too, as 0.
    ComparerChaines(A2, B2, Res);
    return Res;
  };
  EXPECT_EQ(Comparer(1, u"z"_s, 2, u"a"_s), -1);
  EXPECT_EQ(Comparer(2, u"b"_s, 2, u"a"_s), 1);
}

TEST(Comparaisons, ReelsSimplesDonnentUnAvecNaN) {
  Integer R;
  EXPECT_TRUE(ComparerReels(1.0, 2.0, R));
  EXPECT_EQ(R, -1);
  EXPECT_FALSE(ComparerReels(-0.0, 0.0, R));
  // A NaN differs from itself here and yields 1, so this comparison is no consistent order for
  // sorting data that holds NaNs.
  EXPECT_TRUE(ComparerReels(NaNPositif1, NaNPositif1, R));
  EXPECT_EQ(R, 1);
  EXPECT_TRUE(ComparerReels(1.0, NaNPositif1, R));
  EXPECT_EQ(R, 1);
}

TEST(Comparaisons, CategoriesDesReels) {
  EXPECT_EQ(CategorieReel(NaNNegatif1), 0);
  EXPECT_EQ(CategorieReel(-Infini), 1);
  EXPECT_EQ(CategorieReel(-0.0), 2);
  EXPECT_EQ(CategorieReel(std::numeric_limits<double>::max()), 2);
  EXPECT_EQ(CategorieReel(Infini), 3);
  EXPECT_EQ(CategorieReel(NaNPositif1), 4);
}

TEST(Comparaisons, OrdreTotalDesReels) {
  // Strictly increasing under the total order.
  const double Suite[] = {NaNNegatif2, NaNNegatif1, -Infini, -1e300,      -1.0,       0.0,
                          1e-300,      1e300,       Infini,  NaNPositif1, NaNPositif2};
  // Runs all 121 pairs in both directions, so antisymmetry is checked, and on the diagonal a NaN
  // equals itself.
  for (std::size_t I = 0; I < std::size(Suite); ++I)
    for (std::size_t J = 0; J < std::size(Suite); ++J) {
      const Integer Attendu = I < J ? -1 : I > J ? 1 : 0;
      EXPECT_EQ(OrdreTotalReels(Suite[I], Suite[J]), Attendu) << I << " " << J;
    }
  // The two zeros have different bits but stay equal, so the order isn't a plain comparison of bit
  // patterns.
  EXPECT_EQ(OrdreTotalReels(-0.0, 0.0), 0);
  EXPECT_TRUE(MemeReel(NaNPositif1, NaN(0x7FF0000000000001ULL)));
  EXPECT_FALSE(MemeReel(NaNPositif1, NaNPositif2));
  Integer R;
  EXPECT_TRUE(ComparerReelsOrdreTotal(Infini, NaNPositif1, R));
  EXPECT_EQ(R, -1);
}

TEST(Comparaisons, TableauxOctetsLesPlusCourtsDAbord) {
  const TBytes A("\x09", 1);
  // Length decides before content: one byte 0x09 sorts below two bytes 0x01, although 9 is above
  // 1.
  EXPECT_LT(ComparaisonTableauxOctets(A, TBytes("\x01\x01", 2)), 0);
  EXPECT_EQ(ComparaisonTableauxOctets(TBytes("\x01\x02", 2), TBytes("\x01\x03", 2)), -1);
  // Bytes are unsigned.
  EXPECT_EQ(ComparaisonTableauxOctets(TBytes("\xFF", 1), TBytes("\x01", 1)), 1);
  EXPECT_EQ(ComparaisonTableauxOctets(A, A), 0);
  EXPECT_EQ(ComparaisonTableauxOctets(TBytes(), TBytes("")), 0);
  Integer R;
  EXPECT_TRUE(ComparerTableauxOctets(TBytes("abc"), TBytes("a"), R));
  // Different lengths give the raw difference, 3 - 1 = 2, so callers may rely on the sign only.
  EXPECT_EQ(R, 2);
}

TEST(Comparaisons, TableauxCardinaux) {
  Integer R;
  // Unlike byte arrays, these compare item by item first: 0xFFFFFFFF beats 2 although its array is
  // shorter. Length only settles a shared prefix, as in the next case.
  EXPECT_TRUE(ComparerTableauxCardinaux({1, 0xFFFFFFFFu}, {1, 2, 3}, R));
  EXPECT_EQ(R, 1);
  EXPECT_TRUE(ComparerTableauxCardinaux({1, 2}, {1, 2, 0}, R));
  EXPECT_EQ(R, -1);
  EXPECT_FALSE(ComparerTableauxCardinaux({}, {}, R));
  EXPECT_EQ(R, 0);
}

TEST(Comparaisons, Memoire) {
  Integer R = 5;
  // Only the first 2 bytes count, so the differing third is not seen.
  EXPECT_FALSE(ComparerMemoire("abc", "abd", 2, R));
  EXPECT_EQ(R, 0);
  EXPECT_TRUE(ComparerMemoire("\x80", "\x7F", 1, R));
  EXPECT_EQ(R, 1);
  EXPECT_FALSE(ComparerMemoire(nullptr, nullptr, 0, R));
}

TEST(Comparaisons, ChainesSelonLaLocale) {
  Integer R;
  EXPECT_TRUE(ComparerChaines(u"a"_s, u"A"_s, R));
  EXPECT_FALSE(ComparerChainesSansCasse(u"a"_s, u"A"_s, R));
  EXPECT_TRUE(ComparerChainesSansCasse(u"e"_s, u"é"_s, R));
  EXPECT_EQ(ComparerChainesSansCasseNiAccents(u"Éte"_s, u"ete"_s), 0);
  // Linguistic, not by code unit: "é" sorts between "e" and "f".
  EXPECT_TRUE(ComparerChaines(u"é"_s, u"f"_s, R));
  EXPECT_EQ(R, -1);
  EXPECT_EQ(ComparerChainesSansCasseNiAccents(u"b"_s, u"A"_s), 1);
}

}  // namespace
