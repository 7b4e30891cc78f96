#pragma once
// The machine pipe folder of a test's private environment.

#include "communication/pointsattache/NomsTubes.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

// The machine pipes in "tubes-machine" of the private environment, shared by the group as on a machine, for
// the relay run as a local server and the consoles that hear it.
inline void DefinirDossierTubesMachine(const TEnvironnementPrive& AEnvironnement) {
  const String Dossier = AEnvironnement.Chemin(u"tubes-machine"_s);
  ASSERT_TRUE(QDir().mkpath(Dossier));
  ::chmod(QFile::encodeName(Dossier).constData(), 0770);
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleTubesMachine, true, true), 0);
  ASSERT_EQ(Cle.EcrireValeur(ValeurDossierTubesMachine, TValeurRegistre::Chaine(Dossier)), 0);
}
