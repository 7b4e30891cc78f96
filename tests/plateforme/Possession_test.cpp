/*
 * Checks two ways of tying a release to scope: TPossede, which ends its object by calling Free,
 * and TLiberePar, which makes a unique_ptr call a given function. The TPossede tests mostly read a
 * journal string shared with traced objects: Free adds '*' and the destructor adds the object's
 * letter, so "*a" means that object a was released once, through Free. The journal is declared
 * ahead of the owners because the objects still write to it while being destroyed.
 */
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// Writes its letter into the journal when destroyed, and a '*' each time Free is called.
class TTrace : public TObject {
  NORVIK_CLASSE(TTrace, TObject);
  TTrace(char ALettre, std::string& AJournal) : FLettre(ALettre), FJournal(AJournal) {}
  // The mark is written before the base call because TObject::Free destroys the object, and
  // FJournal can't be used after that.
  void Free() override {
    FJournal += '*';
    TObject::Free();
  }

protected:
  // Being protected, the destructor can't be reached by a plain delete from outside, which leaves
  // Free as the way to end the object.
  ~TTrace() override { FJournal += FLettre; }

private:
  char FLettre;
  std::string& FJournal;
};

class TTraceDerivee final : public TTrace {
  NORVIK_CLASSE(TTraceDerivee, TTrace);
  using TTrace::TTrace;
};

TEST(TPossede, LibereUneFoisEnFinDePortee) {
  std::string Journal;
  {
    const TPossede Objet(new TTrace('a', Journal));
    EXPECT_EQ(Objet->ClassName(), u"TTrace"_s);
    EXPECT_TRUE(Objet);
    EXPECT_EQ(Journal, "");
  }
  EXPECT_EQ(Journal, "*a");
}

TEST(TPossede, VideNeLibereRien) {
  const TPossede<TTrace> Vide;
  EXPECT_FALSE(Vide);
  EXPECT_EQ(Vide.Get(), nullptr);
  const TPossede<TTrace> Nil = nullptr;
  EXPECT_FALSE(Nil);
}

TEST(TPossede, LibereAussiEnCasDException) {
  std::string Journal;
  EXPECT_THROW(
      {
        const TPossede LObjet(new TTrace('a', Journal));
        throw std::runtime_error("échec");
      },
      std::runtime_error);
  EXPECT_EQ(Journal, "*a");
}

TEST(TPossede, DetacherRendLObjetSansLeLiberer) {
  std::string Journal;
  TTrace* Objet;
  {
    TPossede Possede(new TTrace('a', Journal));
    Objet = Possede.Detacher();
    EXPECT_FALSE(Possede);
  }
  // The owner has gone out of scope without releasing anything: after Detacher the caller has the
  // duty to call Free.
  EXPECT_EQ(Journal, "");
  Objet->Free();
  EXPECT_EQ(Journal, "*a");
}

TEST(TPossede, LeDeplacementTransfereSansDoubleLiberation) {
  std::string Journal;
  {
    TPossede Source(new TTrace('a', Journal));
    TTrace* const Objet = Source.Get();
    const TPossede Cible(std::move(Source));
    // The source must be empty after the move, or both owners would free the same object at the
    // end of the block.
    EXPECT_FALSE(Source);
    EXPECT_EQ(Cible.Get(), Objet);
  }
  EXPECT_EQ(Journal, "*a");
}

TEST(TPossede, LAffectationLibereLAncienApresAvoirPrisLeNouveau) {
  std::string Journal;
  TPossede Cible(new TTrace('a', Journal));
  // Object b exists before a is released, and the temporary is left empty by the move, so its own
  // end adds nothing to the journal.
  Cible = TPossede(new TTrace('b', Journal));
  EXPECT_EQ(Journal, "*a");
  TPossede<TTrace> Source(new TTrace('c', Journal));
  Cible = std::move(Source);
  EXPECT_EQ(Journal, "*a*b");
  EXPECT_FALSE(Source);
  Cible = nullptr;
  EXPECT_EQ(Journal, "*a*b*c");
  EXPECT_FALSE(Cible);
}

TEST(TPossede, UnPossesseurDeLaClasseDeBasePrendCeluiDUneDerivee) {
  std::string Journal;
  {
    TPossede Derivee(new TTraceDerivee('d', Journal));
    const TPossede<TObject> LBase(std::move(Derivee));
    EXPECT_EQ(LBase->ClassName(), u"TTraceDerivee"_s);
  }
  EXPECT_EQ(Journal, "*d");
}

TEST(TPossede, EchangerEchangeLesObjets) {
  std::string Journal;
  TPossede LA(new TTrace('a', Journal));
  TPossede LB(new TTrace('b', Journal));
  TTrace* const ObjetA = LA.Get();
  LA.Echanger(LB);
  EXPECT_EQ(LB.Get(), ObjetA);
  // After the swap LB holds a, so clearing it frees a; b is still held by LA when the journal is
  // compared.
  LB = nullptr;
  EXPECT_EQ(Journal, "*a");
}

int GLiberations = 0;
void LibererEntier(int* AEntier) {
  ++GLiberations;
  delete AEntier;
}

TEST(TLiberePar, LaFonctionLibereUneFoisEtJamaisNil) {
  // The counter is global because a function passed as a template argument has no object to keep
  // state in.
  GLiberations = 0;
  {
    const std::unique_ptr<int, TLiberePar<LibererEntier>> Entier(new int(7));
    const std::unique_ptr<int, TLiberePar<LibererEntier>> Nil;
    EXPECT_EQ(*Entier, 7);
  }
  // Two pointers went out of scope but the count is 1, since unique_ptr doesn't call its deleter
  // on null.
  EXPECT_EQ(GLiberations, 1);
  static_assert(sizeof(std::unique_ptr<int, TLiberePar<LibererEntier>>) == sizeof(int*));
}

}  // namespace
