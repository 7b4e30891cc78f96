#include "noyau/dates/TypeJourSemaine.h"

#include <gtest/gtest.h>

namespace {

// Sets of days travel as their stored byte.
TEST(TypeJourSemaine, EnsembleSurUnOctet) {
  using enum TypeJourSemaine;
  const TypeJoursSemaine Jours{Jour0, Jour6};
  EXPECT_EQ(Jours.Octets(), TBytes(1, '\x41'));
  EXPECT_EQ(TypeJoursSemaine::DepuisOctets(TBytes(1, '\xFF')).Nombre(), 7);
}

}  // namespace
