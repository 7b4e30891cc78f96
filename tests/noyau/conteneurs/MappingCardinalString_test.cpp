/*
 * Checks a mapping from Cardinal keys to strings: the order in which its keys are enumerated, what
 * the flag given to Create changes, and how copies and Clear behave. Cles drains an enumeration
 * into a vector, so that an order can be compared as a plain list. Each test builds its own
 * mappings and shares nothing with the others.
 */
#include "noyau/conteneurs/MappingCardinalString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Cles(const TMappingCardinalString& AMapping, bool ATriParValeur, bool AReverse) {
  std::vector<Cardinal> V;
  for (Cardinal C : AMapping.Keys(ATriParValeur, AReverse))
    V.push_back(C);
  return V;
}

TEST(TMappingCardinalString, ValeursEtOrdreDesCles) {
  TMappingCardinalString M = TMappingCardinalString::Create(false);
  EXPECT_EQ(M.Count(), 0);
  // A missing key reads as a default String instead of throwing.
  EXPECT_EQ(M.GetValue(180), String());
  EXPECT_TRUE(Cles(M, false, false).empty());
  EXPECT_TRUE(Cles(M, false, true).empty());
  M.SetValue(1800, u"30 min"_s);
  M.SetValue(180, u"3 min"_s);
  M.SetValue(600, u"10 min"_s);
  EXPECT_EQ(Cles(M, false, false), (std::vector<Cardinal>{180, 600, 1800}));
  EXPECT_EQ(Cles(M, false, true), (std::vector<Cardinal>{1800, 600, 180}));
  // Without inverse lookup, value order falls back to key order.
  EXPECT_EQ(Cles(M, true, false), (std::vector<Cardinal>{180, 600, 1800}));
  M.SetValue(600, u"dix"_s);
  EXPECT_EQ(M.Count(), 3);
  EXPECT_EQ(M.GetValue(600), u"dix"_s);
  // 4000000000 is above 2147483647, so a signed comparison would see a negative number and put it
  // last here; coming first shows that keys compare as unsigned.
  M.SetValue(4000000000u, u"grand"_s);
  EXPECT_EQ(Cles(M, false, true).front(), 4000000000u);
}

TEST(TMappingCardinalString, OrdreDesValeurs) {
  TMappingCardinalString M = TMappingCardinalString::Create(true);
  M.SetValue(1, u"b"_s);
  M.SetValue(2, u"B"_s);
  M.SetValue(3, u"a"_s);
  EXPECT_EQ(Cles(M, true, false), (std::vector<Cardinal>{2, 3, 1}));  // by code unit: "B" < "a" < "b"
  // Overwriting a value must move its key in the value order: 2 goes from first, as "B", to last,
  // as "c".
  M.SetValue(2, u"c"_s);
  EXPECT_EQ(Cles(M, true, false), (std::vector<Cardinal>{3, 1, 2}));
  EXPECT_EQ(Cles(M, true, true), (std::vector<Cardinal>{2, 1, 3}));
  EXPECT_EQ(Cles(M, false, false), (std::vector<Cardinal>{1, 2, 3}));
}

TEST(TMappingCardinalString, CopieEtClear) {
  TMappingCardinalString A = TMappingCardinalString::Create(true);
  for (Cardinal K = 0; K < 25; ++K)
    A.SetValue(K, QString::number(K));
  TMappingCardinalString B = A;
  B.SetValue(3, u"trois"_s);
  B.SetValue(100, u"cent"_s);
  EXPECT_EQ(A.GetValue(3), u"3"_s);
  EXPECT_EQ(A.Count(), 25);
  EXPECT_FALSE(A.HasKey(100));

  // The iterator keeps the arrays it started with.
  std::vector<Cardinal> Vus;
  // 26 keys at the start: the 25 copied ones and 100. The body adds keys 200 to 224, then 300, and
  // none of them may lengthen the loop.
  for (Cardinal C : B.Keys(false, false)) {
    Vus.push_back(C);
    B.SetValue(200 + C, String());
  }
  EXPECT_EQ(Vus.size(), 26u);

  B.Clear();
  EXPECT_EQ(B.Count(), 0);
  B.SetValue(7, u"sept"_s);
  // The first insertion after Clear takes slot 0 again, while slot 0 of A still holds its own
  // text.
  EXPECT_EQ(B.IndexParCle.at(0), 0);
  EXPECT_EQ(B.Assocs.at(0).Valeur, u"sept"_s);
  EXPECT_EQ(A.Assocs.at(0).Valeur, u"0"_s);
}

}  // namespace
