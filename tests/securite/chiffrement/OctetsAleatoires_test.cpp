#include "securite/chiffrement/OctetsAleatoires.h"

#include <gtest/gtest.h>

TEST(OctetsAleatoires, LongueurDemandeeEtValeursDifferentes) {
  EXPECT_EQ(OctetsAleatoires(0).size(), 0);
  const TBytes A = OctetsAleatoires(32);
  EXPECT_EQ(A.size(), 32);
  EXPECT_NE(A, OctetsAleatoires(32));
}

// Every value of a small range comes out, and none outside it; a bound of 1 always gives 0.
TEST(OctetsAleatoires, TirageCouvreLaBorneSansLaDepasser) {
  int Vus[7] = {};
  for (int I = 0; I < 2000; ++I) {
    const Integer Tirage = TirerEntierAleatoire(7);
    ASSERT_GE(Tirage, 0);
    ASSERT_LT(Tirage, 7);
    ++Vus[Tirage];
  }
  for (int Compte : Vus)
    EXPECT_GT(Compte, 200);
  EXPECT_EQ(TirerEntierAleatoire(1), 0);
}
