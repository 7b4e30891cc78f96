/*
 * Checks a stable merge sort that works in place on part of a span, with a three-way comparison
 * supplied by the caller. The tests cover order and stability at several sizes, the bounds of the
 * range, the errors for a bad range, and the detection of a comparison that contradicts itself.
 */
#include "noyau/conteneurs/MergeSort.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Article {
  Integer Cle;
  Integer Rang;  // original position, to check stability
};

Integer ParCle(const Article& A, const Article& B) { return A.Cle < B.Cle ? -1 : (A.Cle > B.Cle ? 1 : 0); }

TEST(TMergeSort, StableSurPetitsEtGrandsTableaux) {
  std::mt19937 Alea(42);
  // 10 items take the insertion path; the larger ones go through runs, merges and galloping.
  for (Integer N : {10, 31, 32, 1000, 10000}) {
    // With 3 keys nearly all items are tied, which strains stability; with 1000 keys ties are
    // rarer and the order itself is tested.
    for (Integer NbCles : {3, 1000}) {
      std::vector<Article> Articles(N);
      for (Integer I = 0; I < N; ++I)
        Articles[I] = {Integer(Alea() % NbCles), I};
      // Ordered stretches exercise run detection and galloping.
      std::sort(Articles.begin() + N / 4, Articles.begin() + N / 2, [](auto& A, auto& B) { return A.Cle < B.Cle; });
      // A descending stretch that contains ties: reversing it whole would swap equal keys, which
      // the check on Rang would catch.
      std::sort(Articles.begin() + N / 2, Articles.end(), [](auto& A, auto& B) { return A.Cle > B.Cle; });
      // Ranks are given again here because std::sort may have reordered equal keys; Rang must be
      // the position just before the sort under test.
      for (Integer I = 0; I < N; ++I)
        Articles[I].Rang = I;
      TMergeSort<Article>::Sort(std::span(Articles), ParCle, 0, N);
      for (Integer I = 1; I < N; ++I) {
        const Article &A = Articles[I - 1], &B = Articles[I];
        // Rang must grow strictly between ties, so an item written twice fails as well.
        ASSERT_TRUE(A.Cle < B.Cle || (A.Cle == B.Cle && A.Rang < B.Rang)) << N << " " << NbCles << " " << I;
      }
    }
  }
}

TEST(TMergeSort, TrieUnePlageSeulement) {
  std::vector<Integer> V{9, 8, 7, 6, 5, 4, 3, 2, 1};
  // The end is excluded: indexes 2 to 5 hold 7, 6, 5, 4 and are sorted, while index 6 keeps its 3.
  TMergeSort<Integer>::Sort(
      std::span(V), [](Integer A, Integer B) { return A - B; }, 2, 6);
  EXPECT_EQ(V, (std::vector<Integer>{9, 8, 4, 5, 6, 7, 3, 2, 1}));
}

TEST(TMergeSort, PlageInvalide) {
  std::vector<Integer> V(5);
  const auto Cmp = [](Integer A, Integer B) { return A - B; };
  struct Cas {
    Integer Debut, Fin;
    QString Message;
  };
  for (const Cas& LCas :
       {Cas{3, 2, u"fromIndex > toIndex"_s}, Cas{-1, 2, u"fromIndex < 0"_s}, Cas{0, 6, u"toIndex > arrayLen"_s}}) {
    EXPECT_LEVE_EXACTE(TMergeSort<Integer>::Sort(std::span(V), Cmp, LCas.Debut, LCas.Fin), Exception, LCas.Message);
  }
}

TEST(TMergeSort, ComparaisonIncoherenteDetectee) {
  // A comparison that answers at random breaks the merges' assumptions sooner or later.
  bool Detectee = false;
  // The attempt number is the seed, so runs repeat. A single attempt may finish undetected; one
  // detection among the 50 is enough.
  for (Integer Essai = 0; Essai < 50 && !Detectee; ++Essai) {
    std::mt19937 Alea(Essai);
    std::vector<Integer> V(2000);
    for (Integer& X : V)
      X = Integer(Alea() % 100);
    try {
      TMergeSort<Integer>::Sort(
          std::span(V), [&Alea](Integer, Integer) { return Integer(Alea() % 3) - 1; }, 0, 2000);
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), u"Comparison method violates its general contract!"_s);
      Detectee = true;
    }
  }
  EXPECT_TRUE(Detectee);
}

}  // namespace
