#include "noyau/conteneurs/GenericsEnsemble.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ensemble = TypeEnsemble<Integer>;

std::vector<Integer> Contenu(const Ensemble& AEnsemble) {
  std::vector<Integer> v;
  for (Integer x : AEnsemble)
    v.push_back(x);
  return v;
}

TEST(TypeEnsemble, InclureGardeLesValeursUniquesEtTriees) {
  Ensemble e;
  std::vector<bool> ajouts;
  for (Integer v : {5, 3, 5, 9, 1})
    ajouts.push_back(e.Inclure(v));
  EXPECT_EQ(ajouts, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(Contenu(e), (std::vector<Integer>{1, 3, 5, 9}));
}

TEST(TypeEnsemble, AjoutCroissantSansRecherche) {
  Integer comparaisons = 0;
  using EnsembleD = TypeEnsemble<double>;
  EnsembleD::DefinirComparateur([&comparaisons](const double& a, const double& b) {
    ++comparaisons;
    return a < b ? -1 : (b < a ? 1 : 0);
  });
  EnsembleD e;
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
    e.Inclure(v);
  EXPECT_EQ(comparaisons, 4);
  EXPECT_EQ(e.Nombre, 5);
  EXPECT_THROW(EnsembleD::DefinirComparateur(nullptr), ENotSupportedException);
}

TEST(TypeEnsemble, AffecterTableauDesDeuxCotesDuSeuil) {
  static_assert(Ensemble::SeuilInclusionUnitaire == 60);
  static_assert(TypeEnsemble<String>::SeuilInclusionUnitaire == 3000);
  for (Integer n : {59, 60, 200}) {
    std::vector<Integer> valeurs;
    for (Integer i = 0; i < n; ++i)
      valeurs.push_back((i * 37) % 23);  // duplicates, out of order
    const Ensemble e = Ensemble::CreerDepuisTableau(std::span<const Integer>(valeurs));
    std::vector<Integer> attendu(valeurs);
    std::sort(attendu.begin(), attendu.end());
    attendu.erase(std::unique(attendu.begin(), attendu.end()), attendu.end());
    EXPECT_EQ(Contenu(e), attendu) << n;
  }
  std::vector<Integer> distincts(60);
  for (Integer i = 0; i < 60; ++i)
    distincts[i] = 59 - i;
  const Ensemble d = Ensemble::CreerDepuisTableau(std::span<const Integer>(distincts));
  EXPECT_EQ(d.Nombre, 60);
  EXPECT_EQ(d.Elements.size(), 60);
  EXPECT_EQ(d.GetElement(0), 0);
  EXPECT_EQ(Ensemble::CreerDepuisTableau(std::span<const Integer>()).Nombre, 0);
}

TEST(TypeEnsemble, OperationsEnsemblistes) {
  const Ensemble a = Ensemble::CreerDepuisTableau({1, 3, 5});
  const Ensemble b = Ensemble::CreerDepuisTableau({2, 3, 6});
  EXPECT_EQ(Contenu(Ensemble::CreerUnion(a, b)), (std::vector<Integer>{1, 2, 3, 5, 6}));
  EXPECT_EQ(Ensemble::CreerUnion(a, b).Elements.size(), 6);
  EXPECT_EQ(Contenu(Ensemble::CreerDifferenceSymetrique(a, b)), (std::vector<Integer>{1, 2, 5, 6}));
  EXPECT_EQ(Contenu(Ensemble::CreerDifference(a, b)), (std::vector<Integer>{1, 5}));
  EXPECT_EQ(Contenu(Ensemble::CreerDifference(a, Ensemble())), (std::vector<Integer>{1, 3, 5}));

  Ensemble c = a;
  EXPECT_EQ(c.InclureEnsemble(b), 2);
  EXPECT_EQ(Contenu(a), (std::vector<Integer>{1, 3, 5}));
  c.InclureTableau({0, 6, 7});
  EXPECT_EQ(Contenu(c), (std::vector<Integer>{0, 1, 2, 3, 5, 6, 7}));
}

TEST(TypeEnsemble, Chercher) {
  const Ensemble e = Ensemble::CreerDepuisTableau({1, 3, 5});
  struct Cas {
    Integer Valeur;
    bool Trouve;
    Integer Position;
  };
  for (const Cas& cas : {Cas{4, false, 2}, Cas{0, false, 0}, Cas{9, false, 3}, Cas{3, true, 1}}) {
    Integer i = -1;
    EXPECT_EQ(e.Chercher(cas.Valeur, i), cas.Trouve) << cas.Valeur;
    EXPECT_EQ(i, cas.Position) << cas.Valeur;
  }
  Integer i;
  EXPECT_FALSE(e.Chercher(1, i, 1));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(e.Contient(5));
  EXPECT_FALSE(Ensemble().Contient(5));
}

TEST(TypeEnsemble, ParPosition) {
  Ensemble e = Ensemble::CreerDepuisTableau({1, 3, 5});
  EXPECT_EQ(e.GetElement(-1), 5);
  EXPECT_THROW(e.GetElement(3), ERangeError);
  EXPECT_THROW(e.Extraire(-4), ERangeError);
  EXPECT_EQ(e.Extraire(1), 3);
  EXPECT_EQ(Contenu(e), (std::vector<Integer>{1, 5}));
  EXPECT_EQ(e.Elements.at(2), 0);
  EXPECT_TRUE(e.Exclure(1));
  EXPECT_FALSE(e.Exclure(1));
  EXPECT_TRUE(e.Exclure(5));
  EXPECT_EQ(e.Nombre, 0);
  EXPECT_FALSE(e.Elements.isEmpty());
}

TEST(TypeEnsemble, EgaliteCopieEtErreurs) {
  EXPECT_FALSE(Ensemble::CreerDepuisTableau({1, 2}).EstEgal(Ensemble::CreerDepuisTableau({1, 2, 3})));
  EXPECT_TRUE(Ensemble::CreerDepuisTableau({1, 2}).EstDifferent(Ensemble::CreerDepuisTableau({1, 3})));
  EXPECT_TRUE(Ensemble().EstEgal(Ensemble()));

  const Ensemble a = Ensemble::CreerDepuisTableau({1, 2, 3});
  Ensemble b = a;
  b.Inclure(0);
  b.Exclure(2);
  b.Extraire(-1);
  EXPECT_EQ(Contenu(a), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(Contenu(b), (std::vector<Integer>{0, 1}));

  Ensemble c;
  c.Nombre = 2;
  EXPECT_THROW(c.Inclure(1), EListError);
  EXPECT_THROW(c.Contient(1), EListError);
  EXPECT_THROW(Ensemble::CreerUnion(a, c), EListError);
  EXPECT_THROW(b.SetCapacite(-1), EArgumentException);
}

TEST(TypeEnsemble, Chaines) {
  // The string sets' comparer was replaced at start-up, like the lists'.
  EXPECT_THROW(TypeEnsemble<String>::DefinirComparateur(nullptr), ENotSupportedException);
  TypeEnsemble<String> e = TypeEnsemble<String>::CreerDepuisTableau({u"b"_s, u"a"_s, u"b"_s});
  EXPECT_EQ(e.Nombre, 2);
  EXPECT_EQ(e.GetElement(0), u"a"_s);
  EXPECT_EQ(e.GetCopieTableau(), (QList<String>{u"a"_s, u"b"_s}));
}

}  // namespace
