/*
 * Tests a hash map and a hash set that keep their entries in a table, FItems, which doubles as it
 * fills. FCount must agree with that table: a non-zero count over an empty table raises
 * EListError. Copies stay unchanged when the original is modified or grows.
 */
#include "noyau/conteneurs/GenericsHashMap.h"
#include "noyau/conteneurs/GenericsHashSet.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(THashMap, CroissanceAuxTroisQuarts) {
  THashMap<Integer, String> M;
  for (Integer K : {10, 20, 30})
    M.AddOrSetValue(K, QString::number(K));
  EXPECT_EQ(M.FItems.size(), 4);
  // Three quarters of 4 slots is 3, so three keys fit and the fourth doubles the table to 8, with
  // a threshold of 6.
  EXPECT_EQ(M.FGrowThreshold, 3);
  M.AddOrSetValue(40, u"40"_s);
  EXPECT_EQ(M.FItems.size(), 8);
  EXPECT_EQ(M.FGrowThreshold, 6);
  for (Integer K : {10, 20, 30, 40})
    EXPECT_EQ(M[K], QString::number(K));
  M.AddOrSetValue(20, u"vingt"_s);
  EXPECT_EQ(M.Count(), 4);
  EXPECT_EQ(M[20], u"vingt"_s);
}

TEST(THashMap, RechercheAbsente) {
  THashMap<Integer, Integer*> M;
  // A non-null start value proves that a failed lookup writes null; the pointer is never
  // dereferenced.
  Integer* V = reinterpret_cast<Integer*>(&M);
  EXPECT_FALSE(M.TryGetValue(1, V));
  EXPECT_EQ(V, nullptr);
  EXPECT_TRUE(M.FItems.isEmpty());
  Integer X = 0;
  M.AddOrSetValue(1, &X);
  EXPECT_TRUE(M.ContainsKey(1));
  EXPECT_FALSE(M.ContainsKey(2));
  EXPECT_EQ(M[2], nullptr);
  EXPECT_TRUE(M.TryGetValue(1, V));
  EXPECT_EQ(V, &X);
}

TEST(THashMap, CollisionsEtCopie) {
  // Many keys on a small table: probing wraps and the copy stays independent.
  THashMap<Integer, Integer> A;
  // Multiples of 64 share their low six bits, which invites collisions in a power-of-two table.
  for (Integer K = 0; K < 1000; ++K)
    A.AddOrSetValue(K * 64, K);
  const THashMap<Integer, Integer> Copie = A;
  for (Integer K = 0; K < 1000; ++K)
    A.AddOrSetValue(K * 64, -K);
  for (Integer K = 0; K < 1000; ++K) {
    ASSERT_EQ(Copie[K * 64], K);
    ASSERT_EQ(A[K * 64], -K);
  }
  // 1024 slots would take 768 entries, too few for 1000, hence 2048.
  EXPECT_EQ(A.FItems.size(), 2048);
}

TEST(THashMap, EnregistrementNonInitialise) {
  THashMap<Integer, Integer> M;
  M.FCount = 2;
  EXPECT_THROW(M.ContainsKey(1), EListError);
  EXPECT_THROW(M.AddOrSetValue(1, 1), EListError);
  TypeHashSet<Integer> S;
  S.FCount = 1;
  EXPECT_THROW(S.Ajouter(1), EListError);
}

TEST(TypeHashSet, Ajouter) {
  TypeHashSet<String> S;
  EXPECT_TRUE(S.Ajouter(u"a"_s));
  EXPECT_TRUE(S.Ajouter(u"b"_s));
  EXPECT_FALSE(S.Ajouter(u"a"_s));
  EXPECT_EQ(S.Count(), 2);
  const TypeHashSet<String> Copie = S;
  for (Integer I = 0; I < 10; ++I)
    S.Ajouter(QString::number(I));
  EXPECT_EQ(Copie.Count(), 2);
  EXPECT_EQ(Copie.FItems.size(), 4);
  // Two letters and ten digits make 12 entries, exactly three quarters of 16.
  EXPECT_EQ(S.FItems.size(), 16);
}

}  // namespace
