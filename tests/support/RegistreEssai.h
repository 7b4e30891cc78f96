#pragma once
// Writes the configuration that the installation keeps in the local machine's registry, for a test run in a
// private environment (TEnvironnementPrive).

#include "plateforme/Registre.h"

#include <gtest/gtest.h>

inline void EcrireConfigurationMachine(const QString& ACle, const QString& ANom, const QString& AValeur) {
  TCleRegistre Cle;
  ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, ACle, true, true), 0);
  ASSERT_EQ(Cle.EcrireValeur(ANom, TValeurRegistre::Chaine(AValeur)), 0);
}
