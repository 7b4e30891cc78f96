/*
 * Checks when a scheduled task arms its timer, for how long, and what happens once it fires.
 * IntervalleTimerTachePlanifiee is tested as a pure calculation with a fixed current time. The
 * other tests drive a small task that counts its executions, running the Qt event loop until the
 * timer has fired.
 */
#include "noyau/systeme/TachePlanifiee.h"

#include "plateforme/Possession.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

namespace {

// A TDateTime counts in days, so an hour is 1/24.
constexpr double UneHeure = 1.0 / 24;
constexpr double UneMs = 1.0 / MSecsPerDay;

class TTacheEssai final : public TTachePlanifiee {
  NORVIK_CLASSE(TTacheEssai, TTachePlanifiee);

  TTacheEssai() : TTachePlanifiee(false, false, TypeDeclenchementServiceNorvik::dsiBouclePrincApp) {}

  void ExecuterTache() override { ++Executions; }

  int Executions = 0;
};

using TTache = TPossede<TTacheEssai>;

}  // namespace

TEST(TachePlanifiee, IntervalleDuTimer) {
  const TDateTime Maintenant = EncodeDateTime(2024, 3, 5, 10, 0, 0, 0);
  const TDateTime Demain8h = EncodeDateTime(2024, 3, 6, 8, 0, 0, 0);
  struct TCas {
    const char* Nom;
    TDateTime Depart;
    double Periode;
    Int64 Attendu;
  };
  // The expected wait is the time left plus a margin of 5%, limited to one minute: 10 s gives
  // 10000 + 500, while 2 h would add 6 minutes and gets 60000 ms. A start 2.5 h ago with a period
  // of 1 h has its next point in half an hour. The shortest wait is one second, hence 1050.
  const TCas Cas[] = {
      {"demain 8h, tous les jours", Demain8h, 1, 22 * 3600000LL + 60000},
      {"dans 10 s", Maintenant + 10000 * UneMs, 1, 10500},
      {"dans 2 h", Maintenant + 2 * UneHeure, 1, 2 * 3600000LL + 60000},
      {"départ passé : prochain point de la grille", Maintenant - 2.5 * UneHeure, UneHeure, 1800000 + 60000},
      {"période nulle : une seconde", Demain8h, 0, 1050},
      {"départ maintenant : une seconde", Maintenant, 1, 1050},
  };
  for (const TCas& C : Cas)
    EXPECT_EQ(IntervalleTimerTachePlanifiee(C.Depart, TDateTime(C.Periode), C.Depart, Maintenant), C.Attendu) << C.Nom;
  EXPECT_EQ(IntervalleTimerTachePlanifiee(Demain8h, TDateTime(1), TDateTime(0), Maintenant), 1050)
      << "prochaine exécution nulle";
}

TEST(TachePlanifiee, ArmementDuTimer) {
  // Called first because the task's timer depends on Qt's event handling.
  ApplicationQtNoyau();
  const TTache Tache(Creer<TTacheEssai>());
  Tache->SetPeriode(TDateTime(1));
  Tache->SetActif(true);
  EXPECT_EQ(Tache->IntervalleTimer(), 0) << "sans date de départ, jamais armé";

  Tache->SetActif(false);
  Tache->SetDateDepart(Now() + 10000 * UneMs);
  Tache->SetActif(true);
  // Time passes between Now() and the arming, so the interval can fall below 10500; this bound
  // leaves about 95 ms for it.
  EXPECT_GT(Tache->IntervalleTimer(), 10400);
  EXPECT_LE(Tache->IntervalleTimer(), 10500);
  Tache->SetActif(false);
  EXPECT_EQ(Tache->IntervalleTimer(), 0);
  EXPECT_EQ(Tache->Executions, 0);
}

TEST(TachePlanifiee, UneExecutionUniqueParLeTimerPuisInactive) {
  ApplicationQtNoyau();
  const TTache LTache(Creer<TTacheEssai>());
  LTache->SetPeriode(TDateTime(1));
  LTache->SetDateDepart(Now());
  // This call does two more things: it clears the period set above and activates the task, without
  // SetActif.
  LTache->SetExecutionUnique(true);
  EXPECT_EQ(LTache->GetPeriode(), TDateTime(0));
  EXPECT_TRUE(LTache->GetActif());
  EXPECT_EQ(LTache->IntervalleTimer(), 1050);

  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return LTache->Executions > 0; }));
  EXPECT_FALSE(LTache->GetActif());
  EXPECT_EQ(LTache->IntervalleTimer(), 0);
  TraiterEvenementsJusqua([] { return false; }, 200);
  EXPECT_EQ(LTache->Executions, 1);
}

TEST(TachePlanifiee, ExecutionImmediateDUneTacheNeuveParLeTimer) {
  ApplicationQtNoyau();
  const TTache LTache(Creer<TTacheEssai>());
  // No date or period is set: the request alone activates the task and arms the shortest wait, so
  // it runs from the event loop and not inside this call.
  LTache->SetExecutionImmediate(true);
  EXPECT_TRUE(LTache->GetActif());
  EXPECT_EQ(LTache->IntervalleTimer(), 1050);
  ASSERT_TRUE(TraiterEvenementsJusqua([&] { return LTache->Executions > 0; }));
  EXPECT_EQ(LTache->Executions, 1);
}
