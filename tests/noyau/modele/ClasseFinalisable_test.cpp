/*
 * These tests register small classes for finalisation, run the finalisers and compare the order in
 * which they left their letters in a shared journal. There are early, late and per-thread
 * registrations, and running one kind may also run others. Registrations are global or belong to a
 * thread, so they outlive a test, and the fixture clears them before each one.
 */
#include "noyau/modele/ClasseFinalisable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using enum TypeGenreClasseFinalisable;

// Shared by all the finalisers without a lock; the thread test is correct only because each join
// comes before the next access.
std::string GJournal;

// Finalisable classes that write their letter when finalised; each test registers those it needs.
template <char CLettre>
class TEcrit : public TClasseFinalisable {
public:
  static void Recenser(TypeGenreClasseFinalisable AGenre) { RecenserFinalisation<TEcrit>(AGenre); }
  static void Finaliser() { GJournal += CLettre; }
};

class TLeve : public TClasseFinalisable {
public:
  static void Recenser() { RecenserFinalisation<TLeve>(cfFinalisationPrecoce); }
  static void Finaliser() {
    GJournal += '!';
    // An int does not derive from std::exception, so only a catch-all handler can swallow it.
    throw 1;
  }
};

// Registers C when finalised, the way a singleton used by another's finaliser comes back.
class TRecree : public TClasseFinalisable {
public:
  static void Recenser() { RecenserFinalisation<TRecree>(cfFinalisationPrecoce); }
  static void Finaliser() {
    GJournal += 'R';
    TEcrit<'C'>::Recenser(cfFinalisationPrecoce);
  }
};

// Registers itself again while FEncore allows it.
class TObstine : public TClasseFinalisable {
public:
  static inline int FAppels = 0;
  static inline bool FEncore = true;
  static void Recenser() { RecenserFinalisation<TObstine>(cfFinalisationPrecoce); }
  static void Finaliser() {
    ++FAppels;
    if (FEncore) Recenser();
  }
};

class ClasseFinalisableTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The late kind also runs the early and thread lists, so this one call drains all three. The
    // journal is cleared afterwards because leftover finalisers may write to it. The counters of
    // TObstine are not reset.
    TClasseFinalisable::FinaliserTout(cfFinalisationTardive);
    GJournal.clear();
  }
};

TEST_F(ClasseFinalisableTest, DernierRecenseFinalisePremierEtLesErreursSontAvalees) {
  TEcrit<'A'>::Recenser(cfFinalisationPrecoce);
  TEcrit<'B'>::Recenser(cfFinalisationPrecoce);
  TLeve::Recenser();
  TEcrit<'C'>::Recenser(cfFinalisationPrecoce);
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  EXPECT_EQ(GJournal, "C!BA");
  // A finalised class leaves the list, so a second run adds nothing.
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  EXPECT_EQ(GJournal, "C!BA");
}

TEST_F(ClasseFinalisableTest, ChaqueGenreParcourtSesListes) {
  TEcrit<'t'>::Recenser(cfFinalisationTardive);
  TEcrit<'p'>::Recenser(cfFinalisationPrecoce);
  TEcrit<'f'>::Recenser(cfFinalisationThread);
  TClasseFinalisable::FinaliserTout(cfFinalisationThread);
  EXPECT_EQ(GJournal, "f");
  TEcrit<'f'>::Recenser(cfFinalisationThread);
  // The early run takes its own list, then the current thread's: "p", then "f". The late run below
  // gives "p", "f", "t".
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  EXPECT_EQ(GJournal, "fpf");
  TEcrit<'p'>::Recenser(cfFinalisationPrecoce);
  TEcrit<'f'>::Recenser(cfFinalisationThread);
  TClasseFinalisable::FinaliserTout(cfFinalisationTardive);
  EXPECT_EQ(GJournal, "fpfpft");
}

TEST_F(ClasseFinalisableTest, UnRecensementPendantLaFinalisationPasseEnSuivant) {
  TEcrit<'A'>::Recenser(cfFinalisationPrecoce);
  TRecree::Recenser();
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  // R runs first, being the last registered, and adds C, which is then ahead of A.
  EXPECT_EQ(GJournal, "RCA");
}

TEST_F(ClasseFinalisableTest, UnFinaliseurQuiSeRecenseToujoursArreteLeParcoursApres101Croissances) {
  TEcrit<'A'>::Recenser(cfFinalisationPrecoce);
  TObstine::Recenser();
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  // Each call registers the class again, until the run gives up after 101. A is never reached but
  // stays registered, along with the last registration of TObstine, so the next run makes call 102
  // and then writes A.
  EXPECT_EQ(TObstine::FAppels, 101);
  EXPECT_EQ(GJournal, "");
  TObstine::FEncore = false;
  TClasseFinalisable::FinaliserTout(cfFinalisationPrecoce);
  EXPECT_EQ(TObstine::FAppels, 102);
  EXPECT_EQ(GJournal, "A");
}

TEST_F(ClasseFinalisableTest, LaListeDUnThreadLuiEstPropreEtSeFinaliseASaFin) {
  std::string LJournalThread;
  std::thread([&] {
    TEcrit<'x'>::Recenser(cfFinalisationThread);
    // The inner thread has a list of its own, which is empty, so x is not finalised by this call.
    // The journal is copied while the outer thread still runs; x appears only once that thread has
    // ended.
    std::thread([] { TClasseFinalisable::FinaliserTout(cfFinalisationThread); }).join();
    LJournalThread = GJournal;
  }).join();
  EXPECT_EQ(LJournalThread, "");
  EXPECT_EQ(GJournal, "x");
}

}  // namespace
