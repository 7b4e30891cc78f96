#include "noyau/conteneurs/MappingStringListeCardinal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Valeurs(const TypeListe<Cardinal>& AListe) {
  return std::vector<Cardinal>(AListe.Elements.constBegin(), AListe.Elements.constBegin() + AListe.Nombre);
}

TEST(TMappingStringListeCardinal, AddTo) {
  TMappingStringListeCardinal m = TMappingStringListeCardinal::Create(true);
  m.AddTo(u"a"_s, 5);
  const TMappingStringListeCardinal avant = m;
  m.AddTo(u"a"_s, 5);
  m.AddTo(u"b"_s, 1);
  EXPECT_TRUE(m.HasKey(u"a"_s));
  EXPECT_FALSE(m.HasKey(u"A"_s));
  EXPECT_EQ(Valeurs(m.GetValue(u"a"_s)), (std::vector<Cardinal>{5, 5}));
  EXPECT_EQ(Valeurs(avant.GetValue(u"a"_s)), (std::vector<Cardinal>{5}));
  EXPECT_EQ(m.Count(), 2);
  // Value order: the shorter list first.
  std::vector<String> cles;
  for (const String& c : m.Keys(true, false))
    cles.push_back(c);
  EXPECT_EQ(cles, (std::vector<String>{u"b"_s, u"a"_s}));
}

TEST(TMappingStringListeCardinal, OrdreDesListes) {
  using L = TypeListe<Cardinal>;
  struct Cas {
    L A, B;
    Integer Attendu;
  };
  const Cas cas[] = {
      {L::CreerDepuisTableau({9}), L::CreerDepuisTableau({1, 1}), -1},
      {L::CreerDepuisTableau({1, 4000000000u}), L::CreerDepuisTableau({1, 2}), 1},
      {L::CreerDepuisTableau({1, 2}), L::CreerDepuisTableau({1, 2}), 0},
      {L(), L(), 0},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TOrdreStringListeCardinal::ComparerValeurs(c.A, c.B), c.Attendu);
}

}  // namespace
