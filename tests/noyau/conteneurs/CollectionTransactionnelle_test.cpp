/*
 * Exercises a list whose edits can be undone, and a sorted set used the same way. A test fills the
 * container, copies its content, opens a transaction with InitTrans, edits, then checks what
 * Rollback or Commit leaves behind. Transactions nest: an inner Commit hands its edits to the
 * enclosing level, so the outer Rollback still undoes them.
 */
#include "noyau/conteneurs/CollectionTransactionnelle.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Contenu(const TCollection_Transactionnelle_Cardinal& AListe) {
  std::vector<Cardinal> V;
  for (Integer I = 0; I < AListe.Nombre(); ++I)
    V.push_back(AListe.Element(I));
  return V;
}

TEST(CollectionTransactionnelle, CroissanceDuStockage) {
  TCollection_Transactionnelle_Cardinal L;
  L.Inserer(0, 1);
  EXPECT_EQ(L.Capacite(), 20);
  for (Cardinal V = 2; V <= 21; ++V)
    L.AjouterElement(V);
  // The first insertion gave 20 slots; values 1 to 20 fill them and the 21st forces growth to 31.
  EXPECT_EQ(L.Capacite(), 31);
  EXPECT_THROW(L.Inserer(23, 0), ERangeError);
  EXPECT_THROW(L.Supprimer(-1), ERangeError);
  L.Vider();
  EXPECT_EQ(L.Nombre(), 0);
  EXPECT_EQ(L.Capacite(), 31);
}

TEST(CollectionTransactionnelle, RollbackDeChaqueOperation) {
  TCollection_Transactionnelle_Cardinal L;
  for (Cardinal V = 10; V < 20; ++V)
    L.AjouterElement(V);
  const auto Avant = Contenu(L);
  L.InitTrans();
  L.Inserer(3, 99);
  L.Supprimer(0);
  L.Deplacer(1, 8);
  L.Deplacer(7, 2);
  // The edits build on each other: by now the list is 11, 99, 18, 13, 14, 15, 16, 17, 12, 19, so
  // slot 4 holds 14, which the exchange returns.
  EXPECT_EQ(L.Echanger(4, 77), 14u);
  L.Affecter(0, 55);
  L.Rollback();
  EXPECT_EQ(Contenu(L), Avant);
  EXPECT_FALSE(L.EnTransaction());
}

TEST(CollectionTransactionnelle, ViderPuisInsertionsPuisRollback) {
  TCollection_Transactionnelle_Cardinal L;
  for (Cardinal V = 0; V < 30; ++V)
    L.AjouterElement(V);
  const auto Avant = Contenu(L);
  L.InitTrans();
  L.Supprimer(5);
  L.Vider();
  // Forty additions exceed the 30 items held before, so the emptied list must outgrow its old
  // content and still be restorable.
  for (Cardinal V = 100; V < 140; ++V)
    L.AjouterElement(V);
  L.Rollback();
  EXPECT_EQ(Contenu(L), Avant);
}

// Each level empties the list: after the inner commit a single backup stays alive.
TEST(CollectionTransactionnelle, ViderDansDeuxNiveaux) {
  TCollection_Transactionnelle_Cardinal L;
  for (Cardinal V = 0; V < 5; ++V)
    L.AjouterElement(V);
  L.InitTrans();
  L.AjouterElement(5);
  L.Vider();
  L.AjouterElement(50);
  L.InitTrans();
  L.AjouterElement(51);
  L.Vider();
  L.AjouterElement(52);
  L.Commit();
  EXPECT_EQ(Contenu(L), std::vector<Cardinal>{52});
  // The outer rollback goes back to its own start, 0 to 4, and not to the 50 present when the
  // inner level opened.
  L.Rollback();
  EXPECT_EQ(Contenu(L), (std::vector<Cardinal>{0, 1, 2, 3, 4}));

  // Inner level empties after the outer one did: the outer backup covers everything.
  L.InitTrans();
  L.Vider();
  L.InitTrans();
  L.AjouterElement(9);
  L.Vider();
  L.Commit();
  L.AjouterElement(8);
  L.Rollback();
  EXPECT_EQ(Contenu(L), (std::vector<Cardinal>{0, 1, 2, 3, 4}));
}

TEST(CollectionTransactionnelle, CommitImbriqueEtCommitFinal) {
  TCollection_Transactionnelle_Cardinal L;
  L.AjouterElement(1);
  L.InitTrans();
  L.AjouterElement(2);
  L.InitTrans();
  L.AjouterElement(3);
  L.Commit();
  EXPECT_TRUE(L.EnTransaction());
  L.Rollback();
  EXPECT_EQ(Contenu(L), std::vector<Cardinal>{1});

  L.InitTrans();
  L.AjouterElement(2);
  L.Commit();
  EXPECT_FALSE(L.EnTransaction());
  // With no transaction open, Rollback changes nothing: the committed 2 stays.
  L.Rollback();
  EXPECT_EQ(Contenu(L), (std::vector<Cardinal>{1, 2}));
}

TEST(CollectionTransactionnelle, ReferencesDObjets) {
  Integer A = 0, B = 0;
  TCollection_Transactionnelle<Integer*> L;
  L.AjouterElement(&A);
  L.InitTrans();
  L.Affecter(0, nullptr);
  L.AjouterElement(&B);
  L.Rollback();
  ASSERT_EQ(L.Nombre(), 1);
  EXPECT_EQ(L.Element(0), &A);
}

TEST(EnsembleTransactionnel, RechercheInclusionExclusion) {
  TEnsemble_Transactionnel E;
  Integer Indice = -1;
  EXPECT_FALSE(E.Chercher(5, Indice));
  EXPECT_EQ(Indice, 0);
  EXPECT_FALSE(E.Exclure(5));
  for (const Cardinal V : {7u, 3u, 9u, 3u, 1u})
    E.Inclure(V);
  EXPECT_EQ(Contenu(E), (std::vector<Cardinal>{1, 3, 7, 9}));
  EXPECT_FALSE(E.Chercher(8, Indice));
  // On a miss the index is the insertion point: 8 belongs between 7 (slot 2) and 9, hence 3.
  EXPECT_EQ(Indice, 3);
  E.InitTrans();
  EXPECT_TRUE(E.Exclure(3));
  EXPECT_TRUE(E.Inclure(4));
  E.Rollback();
  EXPECT_EQ(Contenu(E), (std::vector<Cardinal>{1, 3, 7, 9}));
}

}  // namespace
