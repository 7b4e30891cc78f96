/*
 * Checks the conversion of doubles to integers under four rounding modes, then two checksum
 * functions. The conversion absorbs tiny floating-point errors, clamps large values to a symmetric
 * range and throws on NaN. The checksums are compared with fixed results, including empty input
 * and a computation done in two pieces.
 */
#include "noyau/calcul/MethodesMathematique.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using M = TMethodesMathematique;
using enum TRoundingMode;

}  // namespace

TEST(TMethodesMathematique, DoubleEnEntierSelonLeMode) {
  struct Cas {
    double valeur;
    TRoundingMode mode;
    Integer attendu;
  };
  // Halves round upwards, so 2.5 gives 3 but -2.5 gives -2. A value about 1e-13 from an integer
  // counts as that integer in the other modes, whereas 0.9999 is too far away and rounds down to
  // 0.
  const Cas LCas[] = {
      {2.5, rmNearest, 3},
      {-2.5, rmNearest, -2},
      {2.4999, rmNearest, 2},
      {-2.5001, rmNearest, -3},
      {0.9999999999999, rmDown, 1},
      {0.9999, rmDown, 0},
      {-0.5, rmDown, -1},
      {3.0000000000001, rmUp, 3},
      {3.0001, rmUp, 4},
      {-3.7, rmUp, -3},
      {2.9999999999999, rmTruncate, 3},
      {-2.9999999999999, rmTruncate, -3},
      {2.9, rmTruncate, 2},
      {-2.9, rmTruncate, -2},
      {0.0, rmTruncate, 0},
      {2147483647.0, rmNearest, 2147483647},
      {-2147483647.0, rmDown, -2147483647},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(M::DoubleEnEntier(C.valeur, C.mode), C.attendu) << C.valeur << " mode " << static_cast<int>(C.mode);
}

TEST(TMethodesMathematique, DoubleEnEntierBorneLesGrandesValeurs) {
  const double Infini = std::numeric_limits<double>::infinity();
  for (TRoundingMode Mode : {rmNearest, rmDown, rmUp, rmTruncate}) {
    EXPECT_EQ(M::DoubleEnEntier(1e10, Mode), 2147483647);
    EXPECT_EQ(M::DoubleEnEntier(-1e10, Mode), -2147483647);
    // This value would fit a 32-bit integer, but the lower bound is -2147483647, the exact
    // opposite of the upper one.
    EXPECT_EQ(M::DoubleEnEntier(-2147483648.0, Mode), -2147483647);
    EXPECT_EQ(M::DoubleEnEntier(Infini, Mode), 2147483647);
    EXPECT_EQ(M::DoubleEnEntier(-Infini, Mode), -2147483647);
  }
}

TEST(TMethodesMathematique, DoubleEnEntierRefuseNaN) {
  EXPECT_THROW(M::DoubleEnEntier(std::numeric_limits<double>::quiet_NaN(), rmNearest), EInvalidOp);
}

TEST(TMethodesMathematique, Crc32) {
  const TBytes Donnees = QByteArrayLiteral("123456789");
  EXPECT_EQ(M::Crc32(Donnees.constData(), 9, 0), 0xCBF43926u);
  EXPECT_EQ(M::Crc32(Donnees, 0), 0xCBF43926u);
  // Continuing from a partial checksum gives the checksum of the whole.
  EXPECT_EQ(M::Crc32(Donnees.mid(4), M::Crc32(Donnees.left(4), 0)), 0xCBF43926u);
  EXPECT_EQ(M::Crc32(Donnees, 0xFFFFFFFFu), 0xD202D277u);
  // Without data the starting value comes back unchanged, so empty pieces do not disturb a chained
  // checksum.
  EXPECT_EQ(M::Crc32(TBytes(), 0x12345678u), 0x12345678u);
}

TEST(TMethodesMathematique, Crc32_Old) {
  EXPECT_EQ(M::Crc32_Old(QString()), 0xFFFFFFFFu);
  EXPECT_EQ(M::Crc32_Old(u""_s), 0xFFFFFFFFu);
  // Two bytes per code unit, low byte first, no byte-order mark.
  EXPECT_EQ(M::Crc32_Old(u"Kiv é"_s), 0x5B0B4E80u);
}
