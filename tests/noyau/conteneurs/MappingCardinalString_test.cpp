#include "noyau/conteneurs/MappingCardinalString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Cles(const TMappingCardinalString& AMapping, bool ATriParValeur, bool AReverse) {
  std::vector<Cardinal> v;
  for (Cardinal c : AMapping.Keys(ATriParValeur, AReverse))
    v.push_back(c);
  return v;
}

TEST(TMappingCardinalString, ValeursEtOrdreDesCles) {
  TMappingCardinalString m = TMappingCardinalString::Create(false);
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.GetValue(180), String());
  EXPECT_TRUE(Cles(m, false, false).empty());
  EXPECT_TRUE(Cles(m, false, true).empty());
  m.SetValue(1800, u"30 min"_s);
  m.SetValue(180, u"3 min"_s);
  m.SetValue(600, u"10 min"_s);
  EXPECT_EQ(Cles(m, false, false), (std::vector<Cardinal>{180, 600, 1800}));
  EXPECT_EQ(Cles(m, false, true), (std::vector<Cardinal>{1800, 600, 180}));
  // Without inverse lookup, value order falls back to key order.
  EXPECT_EQ(Cles(m, true, false), (std::vector<Cardinal>{180, 600, 1800}));
  m.SetValue(600, u"dix"_s);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.GetValue(600), u"dix"_s);
  m.SetValue(4000000000u, u"grand"_s);
  EXPECT_EQ(Cles(m, false, true).front(), 4000000000u);
}

TEST(TMappingCardinalString, OrdreDesValeurs) {
  TMappingCardinalString m = TMappingCardinalString::Create(true);
  m.SetValue(1, u"b"_s);
  m.SetValue(2, u"B"_s);
  m.SetValue(3, u"a"_s);
  EXPECT_EQ(Cles(m, true, false), (std::vector<Cardinal>{2, 3, 1}));  // by code unit: "B" < "a" < "b"
  m.SetValue(2, u"c"_s);
  EXPECT_EQ(Cles(m, true, false), (std::vector<Cardinal>{3, 1, 2}));
  EXPECT_EQ(Cles(m, true, true), (std::vector<Cardinal>{2, 1, 3}));
  EXPECT_EQ(Cles(m, false, false), (std::vector<Cardinal>{1, 2, 3}));
}

TEST(TMappingCardinalString, CopieEtClear) {
  TMappingCardinalString a = TMappingCardinalString::Create(true);
  for (Cardinal k = 0; k < 25; ++k)
    a.SetValue(k, QString::number(k));
  TMappingCardinalString b = a;
  b.SetValue(3, u"trois"_s);
  b.SetValue(100, u"cent"_s);
  EXPECT_EQ(a.GetValue(3), u"3"_s);
  EXPECT_EQ(a.Count(), 25);
  EXPECT_FALSE(a.HasKey(100));

  // The iterator keeps the arrays it started with.
  std::vector<Cardinal> vus;
  for (Cardinal c : b.Keys(false, false)) {
    vus.push_back(c);
    b.SetValue(200 + c, String());
  }
  EXPECT_EQ(vus.size(), 26u);

  b.Clear();
  EXPECT_EQ(b.Count(), 0);
  b.SetValue(7, u"sept"_s);
  EXPECT_EQ(b.IndexParCle.at(0), 0);
  EXPECT_EQ(b.Assocs.at(0).Valeur, u"sept"_s);
  EXPECT_EQ(a.Assocs.at(0).Valeur, u"0"_s);
}

}  // namespace
