#include "noyau/conteneurs/GenericsHashMap.h"
#include "noyau/conteneurs/GenericsHashSet.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(THashMap, CroissanceAuxTroisQuarts) {
  THashMap<Integer, String> m;
  for (Integer k : {10, 20, 30})
    m.AddOrSetValue(k, QString::number(k));
  EXPECT_EQ(m.FItems.size(), 4);
  EXPECT_EQ(m.FGrowThreshold, 3);
  m.AddOrSetValue(40, u"40"_s);
  EXPECT_EQ(m.FItems.size(), 8);
  EXPECT_EQ(m.FGrowThreshold, 6);
  for (Integer k : {10, 20, 30, 40})
    EXPECT_EQ(m[k], QString::number(k));
  m.AddOrSetValue(20, u"vingt"_s);
  EXPECT_EQ(m.Count(), 4);
  EXPECT_EQ(m[20], u"vingt"_s);
}

TEST(THashMap, RechercheAbsente) {
  THashMap<Integer, Integer*> m;
  Integer* v = reinterpret_cast<Integer*>(&m);
  EXPECT_FALSE(m.TryGetValue(1, v));
  EXPECT_EQ(v, nullptr);
  EXPECT_TRUE(m.FItems.isEmpty());
  Integer x = 0;
  m.AddOrSetValue(1, &x);
  EXPECT_TRUE(m.ContainsKey(1));
  EXPECT_FALSE(m.ContainsKey(2));
  EXPECT_EQ(m[2], nullptr);
  EXPECT_TRUE(m.TryGetValue(1, v));
  EXPECT_EQ(v, &x);
}

TEST(THashMap, CollisionsEtCopie) {
  // Many keys on a small table: probing wraps and the copy stays independent.
  THashMap<Integer, Integer> a;
  for (Integer k = 0; k < 1000; ++k)
    a.AddOrSetValue(k * 64, k);
  const THashMap<Integer, Integer> copie = a;
  for (Integer k = 0; k < 1000; ++k)
    a.AddOrSetValue(k * 64, -k);
  for (Integer k = 0; k < 1000; ++k) {
    ASSERT_EQ(copie[k * 64], k);
    ASSERT_EQ(a[k * 64], -k);
  }
  EXPECT_EQ(a.FItems.size(), 2048);
}

TEST(THashMap, EnregistrementNonInitialise) {
  THashMap<Integer, Integer> m;
  m.FCount = 2;
  EXPECT_THROW(m.ContainsKey(1), EListError);
  EXPECT_THROW(m.AddOrSetValue(1, 1), EListError);
  TypeHashSet<Integer> s;
  s.FCount = 1;
  EXPECT_THROW(s.Ajouter(1), EListError);
}

TEST(TypeHashSet, Ajouter) {
  TypeHashSet<String> s;
  EXPECT_TRUE(s.Ajouter(u"a"_s));
  EXPECT_TRUE(s.Ajouter(u"b"_s));
  EXPECT_FALSE(s.Ajouter(u"a"_s));
  EXPECT_EQ(s.Count(), 2);
  const TypeHashSet<String> copie = s;
  for (Integer i = 0; i < 10; ++i)
    s.Ajouter(QString::number(i));
  EXPECT_EQ(copie.Count(), 2);
  EXPECT_EQ(copie.FItems.size(), 4);
  EXPECT_EQ(s.FItems.size(), 16);
}

}  // namespace
