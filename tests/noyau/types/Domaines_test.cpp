/*
 * Checks a set of cycle numbers stored as bits in 64-bit words, where a mark tells whether the
 * words after the first count.
 */
#include "noyau/types/Domaines.h"

#include <gtest/gtest.h>

namespace {

TypeDomaine Domaine(std::initializer_list<TypeNumCycle> ACycles) {
  TypeDomaine D;
  for (const TypeNumCycle C : ACycles)
    D.Inclure(C);
  return D;
}

TEST(Domaines, LaMarqueEtendueSuitLesMotsHauts) {
  TypeDomaine D = Domaine({1, 63});
  EXPECT_FALSE(D.EstEtendu());
  EXPECT_EQ(D.Valeur[0], (UInt64{1} << 1) | (UInt64{1} << 63));
  D.Inclure(64);
  EXPECT_TRUE(D.EstEtendu());
  // Cycle 64 is bit 0 of the second word, and including it sets the mark.
  EXPECT_EQ(D.Valeur[1], 1U);
  EXPECT_TRUE(D.Contient(64));
  EXPECT_FALSE(D.Contient(0));
  EXPECT_FALSE(D.Contient(209));
}

TEST(Domaines, SansMarqueLesMotsHautsSontIgnores) {
  TypeDomaine D;
  D.Valeur[1] = 1;  // cycle 64 left over without the mark
  EXPECT_FALSE(D.Contient(64));
}

}  // namespace
