#include "noyau/conteneurs/GenericsListe.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Liste = TypeListe<Integer>;

std::vector<Integer> Contenu(const Liste& AListe) {
  std::vector<Integer> v;
  for (Integer i = 0; i < AListe.Nombre; ++i)
    v.push_back(AListe.GetElement(i));
  return v;
}

TEST(TypeListe, CapaciteSuitLaRegleDeCroissance) {
  Liste l;
  std::vector<qsizetype> capacites;
  for (Integer i = 0; i < 28; ++i) {
    l.Ajouter(i);
    if (capacites.empty() || capacites.back() != l.Elements.size())
      capacites.push_back(l.Elements.size());
  }
  EXPECT_EQ(capacites, (std::vector<qsizetype>{8, 12, 18, 27, 40}));
  EXPECT_EQ(Croissance(40), 60);
  EXPECT_EQ(Croissance(135), 202);
}

TEST(TypeListe, MarqueNonTrie) {
  Liste l = Liste::CreerDepuisTableau({1, 2, 2, 3});
  EXPECT_FALSE(l.NonTrie);
  l.Ajouter(1);
  EXPECT_TRUE(l.NonTrie);
  l.AjouterTableau({5, 6});
  EXPECT_TRUE(l.NonTrie);

  Liste m = Liste::CreerDepuisTableau({1, 3, 5});
  m.SetElement(1, 4);
  EXPECT_FALSE(m.NonTrie);
  m.SetElement(1, 6);
  EXPECT_TRUE(m.NonTrie);

  Liste n = Liste::CreerDepuisTableau({1, 3, 5});
  n.Inserer(1, 2);
  EXPECT_FALSE(n.NonTrie);
  n.Inserer(0, 9);
  EXPECT_TRUE(n.NonTrie);
  n.Initialiser();
  EXPECT_FALSE(n.NonTrie);
  EXPECT_EQ(n.Nombre, 0);
}

TEST(TypeListe, IndexDeRendLaPremiereOccurrence) {
  // 9 items: bisection; 7 items: linear scan; both give the leftmost match.
  for (const auto& valeurs : {std::vector<Integer>{1, 2, 4, 4, 4, 5, 6, 7, 8}, std::vector<Integer>{1, 4, 4, 4, 5, 6, 7}}) {
    const Liste l = Liste::CreerDepuisTableau(std::span<const Integer>(valeurs));
    ASSERT_FALSE(l.NonTrie);
    EXPECT_EQ(l.IndexDe(4), std::find(valeurs.begin(), valeurs.end(), 4) - valeurs.begin());
    EXPECT_EQ(l.IndexDe(3), -(l.Nombre + 1));
    EXPECT_EQ(l.DernierIndexDe(4), std::find(valeurs.rbegin(), valeurs.rend(), 4).base() - valeurs.begin() - 1);
  }
  EXPECT_EQ(Liste().IndexDe(1), -1);
  EXPECT_EQ(Liste::CreerDepuisTableau({1, 2, 3, 4, 5}).IndexDe(9), -6);
  // Unsorted: a linear scan finds what bisection would miss.
  Liste l = Liste::CreerDepuisTableau({9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(l.IndexDe(2), 7);
}

TEST(TypeListe, IndicesDepuisLaFin) {
  Liste l = Liste::CreerDepuisTableau({10, 20, 30});
  EXPECT_EQ(l.GetElement(-1), 30);
  EXPECT_EQ(l.GetElement(-3), 10);
  for (Integer i : {3, -4})
    EXPECT_THROW(l.GetElement(i), ERangeError) << i;
  EXPECT_LEVE(l.SetElement(5, 1), ERangeError, u"Erreur de vérification d'étendue"_s);
  l.Inserer(-1, 25);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{10, 20, 25, 30}));
  l.Inserer(4, 40);
  EXPECT_EQ(l.GetElement(-1), 40);
  EXPECT_THROW(l.Inserer(6, 0), ERangeError);
  EXPECT_EQ(l.Nombre, 5);
}

TEST(TypeListe, CopieSurEcriture) {
  const Liste a = Liste::CreerDepuisTableau({1, 2, 3});
  const std::vector<Integer> attendu{1, 2, 3};
  using Ecriture = void (*)(Liste&);
  const Ecriture ecritures[] = {
      [](Liste& b) { b.Ajouter(4); },
      [](Liste& b) { b.SetElement(0, 9); },
      [](Liste& b) { b.SetNombre(0); },
      [](Liste& b) { b.Inserer(0, 7); },
      [](Liste& b) { b.Deplacer(0, 2); },
      [](Liste& b) { b.Extraire(1); },
      [](Liste& b) { b.Trier([](const Integer& x, const Integer& y) { return y - x; }); },
  };
  for (Ecriture ecrire : ecritures) {
    Liste b = a;
    ecrire(b);
    EXPECT_EQ(Contenu(a), attendu);
  }
  // A for-in loop keeps visiting the items present when it started.
  Liste c = a;
  std::vector<Integer> vus;
  for (Integer v : c) {
    vus.push_back(v);
    c.Ajouter(v * 10);
  }
  EXPECT_EQ(vus, attendu);
  EXPECT_EQ(c.Nombre, 6);
}

TEST(TypeListe, TableauxPartagesEtCopies) {
  Liste l = Liste::CreerDepuisTableau({1, 2, 3});
  const QList<Integer> t = l.GetTableau();
  EXPECT_EQ(t.size(), 3);
  EXPECT_EQ(l.Elements.size(), 3);
  l.SetElement(0, 7);
  EXPECT_EQ(t.at(0), 1);
  EXPECT_EQ(l.GetCopieTableau(), (QList<Integer>{7, 2, 3}));
  l.AjouterListe(l);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{7, 2, 3, 7, 2, 3}));

  Liste m;
  m.AffecterTableau({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_TRUE(m.NonTrie);
  EXPECT_EQ(m.IndexDe(5), 4);
}

TEST(TypeListe, EnregistrementNonInitialise) {
  Liste l;
  l.Nombre = 3;
  EXPECT_LEVE(l.Ajouter(1), EListError, u"Initialisation manquante"_s);
  EXPECT_THROW(l.IndexDe(1), EListError);
  EXPECT_THROW(l.GetEnumerator(), EListError);
}

TEST(TypeListe, ArgumentsInvalides) {
  Liste l = Liste::CreerDepuisTableau({1, 2});
  EXPECT_THROW(l.SetNombre(-1), EArgumentException);
  EXPECT_THROW(l.SetCapacite(-1), EArgumentException);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{1, 2}));
}

TEST(TypeListe, SetNombreReinitialiseLesPlaces) {
  TypeListe<String> l = TypeListe<String>::CreerDepuisTableau({u"a"_s, u"b"_s, u"c"_s});
  l.SetNombre(1);
  EXPECT_TRUE(l.Elements.at(1).isNull());
  l.SetNombre(3);
  EXPECT_TRUE(l.GetElement(2).isNull());
  EXPECT_TRUE(l.NonTrie);
  l.SetCapacite(20);
  EXPECT_EQ(l.Elements.size(), 20);
  l.Compacter();
  EXPECT_EQ(l.Elements.size(), 3);
}

TEST(TypeListe, SupprimerDepuisLeDebutOuLaFin) {
  Liste l = Liste::CreerDepuisTableau({5, 1, 5, 2});
  EXPECT_EQ(l.Supprimer(5, true), 2);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{5, 1, 2}));
  EXPECT_EQ(l.Supprimer(5, false), 0);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(l.Supprimer(9, true), -3);
  EXPECT_EQ(l.Supprimer(9, false), -3);
  l.SupprimerTableau({1, 2});
  EXPECT_EQ(l.Nombre, 0);
  EXPECT_EQ(l.Elements.at(0), 0);
}

TEST(TypeListe, Deplacer) {
  Liste l = Liste::CreerDepuisTableau({0, 1, 2, 3, 4});
  l.Deplacer(0, 3);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{1, 2, 3, 0, 4}));
  l.Deplacer(-1, 0);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{4, 1, 2, 3, 0}));
  EXPECT_THROW(l.Deplacer(0, 5), ERangeError);
}

TEST(TypeListe, Trier) {
  Liste l = Liste::CreerDepuisTableau({1, 2, 3});
  const QList<Integer> avant = l.Elements;
  l.Trier();
  EXPECT_TRUE(l.Elements.isSharedWith(avant));  // nothing to do: no copy either

  const IComparer<Integer> decroissant = [](const Integer& a, const Integer& b) { return b < a ? -1 : (a < b ? 1 : 0); };
  l.Trier(decroissant);
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{3, 2, 1}));
  EXPECT_TRUE(l.NonTrie);
  l.Trier();
  EXPECT_EQ(Contenu(l), (std::vector<Integer>{1, 2, 3}));
  EXPECT_FALSE(l.NonTrie);
}

TEST(TypeListe, Iterateur) {
  const Liste l = Liste::CreerDepuisTableau({1, 2, 3});
  TIterateurFwd<Integer> it = l.GetEnumerator();
  ASSERT_TRUE(it.MoveNext());
  EXPECT_EQ(it.Current(), 1);
  EXPECT_EQ(it.Current(), 2);  // a second read in the same step skips an item
  ASSERT_TRUE(it.MoveNext());
  EXPECT_EQ(it.Current(), 3);
  EXPECT_THROW(it.Current(), ERangeError);  // rather than reading the spare slot
  EXPECT_FALSE(it.MoveNext());

  TIterateurFwd<Integer> fige = l.GetEnumerator();
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(fige.MoveNext());
}

TEST(TypeListe, ComparateurDeClasse) {
  struct Rec {
    Integer Cle;
  };
  using ListeRec = TypeListe<Rec*>;
  Rec a{2}, b{1};
  // Object references compare by address, whatever they hold.
  const Integer attendu = std::less<Rec*>{}(&a, &b) ? -1 : 1;
  EXPECT_EQ(ListeRec::Comparateur()(&a, &b), attendu);
  EXPECT_EQ(ListeRec::Comparateur()(&a, &a), 0);

  using ListeD = TypeListe<double>;
  ListeD::DefinirComparateur([](const double& x, const double& y) { return x < y ? 1 : (y < x ? -1 : 0); });
  EXPECT_LEVE(ListeD::DefinirComparateur(nullptr), ENotSupportedException, u"Réaffectation double non autorisée"_s);
  ListeD d = ListeD::CreerDepuisTableau({3.0, 2.0, 1.0});
  EXPECT_FALSE(d.NonTrie);

  // The string records' comparer was replaced at start-up: it cannot be replaced again.
  EXPECT_THROW(TypeListe<String>::DefinirComparateur(nullptr), ENotSupportedException);
  const String s = u"été"_s;
  const IComparer<String> c = TypeListe<String>::Comparateur();
  EXPECT_EQ(c(s, s), 0);
  EXPECT_LT(c(s, u"fée"_s), 0);  // linguistic: by code unit "é" would come after "f"
  EXPECT_NE(c(u"a"_s, u"A"_s), 0);
  EXPECT_EQ(TComparerObjetsParRefs<String>::Default()(u"b"_s, u"a"_s), 1);
}

}  // namespace
