/*
 * Checks tasks that the idle service runs when they fall due, on a date clock moved by the tests.
 * Passe makes one idle pass, in which a due task runs ExecuterTache and an exception from it goes
 * to SurErreur. Tasks of this kind need the scheduled tasks extension to be registered before they
 * are created, which SetUp does for each test.
 */
#include "application/TachesPlanifiees.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/TachePlanifiee.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using enum TypeDeclenchementServiceNorvik;

// Dates count in days, so durations are fractions of a day.
constexpr double UneHeure = 1.0 / 24;
constexpr double UneMs = 1.0 / MSecsPerDay;

// The tasks' clock, moved by the tests.
TDateTime GMaintenant;
TDateTime HorlogeEssai() { return GMaintenant; }

// A task checked by the idle service; its work may raise.
class TTacheEssai final : public TTachePlanifiee {
  NORVIK_CLASSE(TTacheEssai, TTachePlanifiee);

  explicit TTacheEssai(bool AEchec = false) : TTachePlanifiee(true, false, dsiIdle), Echec(AEchec) {}

  void ExecuterTache() override {
    // Counted before the throw, so a failed run counts as a run.
    ++Executions;
    if (Echec) throw Exception(u"échec de la tâche d'essai"_s);
  }
  void SurErreur(const Exception& AException) override { Erreurs.append(AException.Message()); }

  bool Echec;
  int Executions = 0;
  QStringList Erreurs;
};

using TTache = TPossede<TTacheEssai>;

// Frees another task when it runs: the pass under way still holds that task's entry.
class TTacheQuiLibere final : public TTachePlanifiee {
  NORVIK_CLASSE(TTacheQuiLibere, TTachePlanifiee);

  explicit TTacheQuiLibere(TTache& AVictime) : TTachePlanifiee(true, false, dsiIdle), FVictime(AVictime) {}

  void ExecuterTache() override { FVictime = nullptr; }

private:
  // Refers to the test's own owner, not to a copy: setting it to null destroys the task and leaves
  // the test's variable empty.
  TTache& FVictime;
};

class TachesPlanifiees : public ::testing::Test {
protected:
  void SetUp() override {
    GMaintenant = EncodeDateTime(2024, 3, 5, 10, 0, 0, 0);
    THorlogeApplication::DefinirNow(&HorlogeEssai);
    TSingletonTachesPlanifiees::RecenserExtension();
  }
  void TearDown() override {
    // Finalised while the test clock is still installed.
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    THorlogeApplication::DefinirNow(nullptr);
  }
  static void Passe() { TServicesApplication::Invoquer(dsiIdle); }
};

}  // namespace

TEST_F(TachesPlanifiees, ExecutionImmediateUneFoisApresLaTolerance) {
  const TTache Tache(Creer<TTacheEssai>());
  Passe();
  EXPECT_EQ(Tache->Executions, 0) << "inactive à la création";

  Tache->SetExecutionImmediate(true);
  EXPECT_TRUE(Tache->GetActif());
  Passe();
  EXPECT_EQ(Tache->Executions, 0) << "pas encore 0,000001 jour après l'appel";
  GMaintenant = GMaintenant + 86 * UneMs;
  Passe();
  EXPECT_EQ(Tache->Executions, 0) << "86 ms : encore dans la tolérance de 86,4 ms";
  // The tolerance of 0.000001 day is 86.4 ms; 86 + 14 = 100 ms is past it, so the task runs, then
  // turns itself inactive.
  GMaintenant = GMaintenant + 14 * UneMs;
  Passe();
  EXPECT_EQ(Tache->Executions, 1);
  EXPECT_FALSE(Tache->GetActif());
  GMaintenant = GMaintenant + 100 * UneMs;
  Passe();
  EXPECT_EQ(Tache->Executions, 1);
}

// Five and a half hours missed: one run, and the next due time is the grid's first point after the check.
TEST_F(TachesPlanifiees, LesPeriodesManqueesSontSauteesEtLesErreursVontASurErreur) {
  for (const bool LEchec : {false, true}) {
    const TTache Tache(Creer<TTacheEssai>(LEchec));
    // The grid points at Depart + 0 h to + 5 h are past, and the next, Depart + 6 h, is half an
    // hour ahead. The first pass therefore runs the task once and the second finds nothing due. A
    // failing task follows the same schedule and stays active.
    const TDateTime Depart = GMaintenant - 5.5 * UneHeure;
    Tache->SetDateDepart(Depart);
    Tache->SetPeriode(TDateTime(UneHeure));
    Tache->SetActif(true);
    Passe();
    Passe();
    EXPECT_EQ(Tache->Executions, 1) << LEchec;
    EXPECT_TRUE(Tache->GetActif()) << LEchec;
    EXPECT_NEAR(Tache->GetProchaineExecution() - Depart, 6 * UneHeure, 1e-9) << LEchec;
    EXPECT_EQ(Tache->Erreurs, LEchec ? QStringList{u"échec de la tâche d'essai"_s} : QStringList()) << LEchec;
  }
}

TEST_F(TachesPlanifiees, SansLExtensionLaTacheDeServiceNePeutEtreCreee) {
  // Undoes the registration made by SetUp, so that the constructor of a task tied to the idle
  // service raises.
  TSingletonDictionnaireExtensions::SupprimerExtension(IServiceTachesPlanifiees::IID);
  EXPECT_THROW(Creer<TTacheEssai>(), EExtensionNonSupportee_GraveNePasIgnorer);
}

TEST_F(TachesPlanifiees, UneTacheLibereePendantUnePasseNEstPlusAppelee) {
  // The killer joins the service first, so that the pass reaches the victim's entry after the kill.
  TTache Victime;
  // Takes Victime by reference while it is still empty; the task assigned next is the one it will
  // free. Victime is declared first, so it outlives this task.
  const TPossede<TTacheQuiLibere> Tueuse(Creer<TTacheQuiLibere>(Victime));
  Victime = TTache(Creer<TTacheEssai>());
  Tueuse->SetExecutionImmediate(true);
  Victime->SetExecutionImmediate(true);
  // 100 ms is past the 86.4 ms tolerance, so both tasks are due in the same pass.
  GMaintenant = GMaintenant + 100 * UneMs;
  Passe();
  EXPECT_FALSE(Victime);
  Passe();
}
