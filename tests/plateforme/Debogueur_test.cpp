#include "plateforme/Debogueur.h"

#include "support/TraceurEssai.h"

#include <gtest/gtest.h>

namespace {

TEST(Debogueur, TracerPidLuDuStatut) {
  const struct {
    const char* Statut;
    Integer Pid;
  } Cas[] = {
      {"Name:\ttests\nState:\tR\nTracerPid:\t4321\nUid:\t0\n", 4321},
      {"Name:\ttests\nTracerPid:\t0\n", 0},
      {"Name:\ttests\n", 0},
      {"TracerPid:\tinconnu\n", 0},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(TracerPidDeStatut(LCas.Statut), LCas.Pid) << LCas.Statut;
}

// Without a tracer the stop does nothing (a SIGTRAP would end the program); under one it stops in it.
TEST(Debogueur, ArretSeulementSousUnTraceur) {
  EXPECT_FALSE(DebogueurAttache());
  ArreterDansDebogueur();
  const TResultatTrace Trace = ExecuterSousTraceur([] {
    if (!DebogueurAttache()) return 1;
    ArreterDansDebogueur();
    ArreterDansDebogueur();
    return 0;
  });
  EXPECT_EQ(Trace.CodeSortie, 0);
  EXPECT_EQ(Trace.ArretsSigtrap, 2);
}

}  // namespace
