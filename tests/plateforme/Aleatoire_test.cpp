#include "plateforme/Aleatoire.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Seeds from RandSeed = 0: 1, 0x08088406, 0xDC6DAC1F, 0x33DC589C, 0x45DE2B0D.
class AleatoireTest : public ::testing::Test {
protected:
  void SetUp() override { RandSeed = 0; }
};

TEST_F(AleatoireTest, SuiteDesGrainesDepuisZero) {
  std::vector<Cardinal> Graines;
  for (int I = 0; I < 5; ++I) {
    Random(0);
    Graines.push_back(static_cast<Cardinal>(RandSeed));
  }
  EXPECT_EQ(Graines, (std::vector<Cardinal>{0x1u, 0x08088406u, 0xDC6DAC1Fu, 0x33DC589Cu, 0x45DE2B0Du}));
}

TEST_F(AleatoireTest, RandomEntierPrendLesBitsDePoidsFort) {
  std::vector<Integer> Tirages;
  for (int I = 0; I < 5; ++I) {
    Tirages.push_back(Random(100));
  }
  EXPECT_EQ(Tirages, (std::vector<Integer>{0, 3, 86, 20, 27}));
}

TEST_F(AleatoireTest, RandomReelTraiteLaGraineCommeNonSignee) {
  EXPECT_DOUBLE_EQ(Random(), 1.0 / 4294967296.0);
  EXPECT_DOUBLE_EQ(Random(), 134775814.0 / 4294967296.0);
  // 0xDC6DAC1F is negative as an Integer: a signed reading would give a negative result.
  EXPECT_DOUBLE_EQ(Random(), 3698175007.0 / 4294967296.0);
}

TEST_F(AleatoireTest, RandomRangeDansLesDeuxSensEtAuxBornes) {
  // Random(10) from seed 0 gives 0, 0, 8.
  EXPECT_EQ(RandomRange(10, 20), 10);
  EXPECT_EQ(RandomRange(20, 10), 10);
  EXPECT_EQ(RandomRange(-20, -10), -12);
  RandSeed = 0;
  EXPECT_EQ(RandomRange(5, 5), 5);
  // The whole Integer range wraps to Random(-1), i.e. a range of 2^32 - 1.
  RandSeed = 0x08088406;
  EXPECT_EQ(RandomRange(INT_MIN, INT_MAX), static_cast<Integer>((0xDC6DAC1Full * 0xFFFFFFFFull >> 32) - 0x80000000ull));
}

TEST_F(AleatoireTest, RandomResteSousLaBorne) {
  for (const Integer Borne : {1, 2, 7, 1000, INT_MAX}) {
    for (int I = 0; I < 1000; ++I) {
      const Integer Tirage = Random(Borne);
      ASSERT_GE(Tirage, 0);
      ASSERT_LT(Tirage, Borne);
    }
  }
}

}  // namespace
