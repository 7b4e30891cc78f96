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
  void Free() override {
    FJournal += '*';
    TObject::Free();
  }

protected:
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
  std::string LJournal;
  {
    const TPossede LObjet(new TTrace('a', LJournal));
    EXPECT_EQ(LObjet->ClassName(), u"TTrace"_s);
    EXPECT_TRUE(LObjet);
    EXPECT_EQ(LJournal, "");
  }
  EXPECT_EQ(LJournal, "*a");
}

TEST(TPossede, VideNeLibereRien) {
  const TPossede<TTrace> LVide;
  EXPECT_FALSE(LVide);
  EXPECT_EQ(LVide.Get(), nullptr);
  const TPossede<TTrace> LNil = nullptr;
  EXPECT_FALSE(LNil);
}

TEST(TPossede, LibereAussiEnCasDException) {
  std::string LJournal;
  EXPECT_THROW(
      {
        const TPossede LObjet(new TTrace('a', LJournal));
        throw std::runtime_error("échec");
      },
      std::runtime_error);
  EXPECT_EQ(LJournal, "*a");
}

TEST(TPossede, DetacherRendLObjetSansLeLiberer) {
  std::string LJournal;
  TTrace* LObjet;
  {
    TPossede LPossede(new TTrace('a', LJournal));
    LObjet = LPossede.Detacher();
    EXPECT_FALSE(LPossede);
  }
  EXPECT_EQ(LJournal, "");
  LObjet->Free();
  EXPECT_EQ(LJournal, "*a");
}

TEST(TPossede, LeDeplacementTransfereSansDoubleLiberation) {
  std::string LJournal;
  {
    TPossede LSource(new TTrace('a', LJournal));
    TTrace* const LObjet = LSource.Get();
    const TPossede LCible(std::move(LSource));
    EXPECT_FALSE(LSource);
    EXPECT_EQ(LCible.Get(), LObjet);
  }
  EXPECT_EQ(LJournal, "*a");
}

TEST(TPossede, LAffectationLibereLAncienApresAvoirPrisLeNouveau) {
  std::string LJournal;
  TPossede LCible(new TTrace('a', LJournal));
  LCible = TPossede(new TTrace('b', LJournal));
  EXPECT_EQ(LJournal, "*a");
  TPossede<TTrace> LSource(new TTrace('c', LJournal));
  LCible = std::move(LSource);
  EXPECT_EQ(LJournal, "*a*b");
  EXPECT_FALSE(LSource);
  LCible = nullptr;
  EXPECT_EQ(LJournal, "*a*b*c");
  EXPECT_FALSE(LCible);
}

TEST(TPossede, UnPossesseurDeLaClasseDeBasePrendCeluiDUneDerivee) {
  std::string LJournal;
  {
    TPossede LDerivee(new TTraceDerivee('d', LJournal));
    const TPossede<TObject> LBase(std::move(LDerivee));
    EXPECT_EQ(LBase->ClassName(), u"TTraceDerivee"_s);
  }
  EXPECT_EQ(LJournal, "*d");
}

TEST(TPossede, EchangerEchangeLesObjets) {
  std::string LJournal;
  TPossede LA(new TTrace('a', LJournal));
  TPossede LB(new TTrace('b', LJournal));
  TTrace* const LObjetA = LA.Get();
  LA.Echanger(LB);
  EXPECT_EQ(LB.Get(), LObjetA);
  LB = nullptr;
  EXPECT_EQ(LJournal, "*a");
}

int GLiberations = 0;
void LibererEntier(int* AEntier) {
  ++GLiberations;
  delete AEntier;
}

TEST(TLiberePar, LaFonctionLibereUneFoisEtJamaisNil) {
  GLiberations = 0;
  {
    const std::unique_ptr<int, TLiberePar<LibererEntier>> LEntier(new int(7));
    const std::unique_ptr<int, TLiberePar<LibererEntier>> LNil;
    EXPECT_EQ(*LEntier, 7);
  }
  EXPECT_EQ(GLiberations, 1);
  static_assert(sizeof(std::unique_ptr<int, TLiberePar<LibererEntier>>) == sizeof(int*));
}

}  // namespace
