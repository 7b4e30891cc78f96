/*
 * Tests a growable list with value semantics, where Nombre counts the items and Elements may hold
 * spare slots. The NonTrie flag records whether the items may be out of order under the type's
 * comparer, and it decides how IndexDe may search. Copies share storage until one is written to.
 * Negative indexes count from the end, and a count that does not match the storage raises
 * EListError.
 */
#include "noyau/conteneurs/GenericsListe.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Liste = TypeListe<Integer>;

std::vector<Integer> Contenu(const Liste& AListe) {
  std::vector<Integer> V;
  for (Integer I = 0; I < AListe.Nombre; ++I)
    V.push_back(AListe.GetElement(I));
  return V;
}

TEST(TypeListe, CapaciteSuitLaRegleDeCroissance) {
  Liste L;
  std::vector<qsizetype> Capacites;
  for (Integer I = 0; I < 28; ++I) {
    L.Ajouter(I);
    if (Capacites.empty() || Capacites.back() != L.Elements.size()) Capacites.push_back(L.Elements.size());
  }
  EXPECT_EQ(Capacites, (std::vector<qsizetype>{8, 12, 18, 27, 40}));
  // Growth is by half, rounded down: 27 gives 40, 40 gives 60, and 135 gives 202.
  EXPECT_EQ(Croissance(40), 60);
  EXPECT_EQ(Croissance(135), 202);
}

TEST(TypeListe, MarqueNonTrie) {
  // Equal neighbours still count as sorted; the 1 added after 3 is what breaks the order.
  Liste L = Liste::CreerDepuisTableau({1, 2, 2, 3});
  EXPECT_FALSE(L.NonTrie);
  L.Ajouter(1);
  EXPECT_TRUE(L.NonTrie);
  // Once set, the flag isn't cleared by adding items, even ones in order among themselves.
  L.AjouterTableau({5, 6});
  EXPECT_TRUE(L.NonTrie);

  Liste M = Liste::CreerDepuisTableau({1, 3, 5});
  // A replacement is judged against its neighbours: 4 fits between 1 and 5, while 6 does not.
  M.SetElement(1, 4);
  EXPECT_FALSE(M.NonTrie);
  M.SetElement(1, 6);
  EXPECT_TRUE(M.NonTrie);

  Liste N = Liste::CreerDepuisTableau({1, 3, 5});
  N.Inserer(1, 2);
  EXPECT_FALSE(N.NonTrie);
  N.Inserer(0, 9);
  EXPECT_TRUE(N.NonTrie);
  N.Initialiser();
  EXPECT_FALSE(N.NonTrie);
  EXPECT_EQ(N.Nombre, 0);
}

TEST(TypeListe, IndexDeRendLaPremiereOccurrence) {
  // 9 items: bisection; 7 items: linear scan; both give the leftmost match.
  for (const auto& Valeurs :
       {std::vector<Integer>{1, 2, 4, 4, 4, 5, 6, 7, 8}, std::vector<Integer>{1, 4, 4, 4, 5, 6, 7}}) {
    const Liste L = Liste::CreerDepuisTableau(std::span<const Integer>(Valeurs));
    // Bisection is valid only on sorted items, so the flag must be clear for the 9-item case to
    // test it.
    ASSERT_FALSE(L.NonTrie);
    EXPECT_EQ(L.IndexDe(4), std::find(Valeurs.begin(), Valeurs.end(), 4) - Valeurs.begin());
    // A miss returns -(Nombre + 1), which is not an insertion point: with 9 items it is -10,
    // although 3 would go in slot 2. Callers should test only for a negative value.
    EXPECT_EQ(L.IndexDe(3), -(L.Nombre + 1));
    // base() of a reverse iterator points one past the match, hence the final - 1.
    EXPECT_EQ(L.DernierIndexDe(4), std::find(Valeurs.rbegin(), Valeurs.rend(), 4).base() - Valeurs.begin() - 1);
  }
  EXPECT_EQ(Liste().IndexDe(1), -1);
  EXPECT_EQ(Liste::CreerDepuisTableau({1, 2, 3, 4, 5}).IndexDe(9), -6);
  // Unsorted: a linear scan finds what bisection would miss.
  Liste L = Liste::CreerDepuisTableau({9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(L.IndexDe(2), 7);
}

TEST(TypeListe, IndicesDepuisLaFin) {
  Liste L = Liste::CreerDepuisTableau({10, 20, 30});
  EXPECT_EQ(L.GetElement(-1), 30);
  EXPECT_EQ(L.GetElement(-3), 10);
  for (Integer I : {3, -4})
    EXPECT_THROW(L.GetElement(I), ERangeError) << I;
  EXPECT_LEVE(L.SetElement(5, 1), ERangeError, u"Erreur de vérification d'étendue"_s);
  // For insertion, -1 means before the last item: with 3 items it becomes slot 2, so 25 lands
  // ahead of 30.
  L.Inserer(-1, 25);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{10, 20, 25, 30}));
  // Inserting at Nombre appends; one slot further is refused, as the call with 6 on five items
  // shows.
  L.Inserer(4, 40);
  EXPECT_EQ(L.GetElement(-1), 40);
  EXPECT_THROW(L.Inserer(6, 0), ERangeError);
  EXPECT_EQ(L.Nombre, 5);
}

TEST(TypeListe, CopieSurEcriture) {
  const Liste A = Liste::CreerDepuisTableau({1, 2, 3});
  const std::vector<Integer> Attendu{1, 2, 3};
  using Ecriture = void (*)(Liste&);
  const Ecriture Ecritures[] = {
      [](Liste& B) { B.Ajouter(4); },
      [](Liste& B) { B.SetElement(0, 9); },
      [](Liste& B) { B.SetNombre(0); },
      [](Liste& B) { B.Inserer(0, 7); },
      [](Liste& B) { B.Deplacer(0, 2); },
      [](Liste& B) { B.Extraire(1); },
      [](Liste& B) { B.Trier([](const Integer& X, const Integer& Y) { return Y - X; }); },
  };
  for (Ecriture Ecrire : Ecritures) {
    // Each writer gets a fresh copy of A, so one that wrote into shared storage would show up in
    // A.
    Liste B = A;
    Ecrire(B);
    EXPECT_EQ(Contenu(A), Attendu);
  }
  // A for-in loop keeps visiting the items present when it started.
  Liste C = A;
  std::vector<Integer> Vus;
  for (Integer V : C) {
    Vus.push_back(V);
    // The loop iterates over the content as it was at the start, so additions neither extend it
    // nor disturb it: 3 visits, 6 items at the end.
    C.Ajouter(V * 10);
  }
  EXPECT_EQ(Vus, Attendu);
  EXPECT_EQ(C.Nombre, 6);
}

TEST(TypeListe, TableauxPartagesEtCopies) {
  Liste L = Liste::CreerDepuisTableau({1, 2, 3});
  const QList<Integer> T = L.GetTableau();
  EXPECT_EQ(T.size(), 3);
  EXPECT_EQ(L.Elements.size(), 3);
  // T came from the list's own storage, so this write must detach the list first or T would change
  // as well.
  L.SetElement(0, 7);
  EXPECT_EQ(T.at(0), 1);
  EXPECT_EQ(L.GetCopieTableau(), (QList<Integer>{7, 2, 3}));
  // Source and destination are the same list, so the number of items to copy must be fixed before
  // it grows.
  L.AjouterListe(L);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{7, 2, 3, 7, 2, 3}));

  Liste M;
  M.AffecterTableau({1, 2, 3, 4, 5, 6, 7, 8, 9});
  // AffecterTableau sets the flag although these values are in order, unlike CreerDepuisTableau.
  // IndexDe then scans, which costs time but still finds 5 in slot 4.
  EXPECT_TRUE(M.NonTrie);
  EXPECT_EQ(M.IndexDe(5), 4);
}

TEST(TypeListe, EnregistrementNonInitialise) {
  Liste L;
  L.Nombre = 3;
  EXPECT_LEVE(L.Ajouter(1), EListError, u"Initialisation manquante"_s);
  EXPECT_THROW(L.IndexDe(1), EListError);
  EXPECT_THROW(L.GetEnumerator(), EListError);
}

TEST(TypeListe, ArgumentsInvalides) {
  Liste L = Liste::CreerDepuisTableau({1, 2});
  EXPECT_THROW(L.SetNombre(-1), EArgumentException);
  EXPECT_THROW(L.SetCapacite(-1), EArgumentException);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{1, 2}));
}

TEST(TypeListe, SetNombreReinitialiseLesPlaces) {
  TypeListe<String> L = TypeListe<String>::CreerDepuisTableau({u"a"_s, u"b"_s, u"c"_s});
  L.SetNombre(1);
  // Slots dropped by a smaller count are reset at once; otherwise growing back to 3 would bring
  // the old "c" into view.
  EXPECT_TRUE(L.Elements.at(1).isNull());
  L.SetNombre(3);
  EXPECT_TRUE(L.GetElement(2).isNull());
  EXPECT_TRUE(L.NonTrie);
  L.SetCapacite(20);
  EXPECT_EQ(L.Elements.size(), 20);
  L.Compacter();
  EXPECT_EQ(L.Elements.size(), 3);
}

TEST(TypeListe, SupprimerDepuisLeDebutOuLaFin) {
  Liste L = Liste::CreerDepuisTableau({5, 1, 5, 2});
  // true searches from the end and removes the 5 in slot 2; false, below, removes the one in slot
  // 0. The result is the slot removed, or -(Nombre + 1) when the value is absent.
  EXPECT_EQ(L.Supprimer(5, true), 2);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{5, 1, 2}));
  EXPECT_EQ(L.Supprimer(5, false), 0);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(L.Supprimer(9, true), -3);
  EXPECT_EQ(L.Supprimer(9, false), -3);
  L.SupprimerTableau({1, 2});
  EXPECT_EQ(L.Nombre, 0);
  EXPECT_EQ(L.Elements.at(0), 0);
}

TEST(TypeListe, Deplacer) {
  Liste L = Liste::CreerDepuisTableau({0, 1, 2, 3, 4});
  // The target is the item's index after the move: 0 ends in slot 3 and the items between shift
  // down. So Nombre itself is not a valid target, unlike for Inserer.
  L.Deplacer(0, 3);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{1, 2, 3, 0, 4}));
  L.Deplacer(-1, 0);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{4, 1, 2, 3, 0}));
  EXPECT_THROW(L.Deplacer(0, 5), ERangeError);
}

TEST(TypeListe, Trier) {
  Liste L = Liste::CreerDepuisTableau({1, 2, 3});
  // Holds a second reference to the storage, so any write by Trier would force a copy and break
  // the sharing tested below.
  const QList<Integer> Avant = L.Elements;
  L.Trier();
  EXPECT_TRUE(L.Elements.isSharedWith(Avant));  // nothing to do: no copy either

  const IComparer<Integer> Decroissant = [](const Integer& A, const Integer& B) {
    return B < A ? -1 : (A < B ? 1 : 0);
  };
  L.Trier(Decroissant);
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{3, 2, 1}));
  // The flag refers to the type's own comparer, so a list sorted by another one stays marked and
  // the next plain Trier really sorts.
  EXPECT_TRUE(L.NonTrie);
  L.Trier();
  EXPECT_EQ(Contenu(L), (std::vector<Integer>{1, 2, 3}));
  EXPECT_FALSE(L.NonTrie);
}

TEST(TypeListe, Iterateur) {
  const Liste L = Liste::CreerDepuisTableau({1, 2, 3});
  TIterateurFwd<Integer> It = L.GetEnumerator();
  // MoveNext only tests whether an item is left; Current is what reads and advances. Loops must
  // therefore call Current exactly once per step.
  ASSERT_TRUE(It.MoveNext());
  EXPECT_EQ(It.Current(), 1);
  EXPECT_EQ(It.Current(), 2);  // a second read in the same step skips an item
  ASSERT_TRUE(It.MoveNext());
  EXPECT_EQ(It.Current(), 3);
  EXPECT_THROW(It.Current(), ERangeError);  // rather than reading the spare slot
  EXPECT_FALSE(It.MoveNext());

  TIterateurFwd<Integer> Fige = L.GetEnumerator();
  // Since nothing reads Current, the position never moves and MoveNext stays true beyond the three
  // items.
  for (int I = 0; I < 5; ++I)
    EXPECT_TRUE(Fige.MoveNext());
}

TEST(TypeListe, ComparateurDeClasse) {
  struct Rec {
    Integer Cle;
  };
  using ListeRec = TypeListe<Rec*>;
  Rec A{2}, B{1};
  // Object references compare by address, whatever they hold.
  const Integer Attendu = std::less<Rec*>{}(&A, &B) ? -1 : 1;
  EXPECT_EQ(ListeRec::Comparateur()(&A, &B), Attendu);
  EXPECT_EQ(ListeRec::Comparateur()(&A, &A), 0);

  using ListeD = TypeListe<double>;
  ListeD::DefinirComparateur([](const double& X, const double& Y) { return X < Y ? 1 : (Y < X ? -1 : 0); });
  EXPECT_LEVE(ListeD::DefinirComparateur(nullptr), ENotSupportedException, u"Réaffectation double non autorisée"_s);
  ListeD D = ListeD::CreerDepuisTableau({3.0, 2.0, 1.0});
  // Descending values count as sorted because the comparer just defined reverses the order.
  EXPECT_FALSE(D.NonTrie);

  // The string records' comparer was replaced at start-up: it cannot be replaced again.
  EXPECT_THROW(TypeListe<String>::DefinirComparateur(nullptr), ENotSupportedException);
  const String S = u"été"_s;
  const IComparer<String> C = TypeListe<String>::Comparateur();
  EXPECT_EQ(C(S, S), 0);
  EXPECT_LT(C(S, u"fée"_s), 0);  // linguistic: by code unit "é" would come after "f"
  EXPECT_NE(C(u"a"_s, u"A"_s), 0);
  EXPECT_EQ(TComparerObjetsParRefs<String>::Default()(u"b"_s, u"a"_s), 1);
}

}  // namespace
