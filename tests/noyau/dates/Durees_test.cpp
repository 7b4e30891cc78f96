/*
 * Checks durations held as a double counted in days, so that an hour is 1/24 and conversions take
 * the number of units in a day. The tests cover rounding, saturation, the trip between minutes and
 * hundredths of an hour, and the NaN and infinities used as special durations.
 */
#include "noyau/dates/Durees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr double Heure = 1.0 / 24;
constexpr double Infini = std::numeric_limits<double>::infinity();

TEST(Durees, DureeInvalideEstLeNaNAttendu) {
  EXPECT_TRUE(std::isnan(DureeInvalide));
  // NaN compares unequal even to itself, so the exact value can be checked only through its bits.
  EXPECT_EQ(std::bit_cast<UInt64>(DureeInvalide), 0xFFF8000000000000ULL);
}

TEST(Durees, DureeEnUnitesEntieresArrondiAuPlusProcheDemisVersLeHaut) {
  EXPECT_EQ(DureeEnUnitesEntieres(1.5 * Heure, 24), 2);
  // Halves go towards plus infinity, not away from zero: 1.5 gives 2, but -1.5 gives -1.
  EXPECT_EQ(DureeEnUnitesEntieres(-1.5 * Heure, 24), -1);
  EXPECT_EQ(DureeEnUnitesEntieres(90 * Minute, 1440), 90);
  EXPECT_EQ(DureeEnUnitesEntieres(std::nan(""), 1440), 0);
  EXPECT_EQ(DureeEnUnitesEntieres(Infini, 1440), std::numeric_limits<Int64>::max());
  EXPECT_EQ(DureeEnUnitesEntieres(1E9, 86400000), 86400000000000000);  // beyond 32 bits, not clamped
}

TEST(Durees, NombreDeFois) {
  // A zero divisor saturates at the 32-bit maximum instead of dividing, just as an infinite
  // duration does below.
  EXPECT_EQ(NombreDeFois(Heure, 0), 2147483647);
  // These fractions of a day are inexact in binary: if the quotient fell just under 3, plain
  // truncation would answer 2.
  EXPECT_EQ(NombreDeFois(Heure, 20 * Minute), 3);
  EXPECT_EQ(NombreDeFois(50 * Minute, 55 * Minute), 0);
  EXPECT_EQ(NombreDeFois(DureeInvalide, Minute), 0);
  EXPECT_EQ(NombreDeFois(Infini, Minute), 2147483647);
}

TEST(Durees, MinutesEnCentiemesEtRetour) {
  struct Cas {
    int Minutes;
    int Centiemes;
  };
  // The expected count is minutes × 5 / 3, rounded: 4 gives 6.67, so 7, and 59 gives 98.33, so 98.
  for (const Cas& C : {Cas{1, 2}, Cas{2, 3}, Cas{3, 5}, Cas{4, 7}, Cas{30, 50}, Cas{59, 98}, Cas{61, 102}, Cas{-1, -2},
                       Cas{-30, -50}, Cas{600, 1000}}) {
    const TypeDuree Centiemes = MinutesEnCentiemes(C.Minutes * Minute);
    // A day has 2400 hundredths of an hour.
    EXPECT_EQ(DureeEnUnitesEntieres(Centiemes, 2400), C.Centiemes) << C.Minutes;
    EXPECT_NEAR(Centiemes, C.Centiemes / 2400.0, 1E-12) << C.Minutes;
    // The rounding loses nothing, since successive minutes lie more than one hundredth apart: 7
    // hundredths are 4.2 minutes, which go back to 4.
    EXPECT_NEAR(CentiemesEnMinutes(Centiemes), C.Minutes * Minute, 1E-13) << C.Minutes;
    EXPECT_EQ(DureeEnNombreCentiemes(C.Minutes * Minute), C.Centiemes) << C.Minutes;
  }
  // 1 minute is exactly 72 seconds of hundredths, and comes back exactly.
  EXPECT_EQ(MinutesEnCentiemes(Minute) * 86400, 72);
  EXPECT_EQ(CentiemesEnMinutes(MinutesEnCentiemes(Minute)), Minute);
}

TEST(Durees, MinutesEnCentiemesLaisseLesValeursHorsDomaine) {
  // A million days already lies outside the converted range; such values come back unchanged in
  // both directions.
  for (const double D : {1E6, -1E6, Infini, -Infini}) {
    EXPECT_EQ(MinutesEnCentiemes(D), D);
    EXPECT_EQ(CentiemesEnMinutes(D), D);
  }
  EXPECT_EQ(std::bit_cast<UInt64>(MinutesEnCentiemes(DureeInvalide)), BitsDureeInvalide);
  EXPECT_EQ(std::bit_cast<UInt64>(CentiemesEnMinutes(DureeInvalide)), BitsDureeInvalide);
}

TEST(Durees, ValeursSpeciales) {
  // Negative means strictly below -1E-12 day, so tiny rounding errors around zero do not count.
  EXPECT_TRUE(EstNegative(-1.2E-12));
  EXPECT_FALSE(EstNegative(-1E-12));
  EXPECT_FALSE(EstNegative(0));
  EXPECT_TRUE(EstIndefinie(DureeInvalide));
  EXPECT_FALSE(EstIndefinie(Infini));
  EXPECT_TRUE(EstInfinie(-Infini));
  EXPECT_TRUE(EstMoinsInfinie(-Infini));
  EXPECT_FALSE(EstMoinsInfinie(Infini));
  EXPECT_TRUE(EstPlusInfinie(Infini));
  EXPECT_FALSE(EstInfinie(DureeInvalide));
}

TEST(Durees, ConversionsDUnites) {
  EXPECT_DOUBLE_EQ(UnitesEnDuree(90, 1440), 90 * Minute);
  EXPECT_DOUBLE_EQ(DureeFoisUnites(90 * Minute, 1440), 90);
}

}  // namespace
