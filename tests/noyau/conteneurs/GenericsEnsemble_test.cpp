/*
 * Tests a set stored as a sorted array without duplicates, where Nombre counts the items and
 * Elements may hold spare slots after them. Items enter one by one or from a whole array, and two
 * sets combine into a new one by union, difference or symmetric difference. The comparer belongs
 * to the element type, not to one set, so tests that change it use types of their own and leave
 * Integer in natural order. Copies behave as independent values.
 */
#include "noyau/conteneurs/GenericsEnsemble.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace {

using Ensemble = TypeEnsemble<Integer>;

std::vector<Integer> Contenu(const Ensemble& AEnsemble) {
  std::vector<Integer> V;
  for (Integer X : AEnsemble)
    V.push_back(X);
  return V;
}

TEST(TypeEnsemble, InclureGardeLesValeursUniquesEtTriees) {
  Ensemble E;
  std::vector<bool> Ajouts;
  // Inclure returns whether the value was added; the second 5 gives false and changes nothing.
  for (Integer V : {5, 3, 5, 9, 1})
    Ajouts.push_back(E.Inclure(V));
  EXPECT_EQ(Ajouts, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(Contenu(E), (std::vector<Integer>{1, 3, 5, 9}));
}

TEST(TypeEnsemble, AjoutCroissantSansRecherche) {
  Integer Comparaisons = 0;
  using EnsembleD = TypeEnsemble<double>;
  // This comparer serves all sets of double in the program and can be defined once, hence the
  // refusal at the end of the test.
  EnsembleD::DefinirComparateur([&Comparaisons](const double& A, const double& B) {
    ++Comparaisons;
    return A < B ? -1 : (B < A ? 1 : 0);
  });
  EnsembleD E;
  for (double V : {1.0, 2.0, 3.0, 4.0, 5.0})
    E.Inclure(V);
  // The first value has nothing to compare with, and each later one is compared once, with the
  // current last item: 0 + 1 + 1 + 1 + 1 = 4.
  EXPECT_EQ(Comparaisons, 4);
  EXPECT_EQ(E.Nombre, 5);
  EXPECT_THROW(EnsembleD::DefinirComparateur(nullptr), ENotSupportedException);
}

TEST(TypeEnsemble, AffecterTableauDesDeuxCotesDuSeuil) {
  static_assert(Ensemble::SeuilInclusionUnitaire == 60);
  static_assert(TypeEnsemble<String>::SeuilInclusionUnitaire == 3000);
  // 59 and 60 fall on either side of the Integer threshold asserted above; the result must not
  // depend on the side.
  for (Integer N : {59, 60, 200}) {
    std::vector<Integer> Valeurs;
    for (Integer I = 0; I < N; ++I)
      Valeurs.push_back((I * 37) % 23);  // duplicates, out of order
    const Ensemble E = Ensemble::CreerDepuisTableau(std::span<const Integer>(Valeurs));
    std::vector<Integer> Attendu(Valeurs);
    std::sort(Attendu.begin(), Attendu.end());
    Attendu.erase(std::unique(Attendu.begin(), Attendu.end()), Attendu.end());
    EXPECT_EQ(Contenu(E), Attendu) << N;
  }
  std::vector<Integer> Distincts(60);
  for (Integer I = 0; I < 60; ++I)
    Distincts[I] = 59 - I;
  const Ensemble D = Ensemble::CreerDepuisTableau(std::span<const Integer>(Distincts));
  EXPECT_EQ(D.Nombre, 60);
  // With 60 distinct values the storage is exactly 60, with no spare slot.
  EXPECT_EQ(D.Elements.size(), 60);
  EXPECT_EQ(D.GetElement(0), 0);
  EXPECT_EQ(Ensemble::CreerDepuisTableau(std::span<const Integer>()).Nombre, 0);
}

// Numbers in their natural order take a merge of their own: it gives what the standard algorithms give,
// and a comparer set for the type is still the one followed.
TEST(TypeEnsemble, LaFusionDesNombresSuitLOrdreDuType) {
  // The fixed seed makes the sequence repeatable, so the trial number in a failure message is
  // enough to reproduce it.
  std::mt19937 Alea(7);
  for (int Essai = 0; Essai < 20; ++Essai) {
    std::vector<Integer> Va(std::size_t(Alea() % 300));
    std::vector<Integer> Vb(std::size_t(Alea() % 300));
    // Values run from -200 to 199, which brings in negatives, repeats inside a vector and values
    // common to both. The sizes, 0 to 299, also allow an empty set.
    for (Integer& X : Va)
      X = Integer(Alea() % 400) - 200;
    for (Integer& X : Vb)
      X = Integer(Alea() % 400) - 200;
    const Ensemble A = Ensemble::CreerDepuisTableau(std::span<const Integer>(Va));
    const Ensemble B = Ensemble::CreerDepuisTableau(std::span<const Integer>(Vb));
    const std::vector<Integer> Ta = Contenu(A);
    const std::vector<Integer> Tb = Contenu(B);
    std::vector<Integer> Union, Symetrique;
    // The standard algorithms need sorted input, so they take the sets' content and not the raw
    // vectors.
    std::set_union(Ta.begin(), Ta.end(), Tb.begin(), Tb.end(), std::back_inserter(Union));
    std::set_symmetric_difference(Ta.begin(), Ta.end(), Tb.begin(), Tb.end(), std::back_inserter(Symetrique));
    EXPECT_EQ(Contenu(Ensemble::CreerUnion(A, B)), Union) << Essai;
    EXPECT_EQ(Contenu(Ensemble::CreerDifferenceSymetrique(A, B)), Symetrique) << Essai;
  }

  using EnsembleDecroissant = TypeEnsemble<SmallInt>;
  // Swapping the operands gives descending order; it must be set before the sets below are built,
  // because their storage follows it.
  EnsembleDecroissant::DefinirComparateur([](const SmallInt& A, const SmallInt& B) { return Integer(B) - Integer(A); });
  const auto A = EnsembleDecroissant::CreerDepuisTableau({1, 3, 5});
  const auto B = EnsembleDecroissant::CreerDepuisTableau({6, 3, 2});
  std::vector<SmallInt> Lus;
  // The stored orders are 5, 3, 1 and 6, 3, 2. A merge using plain < would take 5, 3, 1 first,
  // then 6, 3, 2, giving a wrong order and 3 twice.
  for (SmallInt X : EnsembleDecroissant::CreerUnion(A, B))
    Lus.push_back(X);
  EXPECT_EQ(Lus, (std::vector<SmallInt>{6, 5, 3, 2, 1}));
  Lus.clear();
  for (SmallInt X : EnsembleDecroissant::CreerDifferenceSymetrique(A, B))
    Lus.push_back(X);
  EXPECT_EQ(Lus, (std::vector<SmallInt>{6, 5, 2, 1}));
}

TEST(TypeEnsemble, OperationsEnsemblistes) {
  const Ensemble A = Ensemble::CreerDepuisTableau({1, 3, 5});
  const Ensemble B = Ensemble::CreerDepuisTableau({2, 3, 6});
  EXPECT_EQ(Contenu(Ensemble::CreerUnion(A, B)), (std::vector<Integer>{1, 2, 3, 5, 6}));
  // The union holds 5 items but has 3 + 3 = 6 slots, room for two sets with nothing in common. Use
  // Nombre, not the size of Elements, as the count.
  EXPECT_EQ(Ensemble::CreerUnion(A, B).Elements.size(), 6);
  EXPECT_EQ(Contenu(Ensemble::CreerDifferenceSymetrique(A, B)), (std::vector<Integer>{1, 2, 5, 6}));
  EXPECT_EQ(Contenu(Ensemble::CreerDifference(A, B)), (std::vector<Integer>{1, 5}));
  EXPECT_EQ(Contenu(Ensemble::CreerDifference(A, Ensemble())), (std::vector<Integer>{1, 3, 5}));

  Ensemble C = A;
  // Returns how many items were really added: 2 and 6 are new, 3 was there already.
  EXPECT_EQ(C.InclureEnsemble(B), 2);
  // C began as a copy of A, so adding to C must leave A as it was.
  EXPECT_EQ(Contenu(A), (std::vector<Integer>{1, 3, 5}));
  C.InclureTableau({0, 6, 7});
  EXPECT_EQ(Contenu(C), (std::vector<Integer>{0, 1, 2, 3, 5, 6, 7}));
}

TEST(TypeEnsemble, Chercher) {
  const Ensemble E = Ensemble::CreerDepuisTableau({1, 3, 5});
  struct Cas {
    Integer Valeur;
    bool Trouve;
    Integer Position;
  };
  // A miss gives the position where the value would go: 4 between 3 and 5 gives 2, and 9 past the
  // end gives 3.
  for (const Cas& LCas : {Cas{4, false, 2}, Cas{0, false, 0}, Cas{9, false, 3}, Cas{3, true, 1}}) {
    Integer I = -1;
    EXPECT_EQ(E.Chercher(LCas.Valeur, I), LCas.Trouve) << LCas.Valeur;
    EXPECT_EQ(I, LCas.Position) << LCas.Valeur;
  }
  Integer I;
  // The third argument is the starting slot. From slot 1 only 3 and 5 are looked at, so 1 is
  // missed and its insertion point is 1.
  EXPECT_FALSE(E.Chercher(1, I, 1));
  EXPECT_EQ(I, 1);
  EXPECT_TRUE(E.Contient(5));
  EXPECT_FALSE(Ensemble().Contient(5));
}

TEST(TypeEnsemble, ParPosition) {
  Ensemble E = Ensemble::CreerDepuisTableau({1, 3, 5});
  EXPECT_EQ(E.GetElement(-1), 5);
  EXPECT_THROW(E.GetElement(3), ERangeError);
  // Negative indexes count from the end, so -3 is the first of three items and -4 falls before it.
  EXPECT_THROW(E.Extraire(-4), ERangeError);
  EXPECT_EQ(E.Extraire(1), 3);
  EXPECT_EQ(Contenu(E), (std::vector<Integer>{1, 5}));
  // Extraction shifts 5 down and resets the freed slot to 0, while the storage keeps its three
  // slots.
  EXPECT_EQ(E.Elements.at(2), 0);
  EXPECT_TRUE(E.Exclure(1));
  EXPECT_FALSE(E.Exclure(1));
  EXPECT_TRUE(E.Exclure(5));
  EXPECT_EQ(E.Nombre, 0);
  EXPECT_FALSE(E.Elements.isEmpty());
}

TEST(TypeEnsemble, EgaliteCopieEtErreurs) {
  EXPECT_FALSE(Ensemble::CreerDepuisTableau({1, 2}).EstEgal(Ensemble::CreerDepuisTableau({1, 2, 3})));
  EXPECT_TRUE(Ensemble::CreerDepuisTableau({1, 2}).EstDifferent(Ensemble::CreerDepuisTableau({1, 3})));
  EXPECT_TRUE(Ensemble().EstEgal(Ensemble()));

  const Ensemble A = Ensemble::CreerDepuisTableau({1, 2, 3});
  Ensemble B = A;
  B.Inclure(0);
  B.Exclure(2);
  // B has gone through 0, 1, 2, 3 and then 0, 1, 3; -1 removes the last item, 3.
  B.Extraire(-1);
  EXPECT_EQ(Contenu(A), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(Contenu(B), (std::vector<Integer>{0, 1}));

  Ensemble C;
  // Claims two items over empty storage, as a record that was never initialised could. Operations
  // must detect the mismatch before reading any slot.
  C.Nombre = 2;
  EXPECT_THROW(C.Inclure(1), EListError);
  EXPECT_THROW(C.Contient(1), EListError);
  EXPECT_THROW(Ensemble::CreerUnion(A, C), EListError);
  EXPECT_THROW(B.SetCapacite(-1), EArgumentException);
}

TEST(TypeEnsemble, Chaines) {
  // The string sets' comparer was replaced at start-up, like the lists'.
  EXPECT_THROW(TypeEnsemble<String>::DefinirComparateur(nullptr), ENotSupportedException);
  TypeEnsemble<String> E = TypeEnsemble<String>::CreerDepuisTableau({u"b"_s, u"a"_s, u"b"_s});
  EXPECT_EQ(E.Nombre, 2);
  EXPECT_EQ(E.GetElement(0), u"a"_s);
  EXPECT_EQ(E.GetCopieTableau(), (QList<String>{u"a"_s, u"b"_s}));
}

}  // namespace
