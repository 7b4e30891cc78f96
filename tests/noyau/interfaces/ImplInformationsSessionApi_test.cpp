/*
 * Checks that the value given at creation comes back unchanged through the interface, including
 * zero, negatives and the smallest Integer.
 */
#include "noyau/interfaces/ImplInformationsSessionApi.h"

#include <gtest/gtest.h>

#include <limits>

TEST(InformationsSessionApi, ValeurDonneeALaCreation) {
  for (const Integer LValeur : {0, 42, -1, std::numeric_limits<Integer>::min()}) {
    const IRef<IInformationsSessionApi> Informations(Creer<TInformationsSessionApi>(LValeur));
    EXPECT_EQ(Informations->GetValeur(), LValeur);
  }
}
