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
  TBoucleMessages LBoucle;
  std::atomic<bool> LFin{false};
  const TConditionBoucle LCondition = [&](bool, bool) { return LFin.load(); };
  std::thread LTravailleur([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    LFin = true;
    TBoucleMessages::ReveillerThreadPrincipal();
  });
  const double LCpuAvant = TempsCpuThreadMs();
  int LTours = 0;
  while (!LCondition(false, false)) {
    LBoucle.TraiterMessage(LCondition);
    ++LTours;
  }
  const double LCpu = TempsCpuThreadMs() - LCpuAvant;
  LTravailleur.join();
  EXPECT_LE(LTours, 5);
  EXPECT_LT(LCpu, 30.0);
}

// Idle work keeps the loop from blocking; once it is done the condition decides, and blocks.
TEST_F(BoucleMessages, InactiviteEtConditionAvantBlocage) {
  TBoucleMessages LBoucle;
  int LTravailRestant = 3;
  int LAppelsCondition = 0;
  LBoucle.SetSurInactivite([&](bool& ATermine) {
    if (LTravailRestant > 0) {
      --LTravailRestant;
      ATermine = false;
    }
  });
  bool LFin = false;
  const TConditionBoucle LCondition = [&](bool, bool AAvantBlocage) {
    if (AAvantBlocage) ++LAppelsCondition;
    return LFin;
  };
  QTimer::singleShot(100, [&] { LFin = true; });
  while (!LCondition(false, false))
    LBoucle.TraiterMessage(LCondition);
  EXPECT_EQ(LTravailRestant, 0);
  // Asked only once the idle work was done, then again after the timer woke the loop.
  EXPECT_GE(LAppelsCondition, 1);
  EXPECT_LE(LAppelsCondition, 3);
  EXPECT_LT(LBoucle.NombrePassesInactivite(), 10u);
}

// A foreign loop (a modal dialog) runs the idle handler but never asks our condition.
TEST_F(BoucleMessages, BoucleEtrangereSansCondition) {
  TBoucleMessages LBoucle;
  int LInactivites = 0;
  LBoucle.SetSurInactivite([&](bool&) { ++LInactivites; });
  int LAppelsDansBoucleEtrangere = 0;
  bool LDansBoucleEtrangere = false;
  const TConditionBoucle LCondition = [&](bool, bool) {
    if (LDansBoucleEtrangere) ++LAppelsDansBoucleEtrangere;
    return false;
  };
  QTimer::singleShot(0, [&] {
    QEventLoop LModale;
    LDansBoucleEtrangere = true;
    QTimer::singleShot(50, &LModale, &QEventLoop::quit);
    LModale.exec();
    LDansBoucleEtrangere = false;
    LBoucle.Terminer();
  });
  LBoucle.Executer(LCondition);
  EXPECT_EQ(LAppelsDansBoucleEtrangere, 0);
  EXPECT_GT(LInactivites, 0);
}

TEST_F(BoucleMessages, ExceptionDeLaConditionSortDuTraitement) {
  TBoucleMessages LBoucle;
  const TConditionBoucle LCondition = [](bool, bool AAvantBlocage) -> bool {
    if (AAvantBlocage) throw EConvertError(u"condition en échec"_s);
    return false;
  };
  EXPECT_THROW(LBoucle.TraiterMessage(LCondition), EConvertError);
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
  std::thread LAutre([] { EXPECT_LEVE(TBoucleMessages LBoucle, Exception, Contient(u"thread"_s)); });
  LAutre.join();
}

}  // namespace
