#include "securite/chiffrement/OctetsAleatoires.h"

#include <gtest/gtest.h>

TEST(OctetsAleatoires, LongueurDemandeeEtValeursDifferentes) {
  EXPECT_EQ(OctetsAleatoires(0).size(), 0);
  const TBytes a = OctetsAleatoires(32);
  EXPECT_EQ(a.size(), 32);
  EXPECT_NE(a, OctetsAleatoires(32));
}

// Every value of a small range comes out, and none outside it; a bound of 1 always gives 0.
TEST(OctetsAleatoires, TirageCouvreLaBorneSansLaDepasser) {
  int vus[7] = {};
  for (int i = 0; i < 2000; ++i) {
    const Integer tirage = TirerEntierAleatoire(7);
    ASSERT_GE(tirage, 0);
    ASSERT_LT(tirage, 7);
    ++vus[tirage];
  }
  for (int compte : vus)
    EXPECT_GT(compte, 200);
  EXPECT_EQ(TirerEntierAleatoire(1), 0);
}
