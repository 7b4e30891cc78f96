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
  std::mt19937 alea(42);
  // 10 items take the insertion path; the larger ones go through runs, merges and galloping.
  for (Integer n : {10, 31, 32, 1000, 10000}) {
    for (Integer nbCles : {3, 1000}) {
      std::vector<Article> articles(n);
      for (Integer i = 0; i < n; ++i)
        articles[i] = {Integer(alea() % nbCles), i};
      // Ordered stretches exercise run detection and galloping.
      std::sort(articles.begin() + n / 4, articles.begin() + n / 2, [](auto& a, auto& b) { return a.Cle < b.Cle; });
      std::sort(articles.begin() + n / 2, articles.end(), [](auto& a, auto& b) { return a.Cle > b.Cle; });
      for (Integer i = 0; i < n; ++i)
        articles[i].Rang = i;
      TMergeSort<Article>::Sort(std::span(articles), ParCle, 0, n);
      for (Integer i = 1; i < n; ++i) {
        const Article &a = articles[i - 1], &b = articles[i];
        ASSERT_TRUE(a.Cle < b.Cle || (a.Cle == b.Cle && a.Rang < b.Rang)) << n << " " << nbCles << " " << i;
      }
    }
  }
}

TEST(TMergeSort, TrieUnePlageSeulement) {
  std::vector<Integer> v{9, 8, 7, 6, 5, 4, 3, 2, 1};
  TMergeSort<Integer>::Sort(std::span(v), [](Integer a, Integer b) { return a - b; }, 2, 6);
  EXPECT_EQ(v, (std::vector<Integer>{9, 8, 4, 5, 6, 7, 3, 2, 1}));
}

TEST(TMergeSort, PlageInvalide) {
  std::vector<Integer> v(5);
  const auto cmp = [](Integer a, Integer b) { return a - b; };
  struct Cas {
    Integer Debut, Fin;
    QString Message;
  };
  for (const Cas& cas : {Cas{3, 2, u"fromIndex > toIndex"_s}, Cas{-1, 2, u"fromIndex < 0"_s},
                         Cas{0, 6, u"toIndex > arrayLen"_s}}) {
    EXPECT_LEVE_EXACTE(TMergeSort<Integer>::Sort(std::span(v), cmp, cas.Debut, cas.Fin), Exception, cas.Message);
  }
}

TEST(TMergeSort, ComparaisonIncoherenteDetectee) {
  // A comparison that answers at random breaks the merges' assumptions sooner or later.
  bool detectee = false;
  for (Integer essai = 0; essai < 50 && !detectee; ++essai) {
    std::mt19937 alea(essai);
    std::vector<Integer> v(2000);
    for (Integer& x : v)
      x = Integer(alea() % 100);
    try {
      TMergeSort<Integer>::Sort(std::span(v), [&alea](Integer, Integer) { return Integer(alea() % 3) - 1; }, 0, 2000);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"Comparison method violates its general contract!"_s);
      detectee = true;
    }
  }
  EXPECT_TRUE(detectee);
}

}  // namespace
