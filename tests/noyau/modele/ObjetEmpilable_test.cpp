#include "noyau/modele/ObjetEmpilable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes its letter into the journal when destroyed.
class TElement final : public TObjetEmpilable {
  NORVIK_CLASSE(TElement, TObjetEmpilable);
  TElement(char ALettre, std::string& AJournal) : FLettre(ALettre), FJournal(AJournal) {}
  ~TElement() override { FJournal += FLettre; }
  const char FLettre;

private:
  std::string& FJournal;
};

// Takes every item, in order, as letters.
std::string Depiler(TPileObjetsEmpilables& APile) {
  std::string LLettres;
  TObjetEmpilable* LObjet = nullptr;
  while (APile.TryDepiler(LObjet)) {
    EXPECT_EQ(LObjet->Suivant(), nullptr);
    LLettres += static_cast<TElement*>(LObjet)->FLettre;
    LObjet->Free();
  }
  return LLettres;
}

class PileObjetsEmpilablesTest : public ::testing::Test {
protected:
  TElement* Nouveau(char ALettre) { return new TElement(ALettre, FDetruits); }
  std::string FDetruits;
};

TEST_F(PileObjetsEmpilablesTest, PremierEntrePremierSorti) {
  TPileObjetsEmpilables LPile;
  LPile.Empiler(Nouveau('a'));
  LPile.Empiler(nullptr);
  LPile.Empiler(Nouveau('b'));
  LPile.Empiler(Nouveau('c'));
  EXPECT_EQ(Depiler(LPile), "abc");
  EXPECT_TRUE(LPile.EstVide());
  LPile.Empiler(Nouveau('d'));
  EXPECT_EQ(Depiler(LPile), "d");
}

TEST_F(PileObjetsEmpilablesTest, TryDepilerLaisseLaTeteQuandElleEstAExclure) {
  TPileObjetsEmpilables LPile;
  TElement* const LA = Nouveau('a');
  LPile.Empiler(LA);
  LPile.Empiler(Nouveau('b'));
  TObjetEmpilable* LObjet = LA;
  EXPECT_FALSE(LPile.TryDepiler(LObjet, LA));
  EXPECT_EQ(LObjet, nullptr);
  EXPECT_EQ(Depiler(LPile), "ab");
  EXPECT_FALSE(LPile.TryDepiler(LObjet));
}

TEST_F(PileObjetsEmpilablesTest, TransfererDepuisAjouteLaChaineEnOrdre) {
  TPileObjetsEmpilables LPile;
  TPileObjetsEmpilables LAutre;
  LPile.TransfererDepuis(LAutre);
  EXPECT_TRUE(LPile.EstVide());

  LAutre.Empiler(Nouveau('a'));
  LAutre.Empiler(Nouveau('b'));
  LPile.TransfererDepuis(LAutre);
  EXPECT_TRUE(LAutre.EstVide());
  LAutre.Empiler(Nouveau('c'));
  LAutre.Empiler(Nouveau('d'));
  LPile.TransfererDepuis(LAutre);
  LPile.Empiler(Nouveau('e'));
  LPile.TransfererDepuis(LAutre);
  EXPECT_EQ(Depiler(LPile), "abcde");
  EXPECT_TRUE(LAutre.EstVide());
}

TEST_F(PileObjetsEmpilablesTest, DetruireOuViderDetruitLesElementsRestants) {
  {
    TPileObjetsEmpilables LPile;
    LPile.Empiler(Nouveau('a'));
    LPile.Empiler(Nouveau('b'));
  }
  EXPECT_EQ(FDetruits, "ab");

  TPileObjetsEmpilables LPile;
  TElement* const LC = Nouveau('c');
  LPile.Empiler(LC);
  LPile.Vider(false);
  EXPECT_TRUE(LPile.EstVide());
  EXPECT_EQ(FDetruits, "ab");
  LC->Free();
  EXPECT_EQ(FDetruits, "abc");
}

}  // namespace
