/*
 * Checks that the environment helpers undo their changes when they go out of scope, by comparing
 * the variables, the temporary folder and the local hour inside and after an inner block.
 */
#include "support/Environnement.h"

#include "plateforme/Types.h"

#include <QFileInfo>

#include <ctime>

namespace {

// Each change lasts as long as its object, then the variable is as it was, set or not.
TEST(EnvironnementPrive, LesVariablesRetrouventLeurEtatPrecedent) {
  qputenv("XDG_CONFIG_HOME", "/avant");
  // One variable set and one absent: the two cases that the restoring destructor tells apart.
  qunsetenv("NORVIK_REGISTRE_MACHINE");
  QString Dossier;
  {
    const TEnvironnementPrive LEnvironnement;
    Dossier = LEnvironnement.Dossier.path();
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), LEnvironnement.Chemin(u"config"_s));
    EXPECT_EQ(qEnvironmentVariable("NORVIK_REGISTRE_MACHINE"), LEnvironnement.Chemin(u"machine"_s));
    EXPECT_TRUE(QFileInfo(LEnvironnement.Chemin(u"runtime"_s)).isDir());
  }
  EXPECT_EQ(qgetenv("XDG_CONFIG_HOME"), "/avant");
  EXPECT_FALSE(qEnvironmentVariableIsSet("NORVIK_REGISTRE_MACHINE"));
  EXPECT_FALSE(QFileInfo::exists(Dossier));
  qunsetenv("XDG_CONFIG_HOME");
}

TEST(EnvironnementPrive, LeFuseauHoraireEstReluAChaqueChangement) {
  // The outer zone fixes the starting point, whatever the machine's own zone.
  const TFuseauHoraire Utc("UTC");
  const std::time_t LEte = 1719835200;  // 2024-07-01 12:00 UTC
  const auto LHeure = [&] {
    std::tm Locale{};
    localtime_r(&LEte, &Locale);
    return Locale.tm_hour;
  };
  {
    const TFuseauHoraire LParis("Europe/Paris");
    EXPECT_EQ(qgetenv("TZ"), "Europe/Paris");
    // Paris is at UTC+2 in July: 12 + 2 = 14.
    EXPECT_EQ(LHeure(), 14);
  }
  EXPECT_EQ(qgetenv("TZ"), "UTC");
  EXPECT_EQ(LHeure(), 12);
}

}  // namespace
