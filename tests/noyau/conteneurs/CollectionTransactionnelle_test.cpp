#include "noyau/conteneurs/CollectionTransactionnelle.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cardinal> Contenu(const TCollection_Transactionnelle_Cardinal& AListe) {
  std::vector<Cardinal> v;
  for (Integer i = 0; i < AListe.Nombre(); ++i)
    v.push_back(AListe.Element(i));
  return v;
}

TEST(CollectionTransactionnelle, CroissanceDuStockage) {
  TCollection_Transactionnelle_Cardinal l;
  l.Inserer(0, 1);
  EXPECT_EQ(l.Capacite(), 20);
  for (Cardinal v = 2; v <= 21; ++v)
    l.AjouterElement(v);
  EXPECT_EQ(l.Capacite(), 31);
  EXPECT_THROW(l.Inserer(23, 0), ERangeError);
  EXPECT_THROW(l.Supprimer(-1), ERangeError);
  l.Vider();
  EXPECT_EQ(l.Nombre(), 0);
  EXPECT_EQ(l.Capacite(), 31);
}

TEST(CollectionTransactionnelle, RollbackDeChaqueOperation) {
  TCollection_Transactionnelle_Cardinal l;
  for (Cardinal v = 10; v < 20; ++v)
    l.AjouterElement(v);
  const auto avant = Contenu(l);
  l.InitTrans();
  l.Inserer(3, 99);
  l.Supprimer(0);
  l.Deplacer(1, 8);
  l.Deplacer(7, 2);
  EXPECT_EQ(l.Echanger(4, 77), 14u);
  l.Affecter(0, 55);
  l.Rollback();
  EXPECT_EQ(Contenu(l), avant);
  EXPECT_FALSE(l.EnTransaction());
}

TEST(CollectionTransactionnelle, ViderPuisInsertionsPuisRollback) {
  TCollection_Transactionnelle_Cardinal l;
  for (Cardinal v = 0; v < 30; ++v)
    l.AjouterElement(v);
  const auto avant = Contenu(l);
  l.InitTrans();
  l.Supprimer(5);
  l.Vider();
  for (Cardinal v = 100; v < 140; ++v)
    l.AjouterElement(v);
  l.Rollback();
  EXPECT_EQ(Contenu(l), avant);
}

// Each level empties the list: after the inner commit a single backup stays alive.
TEST(CollectionTransactionnelle, ViderDansDeuxNiveaux) {
  TCollection_Transactionnelle_Cardinal l;
  for (Cardinal v = 0; v < 5; ++v)
    l.AjouterElement(v);
  l.InitTrans();
  l.AjouterElement(5);
  l.Vider();
  l.AjouterElement(50);
  l.InitTrans();
  l.AjouterElement(51);
  l.Vider();
  l.AjouterElement(52);
  l.Commit();
  EXPECT_EQ(Contenu(l), std::vector<Cardinal>{52});
  l.Rollback();
  EXPECT_EQ(Contenu(l), (std::vector<Cardinal>{0, 1, 2, 3, 4}));

  // Inner level empties after the outer one did: the outer backup covers everything.
  l.InitTrans();
  l.Vider();
  l.InitTrans();
  l.AjouterElement(9);
  l.Vider();
  l.Commit();
  l.AjouterElement(8);
  l.Rollback();
  EXPECT_EQ(Contenu(l), (std::vector<Cardinal>{0, 1, 2, 3, 4}));
}

TEST(CollectionTransactionnelle, CommitImbriqueEtCommitFinal) {
  TCollection_Transactionnelle_Cardinal l;
  l.AjouterElement(1);
  l.InitTrans();
  l.AjouterElement(2);
  l.InitTrans();
  l.AjouterElement(3);
  l.Commit();
  EXPECT_TRUE(l.EnTransaction());
  l.Rollback();
  EXPECT_EQ(Contenu(l), std::vector<Cardinal>{1});

  l.InitTrans();
  l.AjouterElement(2);
  l.Commit();
  EXPECT_FALSE(l.EnTransaction());
  l.Rollback();
  EXPECT_EQ(Contenu(l), (std::vector<Cardinal>{1, 2}));
}

TEST(CollectionTransactionnelle, ReferencesDObjets) {
  Integer a = 0, b = 0;
  TCollection_Transactionnelle<Integer*> l;
  l.AjouterElement(&a);
  l.InitTrans();
  l.Affecter(0, nullptr);
  l.AjouterElement(&b);
  l.Rollback();
  ASSERT_EQ(l.Nombre(), 1);
  EXPECT_EQ(l.Element(0), &a);
}

TEST(EnsembleTransactionnel, RechercheInclusionExclusion) {
  TEnsemble_Transactionnel e;
  Integer indice = -1;
  EXPECT_FALSE(e.Chercher(5, indice));
  EXPECT_EQ(indice, 0);
  EXPECT_FALSE(e.Exclure(5));
  for (const Cardinal v : {7u, 3u, 9u, 3u, 1u})
    e.Inclure(v);
  EXPECT_EQ(Contenu(e), (std::vector<Cardinal>{1, 3, 7, 9}));
  EXPECT_FALSE(e.Chercher(8, indice));
  EXPECT_EQ(indice, 3);
  e.InitTrans();
  EXPECT_TRUE(e.Exclure(3));
  EXPECT_TRUE(e.Inclure(4));
  e.Rollback();
  EXPECT_EQ(Contenu(e), (std::vector<Cardinal>{1, 3, 7, 9}));
}

}  // namespace
