/*
 * Builds small sets of cycle numbers and checks their text form, their storage in 64-bit words and
 * their ordering. Cycles from 64 up live in the higher words, which count only while a mark is set
 * in word 0. Inclure sets that mark itself, so the tests also write to the words directly to get a
 * missing or a needless one.
 */
#include "noyau/Domaines.h"

#include <gtest/gtest.h>

namespace {

TypeDomaine Domaine(std::initializer_list<TypeNumCycle> ACycles) {
  TypeDomaine D;
  for (const TypeNumCycle C : ACycles)
    D.Inclure(C);
  return D;
}

TEST(Domaines, TexteParSuitesDeCycles) {
  EXPECT_EQ(TStringReprDomaine::ToStringRepr(Domaine({1, 2, 3, 5, 208})), u"[1..3,5,208]"_s);
  EXPECT_EQ(TStringReprDomaine::ToStringRepr(Domaine({7})), u"[7]"_s);
  EXPECT_EQ(TStringReprDomaine::ToStringRepr(Domaine({})), u"[]"_s);
  EXPECT_EQ(TStringReprDomaine::ToStringRepr(Domaine({62, 63, 64, 65, 100})), u"[62..65,100]"_s);
}

TEST(Domaines, LaMarqueEtendueSuitLesMotsHauts) {
  TypeDomaine D = Domaine({1, 63});
  EXPECT_FALSE(D.EstEtendu());
  EXPECT_EQ(D.Valeur[0], (UInt64{1} << 1) | (UInt64{1} << 63));
  D.Inclure(64);
  EXPECT_TRUE(D.EstEtendu());
  EXPECT_EQ(D.Valeur[1], 1U);
  EXPECT_TRUE(D.Contient(64));
  // Word 0 now carries the mark, and that must not read as cycle 0.
  EXPECT_FALSE(D.Contient(0));
  EXPECT_FALSE(D.Contient(209));
}

TEST(Domaines, SansMarqueLesMotsHautsSontIgnores) {
  TypeDomaine D;
  D.Valeur[1] = 1;  // cycle 64 left over without the mark
  EXPECT_FALSE(D.Contient(64));
  EXPECT_EQ(TStringReprDomaine::ToStringRepr(D), u"[]"_s);
}

TEST(Domaines, Comparaison) {
  TypeDomaine SansMarque = Domaine({5});
  TypeDomaine AvecMarque = SansMarque;
  AvecMarque.Valeur[0] |= MarqueDomaineEtendu;
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(SansMarque, AvecMarque), 0);
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(Domaine({5}), Domaine({6})), -1);
  // Cycle 200 sits in a higher word, so it outweighs everything in word 0.
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(Domaine({200}), Domaine({1, 2, 3, 63})), 1);
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(Domaine({63}), Domaine({62})), 1);  // unsigned words
}

}  // namespace
