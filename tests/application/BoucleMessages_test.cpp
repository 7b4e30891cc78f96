#include "application/BoucleMessages.h"

#include "ApplicationQtTest.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class BoucleMessages : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtTest(); }
};

// A wait ended from another thread: the main thread sleeps meanwhile and wakes at once.
TEST_F(BoucleMessages, AttenteFinieParUnAutreThreadSansTournerAVide) {
  TBoucleMessages Boucle;
  std::atomic<bool> LFin{false};
  const TConditionBoucle Condition = [&](bool, bool) { return LFin.load(); };
  std::thread Travailleur([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    LFin = true;
    TBoucleMessages::ReveillerThreadPrincipal();
  });
  const double CpuAvant = TempsCpuThreadMs();
  int Tours = 0;
  while (!Condition(false, false)) {
    Boucle.TraiterMessage(Condition);
    ++Tours;
  }
  const double Cpu = TempsCpuThreadMs() - CpuAvant;
  Travailleur.join();
  EXPECT_LE(Tours, 5);
  EXPECT_LT(Cpu, 30.0);
}

// Idle work keeps the loop from blocking; once it is done the condition decides, and blocks.
TEST_F(BoucleMessages, InactiviteEtConditionAvantBlocage) {
  TBoucleMessages Boucle;
  int LTravailRestant = 3;
  int LAppelsCondition = 0;
  Boucle.SetSurInactivite([&](bool& ATermine) {
    if (LTravailRestant > 0) {
      --LTravailRestant;
      ATermine = false;
    }
  });
  bool LFin = false;
  const TConditionBoucle Condition = [&](bool, bool AAvantBlocage) {
    if (AAvantBlocage) ++LAppelsCondition;
    return LFin;
  };
  QTimer::singleShot(100, [&] { LFin = true; });
  while (!Condition(false, false))
    Boucle.TraiterMessage(Condition);
  EXPECT_EQ(LTravailRestant, 0);
  // Asked only once the idle work was done, then again after the timer woke the loop.
  EXPECT_GE(LAppelsCondition, 1);
  EXPECT_LE(LAppelsCondition, 3);
  EXPECT_LT(Boucle.NombrePassesInactivite(), 10u);
}

// A foreign loop (a modal dialog) runs the idle handler but never asks our condition.
TEST_F(BoucleMessages, BoucleEtrangereSansCondition) {
  TBoucleMessages LBoucle;
  int LInactivites = 0;
  LBoucle.SetSurInactivite([&](bool&) { ++LInactivites; });
  int LAppelsDansBoucleEtrangere = 0;
  bool LDansBoucleEtrangere = false;
  const TConditionBoucle Condition = [&](bool, bool) {
    if (LDansBoucleEtrangere) ++LAppelsDansBoucleEtrangere;
    return false;
  };
  QTimer::singleShot(0, [&] {
    QEventLoop Modale;
    LDansBoucleEtrangere = true;
    QTimer::singleShot(50, &Modale, &QEventLoop::quit);
    Modale.exec();
    LDansBoucleEtrangere = false;
    LBoucle.Terminer();
  });
  LBoucle.Executer(Condition);
  EXPECT_EQ(LAppelsDansBoucleEtrangere, 0);
  EXPECT_GT(LInactivites, 0);
}

TEST_F(BoucleMessages, ExceptionDeLaConditionSortDuTraitement) {
  TBoucleMessages Boucle;
  const TConditionBoucle Condition = [](bool, bool AAvantBlocage) -> bool {
    if (AAvantBlocage) throw EConvertError(u"condition en échec"_s);
    return false;
  };
  EXPECT_THROW(Boucle.TraiterMessage(Condition), EConvertError);
}

// Executer hands exceptions to the handler and goes on; Terminer ends it.
TEST_F(BoucleMessages, ExecuterJusquATerminer) {
  TBoucleMessages LBoucle;
  QString LMessage;
  LBoucle.SetGestionnaireException([&](const Exception& E) { LMessage = E.Message(); });
  int LPasses = 0;
  LBoucle.SetSurInactivite([&](bool&) {
    if (++LPasses == 2) throw Exception(u"service en échec"_s);
    if (LPasses == 3) LBoucle.Terminer();
  });
  LBoucle.Executer([](bool, bool) { return true; });
  EXPECT_TRUE(LBoucle.EstTerminee());
  EXPECT_EQ(LMessage, u"service en échec"_s);
}

TEST_F(BoucleMessages, HorsThreadPrincipalRefuse) {
  std::thread Autre([] { EXPECT_LEVE(TBoucleMessages LBoucle, Exception, Contient(u"thread"_s)); });
  Autre.join();
}

}  // namespace
