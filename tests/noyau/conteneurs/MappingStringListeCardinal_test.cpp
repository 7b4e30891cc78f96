/*
 * Checks a mapping from strings to lists of Cardinal, where AddTo appends to a key's list and
 * creates it for a new key, and checks the comparison of such lists on its own.
 */
#include "noyau/conteneurs/MappingStringListeCardinal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Valeurs(const TypeListe<Cardinal>& AListe) {
  return std::vector<Cardinal>(AListe.Elements.constBegin(), AListe.Elements.constBegin() + AListe.Nombre);
}

TEST(TMappingStringListeCardinal, AddTo) {
  TMappingStringListeCardinal M = TMappingStringListeCardinal::Create(true);
  M.AddTo(u"a"_s, 5);
  // Taken between two additions to the same key: the second 5 must reach M without showing up in
  // this copy.
  const TMappingStringListeCardinal Avant = M;
  M.AddTo(u"a"_s, 5);
  M.AddTo(u"b"_s, 1);
  EXPECT_TRUE(M.HasKey(u"a"_s));
  EXPECT_FALSE(M.HasKey(u"A"_s));
  EXPECT_EQ(Valeurs(M.GetValue(u"a"_s)), (std::vector<Cardinal>{5, 5}));
  EXPECT_EQ(Valeurs(Avant.GetValue(u"a"_s)), (std::vector<Cardinal>{5}));
  EXPECT_EQ(M.Count(), 2);
  // Value order: the shorter list first.
  std::vector<String> Cles;
  for (const String& C : M.Keys(true, false))
    Cles.push_back(C);
  EXPECT_EQ(Cles, (std::vector<String>{u"b"_s, u"a"_s}));
}

TEST(TMappingStringListeCardinal, OrdreDesListes) {
  using L = TypeListe<Cardinal>;
  struct Cas {
    L A, B;
    Integer Attendu;
  };
  // Length decides first, so {9} comes before {1, 1} despite its larger element. At equal length
  // the elements decide, as unsigned numbers: 4000000000 against 2 gives 1.
  const Cas LCas[] = {
      {L::CreerDepuisTableau({9}), L::CreerDepuisTableau({1, 1}), -1},
      {L::CreerDepuisTableau({1, 4000000000u}), L::CreerDepuisTableau({1, 2}), 1},
      {L::CreerDepuisTableau({1, 2}), L::CreerDepuisTableau({1, 2}), 0},
      {L(), L(), 0},
  };
  for (const Cas& C : LCas)
    EXPECT_EQ(TOrdreStringListeCardinal::ComparerValeurs(C.A, C.B), C.Attendu);
}

}  // namespace
