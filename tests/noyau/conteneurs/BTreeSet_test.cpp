#include "noyau/conteneurs/BTreeSet.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace {

TEST(BTreeSet, PremiereScissionDeLaRacine) {
  BTreeSet s(32);
  for (Cardinal v = 1; v <= 63; ++v)
    ASSERT_TRUE(s.Add(v));
  EXPECT_TRUE(s.Racine()->EstFeuille());
  s.Add(64);
  const Node* racine = s.Racine();
  ASSERT_FALSE(racine->EstFeuille());
  EXPECT_EQ(racine->keysCount, 1);
  EXPECT_EQ(racine->children[0]->keysCount, 32);
  EXPECT_EQ(racine->children[1]->keysCount, 32);
  EXPECT_EQ(racine->Keys()[0], 33u);
  s.VerifierStructure();
}

// Each corruption of a sound tree stops the check at the invariant it breaks.
TEST(BTreeSetDeathTest, VerifierStructureArreteSurUnInvariantRompu) {
  BTreeSet s(2);
  for (Cardinal v = 1; v <= 30; ++v)
    s.Add(10 * v);
  Node* const racine = const_cast<Node*>(s.Racine());
  Node* feuille = racine;
  while (!feuille->EstFeuille())
    feuille = feuille->children[0];
  const std::pair<const char*, std::function<void()>> cas[] = {
      {"Noeud->size == Total", [&] { ++racine->size; }},
      {"PlusPetiteValeur", [&] { ++racine->Keys()[0]; }},
      {"pRight", [&] { feuille->pRight = nullptr; }},
      {"adjacent_find", [&] { std::swap(feuille->Keys()[0], feuille->Keys()[1]); }},
  };
  for (const auto& [condition, corrompre] : cas)
    EXPECT_DEATH(
        {
          corrompre();
          s.VerifierStructure();
        },
        condition);
}

TEST(BTreeSet, ContreUnEnsembleDeReference) {
  // Degree 2 gives deep trees and empty leaves during removals; degree 32 is the indexes' one.
  for (Integer degre : {2, 3, 32}) {
    BTreeSet s(degre);
    std::set<Cardinal> reference;
    std::mt19937 alea(degre);
    for (int i = 0; i < 3000; ++i) {
      const Cardinal v = alea() % 2000;
      ASSERT_EQ(s.Add(v), reference.insert(v).second);
    }
    s.VerifierStructure();
    for (int i = 0; i < 4000; ++i) {
      const Cardinal v = alea() % 2000;
      ASSERT_EQ(s.Remove(v), reference.erase(v) == 1) << degre << " " << v;
      if (i % 500 == 0)
        s.VerifierStructure();
    }
    s.VerifierStructure();
    ASSERT_EQ(s.Len(), Integer(reference.size()));
    const QList<Cardinal> valeurs = s.GetItems();
    ASSERT_TRUE(std::equal(valeurs.begin(), valeurs.end(), reference.begin(), reference.end()));
    for (Cardinal v = 0; v < 2000; ++v)
      ASSERT_EQ(s.Contains(v), reference.count(v) == 1) << degre << " " << v;
    for (Cardinal v : std::vector<Cardinal>(reference.begin(), reference.end()))
      ASSERT_TRUE(s.Remove(v));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.Racine()->EstFeuille());
    EXPECT_EQ(s.Racine()->keysCount, 0);
  }
}

TEST(BTreeSet, RangsEtPlaces) {
  BTreeSet s(3);
  for (Cardinal v = 10; v <= 500; v += 10)
    s.Add(v);
  const Integer n = s.Len();
  EXPECT_EQ(s.FindNThElement(0), 0u);
  EXPECT_EQ(s.FindNThElement(n + 1), 0u);
  for (Integer i = 1; i <= n; ++i) {
    ASSERT_EQ(s.FindNThElement(i), Cardinal(10 * i));
    const LeafNodeRef place = s.FindNodeRef(Cardinal(10 * i));
    ASSERT_TRUE(place.found);
    ASSERT_EQ(s.PositionDe(place), i);
    ASSERT_EQ(BTreeSet::ValeurA(s.FindNThElementNodeRef(i)), Cardinal(10 * i));
  }
  const LeafNodeRef absent = s.FindNodeRef(Cardinal(255));
  EXPECT_FALSE(absent.found);
  EXPECT_EQ(s.PositionDe(absent), 26);  // where 255 would go

  LeafNodeRef place = s.FindNThElementNodeRef(1);
  std::vector<Cardinal> parcours;
  do
    parcours.push_back(BTreeSet::ValeurA(place));
  while (BTreeSet::Suivant(place));
  EXPECT_EQ(parcours.size(), size_t(n));
  EXPECT_EQ(place.index, -1);

  const LeafNodeRef apres = s.FindNThElementNodeRef(n + 2);
  EXPECT_FALSE(apres.found);
  EXPECT_EQ(apres.index, apres.node->keysCount + 1);
  EXPECT_EQ(BTreeSet::ValeurA(apres), 0u);
  EXPECT_EQ(s.FindNThElementNodeRef(0).index, -1);
  const LeafNodeRef fin = s.PlaceApresDernier();
  EXPECT_EQ(s.PositionDe(fin), n + 1);
  EXPECT_EQ(s.Premier(), 10u);
  EXPECT_EQ(s.Dernier(), 500u);

  LeafNodeRef finDeFeuille{s.FindNThElementNodeRef(1).node, s.FindNThElementNodeRef(1).node->keysCount, false};
  BTreeSet::PasserALaFeuilleSuivante(finDeFeuille);
  EXPECT_EQ(finDeFeuille.index, 0);
  EXPECT_EQ(s.PositionDe(finDeFeuille), s.FindNThElementNodeRef(1).node->keysCount + 1);
}

TEST(BTreeSet, ComparaisonFournie) {
  // Numbers ordered by the contents they designate, as the indexes do.
  const std::vector<QString> contenus{u"poire"_s, u"abricot"_s, u"mangue"_s, u"figue"_s};
  BTreeSet s(2, [&](Cardinal a, Cardinal b) { return Integer(contenus[a].compare(contenus[b])); });
  for (Cardinal i = 0; i < 4; ++i)
    s.Add(i);
  EXPECT_FALSE(s.Add(2));
  EXPECT_EQ(s.GetItems(), (QList<Cardinal>{1, 3, 2, 0}));
  const LeafNodeRef place = s.FindNodeRef(NodeSearcher([&](Cardinal v) { return Integer(contenus[v].compare(u"figue"_s)); }));
  EXPECT_TRUE(place.found);
  EXPECT_EQ(s.PositionDe(place), 2);
}

TEST(BTreeSet, ClearEtNotification) {
  struct Compte final : BTreeSet {
    using BTreeSet::BTreeSet;
    Integer Version = 0;
    void NotifierChangement() override { ++Version; }
  };
  Compte s(4);
  for (Cardinal v = 0; v < 100; ++v)
    s.Add(v);
  s.Add(5);
  s.Remove(1000);
  EXPECT_EQ(s.Version, 100);
  s.Remove(5);
  s.Clear();
  EXPECT_EQ(s.Version, 102);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(s.Contains(7));
  s.Add(7);
  EXPECT_TRUE(s.Contains(7));
  EXPECT_THROW(BTreeSet(1), EArgumentException);
}

TEST(BTreeSet, TransactionAnnuleeApresClear) {
  BTreeSet s(3);
  for (Cardinal v = 1; v <= 200; v += 2)
    s.Add(v);
  const QList<Cardinal> avant = s.GetItems();
  s.InitTrans();
  s.Remove(51);
  s.Clear();
  for (Cardinal v = 1000; v < 1300; ++v)
    s.Add(v);
  s.Rollback();
  EXPECT_FALSE(s.EnTransaction());
  EXPECT_EQ(s.GetItems(), avant);
  s.VerifierStructure();
}

// Random changes in nested levels, checked against a reference set saved at each level.
TEST(BTreeSet, TransactionsImbriqueesContreReference) {
  std::mt19937 alea(7);
  for (const bool annulerExterne : {true, false}) {
    BTreeSet s(3);
    std::set<Cardinal> reference;
    for (Integer i = 0; i < 300; ++i) {
      const Cardinal v = alea() % 1000;
      s.Add(v);
      reference.insert(v);
    }
    const std::set<Cardinal> avantExterne = reference;
    s.InitTrans();
    const auto melanger = [&] {
      for (Integer i = 0; i < 400; ++i) {
        const Cardinal v = alea() % 1000;
        if (alea() % 2) {
          s.Add(v);
          reference.insert(v);
        } else {
          s.Remove(v);
          reference.erase(v);
        }
      }
    };
    melanger();
    const std::set<Cardinal> avantInterne = reference;
    s.InitTrans();
    melanger();
    s.Clear();
    reference.clear();
    melanger();
    s.Rollback();
    EXPECT_EQ(s.GetItems(), QList<Cardinal>(avantInterne.begin(), avantInterne.end()));
    reference = avantInterne;
    s.InitTrans();
    melanger();
    s.Commit();
    const std::set<Cardinal> apresInterne = reference;
    if (annulerExterne) {
      s.Rollback();
      EXPECT_EQ(s.GetItems(), QList<Cardinal>(avantExterne.begin(), avantExterne.end()));
    } else {
      s.Commit();
      EXPECT_EQ(s.GetItems(), QList<Cardinal>(apresInterne.begin(), apresInterne.end()));
    }
    EXPECT_FALSE(s.EnTransaction());
    s.VerifierStructure();
  }
}

TEST(BTreeSet, ClearsImbriquesEtCommitInterne) {
  BTreeSet s(2);
  for (Cardinal v = 0; v < 50; ++v)
    s.Add(v);
  s.InitTrans();
  s.Clear();
  s.Add(500);
  s.InitTrans();
  s.Add(501);
  s.Clear();
  s.Add(502);
  s.Commit();
  EXPECT_EQ(s.GetItems(), QList<Cardinal>{502});
  s.Rollback();
  EXPECT_EQ(s.Len(), 50);
  s.VerifierStructure();
}

}  // namespace
