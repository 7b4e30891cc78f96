#include "noyau/conteneurs/BTreeSet.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// Walks the whole tree and checks sizes, key counts, separators, parents and level links.
void VerifierStructure(const BTreeSet& ASet) {
  const TreeParams& p = ASet.Params();
  std::vector<const Node*> niveau{ASet.Racine()};
  ASSERT_EQ(ASet.Racine()->pParent, nullptr);
  while (!niveau.empty()) {
    std::vector<const Node*> suivant;
    for (size_t i = 0; i < niveau.size(); ++i) {
      const Node* n = niveau[i];
      ASSERT_EQ(n->pLeft, i ? niveau[i - 1] : nullptr);
      ASSERT_EQ(n->pRight, i + 1 < niveau.size() ? niveau[i + 1] : nullptr);
      ASSERT_LE(n->keysCount, p.maxkeys);
      if (n != ASet.Racine()) {
        ASSERT_GE(n->keysCount, p.minkeys);
      }
      ASSERT_TRUE(std::is_sorted(n->Keys(), n->Keys() + n->keysCount));
      if (n->EstFeuille()) {
        ASSERT_EQ(n->size, n->keysCount);
        continue;
      }
      Integer total = 0;
      for (Integer k = 0; k <= n->keysCount; ++k) {
        const Node* enfant = n->children[k];
        ASSERT_EQ(enfant->pParent, n);
        total += enfant->size;
        if (k > 0) {
          const Node* feuille = enfant;
          while (!feuille->EstFeuille())
            feuille = feuille->children[0];
          ASSERT_EQ(n->Keys()[k - 1], feuille->Keys()[0]);
        }
        suivant.push_back(enfant);
      }
      ASSERT_EQ(n->size, total);
    }
    niveau = std::move(suivant);
  }
}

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
  VerifierStructure(s);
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
    VerifierStructure(s);
    for (int i = 0; i < 4000; ++i) {
      const Cardinal v = alea() % 2000;
      ASSERT_EQ(s.Remove(v), reference.erase(v) == 1) << degre << " " << v;
      if (i % 500 == 0)
        VerifierStructure(s);
    }
    VerifierStructure(s);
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
  VerifierStructure(s);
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
    VerifierStructure(s);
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
  VerifierStructure(s);
}

}  // namespace
