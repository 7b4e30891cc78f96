#include "application/BoucleApplication.h"

#include "ApplicationQtTest.h"
#include "ServiceEssai.h"
#include "application/GestionTraitementDiffere.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using enum TypeDeclenchementServiceNorvik;
using enum TypePrioriteServiceNorvik;

class BoucleApplication : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtTest(); }
  void TearDown() override { TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce); }
  TServiceEssai* Service(const QString& ANom, TypeDeclenchementServiceNorvik ADeclenchement) {
    TServiceEssai* const LService = Creer<TServiceEssai>(&FJournal, ANom);
    FServices.emplace_back(LService);
    TServicesApplication::Ajouter(LService, ADeclenchement, psiIndifferent, true);
    return LService;
  }
  QStringList FJournal;
  std::vector<IRef<IServiceNorvik>> FServices;
};

// A nested wait ended by a condition set on another thread, which wakes the main thread: no spinning.
TEST_F(BoucleApplication, AttenteFinieDepuisUnAutreThread) {
  TBoucleApplication Application;
  Service(u"idle"_s, dsiIdle);
  std::atomic<bool> LFin{false};
  std::thread Travailleur([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    LFin = true;
    TBoucleMessages::ReveillerThreadPrincipal();
  });
  const double CpuAvant = TempsCpuThreadMs();
  // Without a delay, only the wake-up ends the wait.
  Application.Attendre([&](bool, bool) { return LFin.load(); }, 0);
  const double Cpu = TempsCpuThreadMs() - CpuAvant;
  Travailleur.join();
  EXPECT_LT(Cpu, 30.0);
  // The idle services ran between checks, a handful of times only.
  EXPECT_GE(FJournal.size(), 1);
  EXPECT_LE(FJournal.size(), 5);
  EXPECT_FALSE(Application.EstEnAttente());
}

// A wait ended because the application stops: its condition is asked as terminating and the caller
// raises the silent abort.
TEST_F(BoucleApplication, AttenteFinieParLArretDeLApplication) {
  TBoucleApplication LApplication;
  bool LVuTerminee = false;
  QTimer::singleShot(20, [&] { LApplication.Terminer(); });
  try {
    LApplication.Attendre(
        [&](bool ATerminee, bool) {
          LVuTerminee = ATerminee;
          return ATerminee;
        },
        500);
    if (LVuTerminee) throw EAbort(RS_ArretApplicationEnCours);
    ADD_FAILURE();
  } catch (const EAbort& E) {
    EXPECT_EQ(E.Message(), u"Arrêt de l'application en cours..."_s);
  }
  EXPECT_EQ(LApplication.IntervalleTimer(), 0);
}

// The timer's interval: the smallest re-check delay of the waits in progress, 60000 ms for a requested
// long-inactivity wake-up, off without either.
TEST_F(BoucleApplication, DelaisDeReverificationImbriques) {
  TBoucleApplication LApplication;
  std::vector<Int64> LIntervalles;
  EXPECT_EQ(LApplication.IntervalleTimer(), 0);
  LApplication.Attendre(
      [&](bool, bool) {
        LIntervalles.push_back(LApplication.IntervalleTimer());
        if (LIntervalles.size() == 1) {
          LApplication.Attendre(
              [&](bool, bool) { return LIntervalles.emplace_back(LApplication.IntervalleTimer()) > 0; }, 500);
          LApplication.Attendre(
              [&](bool, bool) { return LIntervalles.emplace_back(LApplication.IntervalleTimer()) > 0; }, 0);
        }
        return true;
      },
      3000);
  EXPECT_EQ(LIntervalles, (std::vector<Int64>{3000, 500, 3000}));
  EXPECT_EQ(LApplication.IntervalleTimer(), 0);
  LApplication.ActiverReveilSurInactiviteLongue();
  EXPECT_EQ(LApplication.IntervalleTimer(), 60000);
  LApplication.Attendre([&](bool, bool) { return LIntervalles.emplace_back(LApplication.IntervalleTimer()) > 0; },
                        1000);
  EXPECT_EQ(LIntervalles.back(), 1000);
  LApplication.DesactiverReveilSurInactiviteLongue();
  EXPECT_EQ(LApplication.IntervalleTimer(), 0);
}

// The main loop: main-loop services run only once the idle services are done; the loop does not block
// while a deferred treatment is ready; once terminated, one last pass of the main-loop services.
TEST_F(BoucleApplication, DeroulerServicesEtTraitementsDifferes) {
  TBoucleApplication LApplication;
  TServiceEssai* const LIdle = Service(u"idle"_s, dsiIdle);
  TServiceEssai* const Boucle = Service(u"boucle"_s, dsiBouclePrincApp);
  int LPassesAvantTermine = 2;
  LIdle->FAction = [&] { LIdle->FTermine = --LPassesAvantTermine <= 0; };
  IRef<IGestionTraitementDiffere> Gestion =
      Creer<TGestionTraitementDiffere>([&] { return LApplication.EstTerminee(); });
  Gestion->AjouterCallback([&] { FJournal.append(u"différé 1"_s); }, false);
  Gestion->AjouterCallback(
      [&] {
        FJournal.append(u"différé 2"_s);
        LApplication.Terminer();
      },
      true);
  LApplication.Derouler();
  const qsizetype PremiereBoucle = FJournal.indexOf(u"boucle"_s);
  ASSERT_GE(PremiereBoucle, 0);
  // Deferred treatments come first at idle time; the main-loop ones wait until the idle services are done.
  EXPECT_EQ(FJournal.mid(0, 3), QStringList({u"différé 1"_s, u"idle"_s, u"idle"_s}));
  // The pass that terminated the loop, then the last pass; stopping the services is left to the application.
  EXPECT_EQ(FJournal.mid(FJournal.indexOf(u"différé 2"_s)), QStringList({u"différé 2"_s, u"boucle"_s, u"boucle"_s}));
  EXPECT_FALSE(TServicesApplication::GetArretEnCours(dsiIdle));
  EXPECT_FALSE(TServicesApplication::GetArretEnCours(dsiBouclePrincApp));
  EXPECT_TRUE(Boucle->EstActif());
}

}  // namespace
