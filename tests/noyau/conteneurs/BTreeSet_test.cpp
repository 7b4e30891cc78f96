/*
 * Exercises an ordered set of unsigned numbers stored in a B-tree, mostly by applying the same
 * operations to it and to a reference and comparing the results. Values live in linked leaves,
 * inner nodes hold separators, and sizes kept in the nodes turn ranks into places and back.
 * Further tests cover supplied comparisons, nested transactions, bulk building and companion
 * pointers attached to values. VerifierStructure is called along the way because a damaged tree
 * can still return correct values for a time.
 */
#include "noyau/conteneurs/BTreeSet.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(BTreeSet, PremiereScissionDeLaRacine) {
  BTreeSet S(32);
  for (Cardinal V = 1; V <= 63; ++V)
    ASSERT_TRUE(S.Add(V));
  EXPECT_TRUE(S.Racine()->EstFeuille());
  S.Add(64);
  // A leaf of degree 32 holds at most 2 * 32 - 1 = 63 values, so the 64th splits the root. 1 to 32
  // go left and 33 to 64 go right; the separator 33 repeats the right leaf's smallest value, which
  // stays in its leaf.
  const Node* Racine = S.Racine();
  ASSERT_FALSE(Racine->EstFeuille());
  EXPECT_EQ(Racine->keysCount, 1);
  EXPECT_EQ(Racine->children[0]->keysCount, 32);
  EXPECT_EQ(Racine->children[1]->keysCount, 32);
  EXPECT_EQ(Racine->Keys()[0], 33u);
  S.VerifierStructure();
}

// Each corruption of A sound tree stops the check at the invariant it breaks.
TEST(BTreeSetDeathTest, VerifierStructureArreteSurUnInvariantRompu) {
  BTreeSet S(2);
  for (Cardinal V = 1; V <= 30; ++V)
    S.Add(10 * V);
  Node* const Racine = const_cast<Node*>(S.Racine());
  Node* Feuille = Racine;
  while (!Feuille->EstFeuille())
    Feuille = Feuille->children[0];
  const std::pair<const char*, std::function<void()>> LCas[] = {
      {"Noeud->size == Total", [&] { ++Racine->size; }},
      {"PlusPetiteValeur", [&] { ++Racine->Keys()[0]; }},
      {"pRight", [&] { Feuille->pRight = nullptr; }},
      {"adjacent_find", [&] { std::swap(Feuille->Keys()[0], Feuille->Keys()[1]); }},
  };
  // EXPECT_DEATH runs its statement in a child process, so each corruption is lost with that
  // process and the next case starts again from a sound tree. Condition must match the text
  // printed when the check stops.
  for (const auto& [Condition, Corrompre] : LCas)
    EXPECT_DEATH(
        {
          Corrompre();
          S.VerifierStructure();
        },
        Condition);
}

TEST(BTreeSet, ContreUnEnsembleDeReference) {
  // Degree 2 gives deep trees and empty leaves during removals; degree 32 is the indexes' one.
  for (Integer Degre : {2, 3, 32}) {
    BTreeSet S(Degre);
    std::set<Cardinal> Reference;
    // A fixed seed per degree makes a failing sequence repeatable.
    std::mt19937 Alea(Degre);
    for (int I = 0; I < 3000; ++I) {
      const Cardinal V = Alea() % 2000;
      ASSERT_EQ(S.Add(V), Reference.insert(V).second);
    }
    S.VerifierStructure();
    for (int I = 0; I < 4000; ++I) {
      const Cardinal V = Alea() % 2000;
      ASSERT_EQ(S.Remove(V), Reference.erase(V) == 1) << Degre << " " << V;
      if (I % 500 == 0) S.VerifierStructure();
    }
    S.VerifierStructure();
    ASSERT_EQ(S.Len(), Integer(Reference.size()));
    const QList<Cardinal> Valeurs = S.GetItems();
    ASSERT_TRUE(std::equal(Valeurs.begin(), Valeurs.end(), Reference.begin(), Reference.end()));
    for (Cardinal V = 0; V < 2000; ++V)
      ASSERT_EQ(S.Contains(V), Reference.count(V) == 1) << Degre << " " << V;
    for (Cardinal V : std::vector<Cardinal>(Reference.begin(), Reference.end()))
      ASSERT_TRUE(S.Remove(V));
    EXPECT_TRUE(S.IsEmpty());
    // Removing everything must also shrink the tree's height, back to a root that is an empty
    // leaf.
    EXPECT_TRUE(S.Racine()->EstFeuille());
    EXPECT_EQ(S.Racine()->keysCount, 0);
  }
}

TEST(BTreeSet, RangsEtPlaces) {
  BTreeSet S(3);
  for (Cardinal V = 10; V <= 500; V += 10)
    S.Add(V);
  const Integer N = S.Len();
  // Ranks start at 1. An out-of-range rank gives 0, which is distinguishable here only because the
  // set does not contain 0.
  EXPECT_EQ(S.FindNThElement(0), 0u);
  EXPECT_EQ(S.FindNThElement(N + 1), 0u);
  for (Integer I = 1; I <= N; ++I) {
    ASSERT_EQ(S.FindNThElement(I), Cardinal(10 * I));
    const LeafNodeRef Place = S.FindNodeRef(Cardinal(10 * I));
    ASSERT_TRUE(Place.found);
    ASSERT_EQ(S.PositionDe(Place), I);
    ASSERT_EQ(BTreeSet::ValeurA(S.FindNThElementNodeRef(I)), Cardinal(10 * I));
  }
  const LeafNodeRef Absent = S.FindNodeRef(Cardinal(255));
  EXPECT_FALSE(Absent.found);
  // The 25 values from 10 to 250 come before it, hence 26.
  EXPECT_EQ(S.PositionDe(Absent), 26);  // where 255 would go

  LeafNodeRef Place = S.FindNThElementNodeRef(1);
  std::vector<Cardinal> Parcours;
  do
    Parcours.push_back(BTreeSet::ValeurA(Place));
  while (BTreeSet::Suivant(Place));
  EXPECT_EQ(Parcours.size(), size_t(N));
  // Stepping past the last value returns false and leaves the place with index -1.
  EXPECT_EQ(Place.index, -1);

  const LeafNodeRef Apres = S.FindNThElementNodeRef(N + 2);
  EXPECT_FALSE(Apres.found);
  // The index is not clamped to the end of the last leaf: N + 1 falls at keysCount, so N + 2 falls
  // one further.
  EXPECT_EQ(Apres.index, Apres.node->keysCount + 1);
  EXPECT_EQ(BTreeSet::ValeurA(Apres), 0u);
  EXPECT_EQ(S.FindNThElementNodeRef(0).index, -1);
  const LeafNodeRef Fin = S.PlaceApresDernier();
  EXPECT_EQ(S.PositionDe(Fin), N + 1);
  EXPECT_EQ(S.Premier(), 10u);
  EXPECT_EQ(S.Dernier(), 500u);

  // A place just after the last value of the first leaf is the same rank as index 0 of the next
  // leaf, so moving on must not change the position.
  LeafNodeRef FinDeFeuille{S.FindNThElementNodeRef(1).node, S.FindNThElementNodeRef(1).node->keysCount, false};
  BTreeSet::PasserALaFeuilleSuivante(FinDeFeuille);
  EXPECT_EQ(FinDeFeuille.index, 0);
  EXPECT_EQ(S.PositionDe(FinDeFeuille), S.FindNThElementNodeRef(1).node->keysCount + 1);
}

TEST(BTreeSet, ComparaisonFournie) {
  // Numbers ordered by the contents they designate, as the indexes do.
  const std::vector<QString> Contenus{u"poire"_s, u"abricot"_s, u"mangue"_s, u"figue"_s};
  // The lambda refers to Contenus, which therefore has to outlive the set. Alphabetical order of
  // the words gives 1, 3, 2, 0.
  BTreeSet S(2, [&](Cardinal A, Cardinal B) { return Integer(Contenus[A].compare(Contenus[B])); });
  for (Cardinal I = 0; I < 4; ++I)
    S.Add(I);
  EXPECT_FALSE(S.Add(2));
  EXPECT_EQ(S.GetItems(), (QList<Cardinal>{1, 3, 2, 0}));
  // Searches by content, without needing a number that designates it. The function gives the sign
  // of the stored value against the target, the same direction as the set's comparison.
  const LeafNodeRef Place =
      S.FindNodeRef(NodeSearcher([&](Cardinal V) { return Integer(Contenus[V].compare(u"figue"_s)); }));
  EXPECT_TRUE(Place.found);
  EXPECT_EQ(S.PositionDe(Place), 2);
}

TEST(BTreeSet, ClearEtNotification) {
  struct Compte final : BTreeSet {
    using BTreeSet::BTreeSet;
    Integer Version = 0;
    void NotifierChangement() override { ++Version; }
  };
  Compte S(4);
  for (Cardinal V = 0; V < 100; ++V)
    S.Add(V);
  // A duplicate insertion and the removal of an absent value change nothing, so neither is
  // notified and the count stays at 100.
  S.Add(5);
  S.Remove(1000);
  EXPECT_EQ(S.Version, 100);
  S.Remove(5);
  // Emptying the set counts as a single change, whatever the number of values removed.
  S.Clear();
  EXPECT_EQ(S.Version, 102);
  EXPECT_TRUE(S.IsEmpty());
  EXPECT_FALSE(S.Contains(7));
  S.Add(7);
  EXPECT_TRUE(S.Contains(7));
  EXPECT_THROW(BTreeSet(1), EArgumentException);
}

TEST(BTreeSet, TransactionAnnuleeApresClear) {
  BTreeSet S(3);
  for (Cardinal V = 1; V <= 200; V += 2)
    S.Add(V);
  const QList<Cardinal> Avant = S.GetItems();
  S.InitTrans();
  S.Remove(51);
  S.Clear();
  // These values share nothing with the old ones, so the rollback has to discard the whole rebuilt
  // tree as well as undo the Clear.
  for (Cardinal V = 1000; V < 1300; ++V)
    S.Add(V);
  S.Rollback();
  EXPECT_FALSE(S.EnTransaction());
  EXPECT_EQ(S.GetItems(), Avant);
  S.VerifierStructure();
}

// Random changes in nested levels, checked against a reference set saved at each level.
TEST(BTreeSet, TransactionsImbriqueesContreReference) {
  std::mt19937 Alea(7);
  for (const bool AnnulerExterne : {true, false}) {
    BTreeSet S(3);
    std::set<Cardinal> Reference;
    for (Integer I = 0; I < 300; ++I) {
      const Cardinal V = Alea() % 1000;
      S.Add(V);
      Reference.insert(V);
    }
    const std::set<Cardinal> AvantExterne = Reference;
    S.InitTrans();
    // Applies the same random additions and removals to the set and to the reference, so they stay
    // equal without checking each step.
    const auto Melanger = [&] {
      for (Integer I = 0; I < 400; ++I) {
        const Cardinal V = Alea() % 1000;
        if (Alea() % 2) {
          S.Add(V);
          Reference.insert(V);
        } else {
          S.Remove(V);
          Reference.erase(V);
        }
      }
    };
    Melanger();
    const std::set<Cardinal> AvantInterne = Reference;
    S.InitTrans();
    Melanger();
    S.Clear();
    Reference.clear();
    Melanger();
    // Must return to the state at the inner InitTrans, which already includes the outer level's
    // changes, and not to the start of the outer one.
    S.Rollback();
    EXPECT_EQ(S.GetItems(), QList<Cardinal>(AvantInterne.begin(), AvantInterne.end()));
    Reference = AvantInterne;
    S.InitTrans();
    Melanger();
    S.Commit();
    const std::set<Cardinal> ApresInterne = Reference;
    // Committing the inner level only hands its changes to the outer one, whose rollback still
    // cancels them.
    if (AnnulerExterne) {
      S.Rollback();
      EXPECT_EQ(S.GetItems(), QList<Cardinal>(AvantExterne.begin(), AvantExterne.end()));
    } else {
      S.Commit();
      EXPECT_EQ(S.GetItems(), QList<Cardinal>(ApresInterne.begin(), ApresInterne.end()));
    }
    EXPECT_FALSE(S.EnTransaction());
    S.VerifierStructure();
  }
}

TEST(BTreeSet, ClearsImbriquesEtCommitInterne) {
  BTreeSet S(2);
  for (Cardinal V = 0; V < 50; ++V)
    S.Add(V);
  S.InitTrans();
  S.Clear();
  S.Add(500);
  S.InitTrans();
  S.Add(501);
  S.Clear();
  S.Add(502);
  S.Commit();
  // The inner Clear removed 500 and 501 alike, and its commit keeps that result within the outer
  // level.
  EXPECT_EQ(S.GetItems(), QList<Cardinal>{502});
  S.Rollback();
  EXPECT_EQ(S.Len(), 50);
  S.VerifierStructure();
}

// Built from the leaves up or one insertion at a time, a set holds the same values, finds them at the same
// positions and goes on changing soundly; sizes around a node's capacity (2d - 1) and its split.
TEST(BTreeSet, RemplissageEnBlocCommeInsertionsUneAUne) {
  for (const Integer Degre : {2, 3, 32})
    for (const Integer Taille : {0, 1, 2 * Degre - 2, 2 * Degre - 1, 2 * Degre, 4 * Degre * Degre, 5000}) {
      std::vector<Cardinal> Valeurs(static_cast<std::size_t>(Taille));
      for (std::size_t I = 0; I < Valeurs.size(); ++I)
        Valeurs[I] = Cardinal(3 * I + 1);
      BTreeSet Bloc(Degre);
      // Bulk building replaces the contents: for sizes 0 to 2 the built values stop before 7, so
      // it must have disappeared.
      Bloc.Add(7);
      Bloc.RemplirDansOrdre(Valeurs);
      BTreeSet UneAUne(Degre);
      for (const Cardinal V : Valeurs)
        UneAUne.Add(V);
      Bloc.VerifierStructure();
      ASSERT_EQ(Bloc.GetItems(), UneAUne.GetItems()) << Degre << " " << Taille;
      // The step checks every rank of small sets but only about 50 ranks of large ones.
      for (Integer N = 1; N <= Taille; N += 1 + Taille / 50) {
        ASSERT_EQ(Bloc.FindNThElement(N), Valeurs[std::size_t(N - 1)]);
        ASSERT_EQ(Bloc.PositionDe(Bloc.FindNodeRef(Valeurs[std::size_t(N - 1)])), N);
      }
      EXPECT_EQ(Bloc.PositionDe(Bloc.PlaceApresDernier()), Taille + 1);
      // Values between and around the built ones: splits of full nodes, then merges down to nothing.
      for (Cardinal V = 0; V <= Cardinal(3 * Taille + 2); V += 2) {
        // Some even values, such as 4 and 10, were already built in, so both sets must also agree
        // on which additions they refuse.
        ASSERT_EQ(Bloc.Add(V), UneAUne.Add(V));
        if (V % 64 == 0) Bloc.VerifierStructure();
      }
      ASSERT_EQ(Bloc.GetItems(), UneAUne.GetItems());
      for (const Cardinal V : UneAUne.GetItems())
        ASSERT_TRUE(Bloc.Remove(V));
      EXPECT_TRUE(Bloc.IsEmpty());
      Bloc.VerifierStructure();
    }
}

// Each value keeps its own companion through splits, borrowings, merges, a bulk build and rollbacks, and a
// search that reads companions finds what a search by values finds.
TEST(BTreeSet, CompagnonsSuiventLeursValeurs) {
  std::vector<Integer> Contenus(3000);
  // 3000 numbers share at most 1009 contents, so many are equal and the comparison has to fall
  // back on the number itself to keep them apart.
  for (std::size_t I = 0; I < Contenus.size(); ++I)
    Contenus[I] = Integer((I * 7919) % 1009);
  const auto Comparer = [&](Cardinal A, Cardinal B) {
    return Contenus[A] != Contenus[B] ? (Contenus[A] < Contenus[B] ? -1 : 1) : (A < B ? -1 : (A > B ? 1 : 0));
  };
  // A companion is the address of an element of Contenus, so that vector must not be resized while
  // the set is in use.
  const auto Compagnon = [&](Cardinal V) -> const void* { return &Contenus[V]; };
  const auto VerifierCompagnons = [&](const BTreeSet& S) {
    S.VerifierStructure();
    Integer Vus = 0;
    LeafNodeRef Place = S.FindNThElementNodeRef(1);
    // An empty set gives no first place, and the walk must then be skipped because do reads a
    // value before testing.
    if (Place.found) do {
        ASSERT_EQ(S.CompagnonA(Place), Compagnon(BTreeSet::ValeurA(Place)));
        ++Vus;
      } while (BTreeSet::Suivant(Place));
    ASSERT_EQ(Vus, S.Len());
  };
  std::mt19937 Alea(11);
  BTreeSet S(3, Comparer, Compagnon);
  for (Integer I = 0; I < 2000; ++I)
    S.Add(Cardinal(Alea() % 3000));
  VerifierCompagnons(S);
  const QList<Cardinal> Avant = S.GetItems();
  S.InitTrans();
  for (Integer I = 0; I < 1500; ++I)
    S.Remove(Cardinal(Alea() % 3000));
  VerifierCompagnons(S);
  S.Rollback();
  EXPECT_EQ(S.GetItems(), Avant);
  VerifierCompagnons(S);

  for (const Cardinal V : {Avant.first(), Avant.at(Avant.size() / 2), Avant.last()}) {
    const LeafNodeRef ParValeur = S.FindNodeRef(V);
    // Reads the content through the companion and breaks ties by value. It must follow the same
    // order as Comparer, otherwise the descent would take a wrong branch.
    const LeafNodeRef ParCompagnon = S.LocaliserParCompagnon([&](const void* ACompagnon, const Cardinal& AValeur) {
      const Integer C = *static_cast<const Integer*>(ACompagnon);
      return C != Contenus[V] ? (C < Contenus[V] ? -1 : 1) : (AValeur < V ? -1 : (AValeur > V ? 1 : 0));
    });
    ASSERT_TRUE(ParCompagnon.found);
    EXPECT_EQ(S.PositionDe(ParCompagnon), S.PositionDe(ParValeur));
    EXPECT_EQ(BTreeSet::ValeurA(ParCompagnon), V);
  }

  // A bulk build inside a transaction replaces everything with the first 700 values, and the
  // rollback must bring back the old values together with their companions.
  S.InitTrans();
  S.RemplirDansOrdre(std::vector<Cardinal>(Avant.begin(), Avant.begin() + 700));
  VerifierCompagnons(S);
  S.Rollback();
  EXPECT_EQ(S.GetItems(), Avant);
  VerifierCompagnons(S);
}

}  // namespace
