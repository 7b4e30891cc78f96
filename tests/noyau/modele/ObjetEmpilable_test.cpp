/*
 * Runs the first-in, first-out list TPileObjetsEmpilables with elements that log their own
 * destruction. Elements enter through Empiler or a transfer from another list and leave through
 * TryDepiler, and a helper turns them into a string that shows their order. The fixture's journal
 * records which elements were destroyed and when, so ownership is checked along with sequence.
 */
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
  // Refers to the fixture's string, which outlives the lists local to each test, so an element
  // destroyed by its list can still write here.
  std::string& FJournal;
};

// Takes every item, in order, as letters.
std::string Depiler(TPileObjetsEmpilables& APile) {
  std::string Lettres;
  TObjetEmpilable* Objet = nullptr;
  while (APile.TryDepiler(Objet)) {
    // A removed item must no longer point into the list it left.
    EXPECT_EQ(Objet->Suivant(), nullptr);
    Lettres += static_cast<TElement*>(Objet)->FLettre;
    Objet->Free();
  }
  return Lettres;
}

class PileObjetsEmpilablesTest : public ::testing::Test {
protected:
  TElement* Nouveau(char ALettre) { return new TElement(ALettre, FDetruits); }
  std::string FDetruits;
};

TEST_F(PileObjetsEmpilablesTest, PremierEntrePremierSorti) {
  TPileObjetsEmpilables Pile;
  Pile.Empiler(Nouveau('a'));
  Pile.Empiler(nullptr);
  Pile.Empiler(Nouveau('b'));
  Pile.Empiler(Nouveau('c'));
  EXPECT_EQ(Depiler(Pile), "abc");
  EXPECT_TRUE(Pile.EstVide());
  // Reusing the emptied list would expose a stale pointer to its last item.
  Pile.Empiler(Nouveau('d'));
  EXPECT_EQ(Depiler(Pile), "d");
}

TEST_F(PileObjetsEmpilablesTest, TryDepilerLaisseLaTeteQuandElleEstAExclure) {
  TPileObjetsEmpilables Pile;
  TElement* const LA = Nouveau('a');
  Pile.Empiler(LA);
  Pile.Empiler(Nouveau('b'));
  // Starts non-null, so the null checked below must come from TryDepiler.
  TObjetEmpilable* Objet = LA;
  // The head is the excluded item: nothing is taken, and 'b' is not handed out in its place.
  EXPECT_FALSE(Pile.TryDepiler(Objet, LA));
  EXPECT_EQ(Objet, nullptr);
  EXPECT_EQ(Depiler(Pile), "ab");
  EXPECT_FALSE(Pile.TryDepiler(Objet));
}

TEST_F(PileObjetsEmpilablesTest, TransfererDepuisAjouteLaChaineEnOrdre) {
  TPileObjetsEmpilables Pile;
  TPileObjetsEmpilables Autre;
  Pile.TransfererDepuis(Autre);
  EXPECT_TRUE(Pile.EstVide());

  Autre.Empiler(Nouveau('a'));
  Autre.Empiler(Nouveau('b'));
  Pile.TransfererDepuis(Autre);
  EXPECT_TRUE(Autre.EstVide());
  // The emptied source is filled again; its new chain must follow "ab" without dragging old links
  // along.
  Autre.Empiler(Nouveau('c'));
  Autre.Empiler(Nouveau('d'));
  Pile.TransfererDepuis(Autre);
  Pile.Empiler(Nouveau('e'));
  Pile.TransfererDepuis(Autre);
  EXPECT_EQ(Depiler(Pile), "abcde");
  EXPECT_TRUE(Autre.EstVide());
}

TEST_F(PileObjetsEmpilablesTest, DetruireOuViderDetruitLesElementsRestants) {
  {
    TPileObjetsEmpilables Pile;
    Pile.Empiler(Nouveau('a'));
    Pile.Empiler(Nouveau('b'));
  }
  EXPECT_EQ(FDetruits, "ab");

  TPileObjetsEmpilables Pile;
  TElement* const LC = Nouveau('c');
  Pile.Empiler(LC);
  // With false the list only forgets its items, so the test still has to free LC.
  Pile.Vider(false);
  EXPECT_TRUE(Pile.EstVide());
  EXPECT_EQ(FDetruits, "ab");
  LC->Free();
  EXPECT_EQ(FDetruits, "abc");
}

}  // namespace
