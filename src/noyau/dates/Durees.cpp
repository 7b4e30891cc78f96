/*
 * Converts durations between fractions of a day and counts of units, and maps minutes to
 * hundredths of an hour and back. Both mappings work on blocks of 3 minutes, which are exactly 5
 * hundredths, and stretch or shift the remainder piece by piece. DureeEnNombreCentiemes chains the
 * first mapping with the general rounding.
 */
#include "noyau/dates/Durees.h"

#include "noyau/calcul/MethodesMathematique.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Tolerance = 1E-12;
constexpr double SeuilNegatif = -1.1574074074074076E-12;
// Beyond these, the count of 15-second (or 9-second) units no longer fits 32 bits.
constexpr double LimiteMinutesEnCentiemes = 2147483647.0 / 5760.0;
constexpr double LimiteCentiemesEnMinutes = 2147483647.0 / 9600.0;

// A value equal to the bound within the relative tolerance counts as reaching it.
bool Atteint(double AValeur, double ABorne) { return AValeur >= ABorne - ABorne * Tolerance; }

}  // namespace

Int64 DureeEnUnitesEntieres(TypeDuree ADuree, Integer AUnitesParJour) {
  // With 24 units, 0.0625 day is 1.5 and gives 2, while -0.0625 day gives -1, because halves go up
  // and not away from zero.
  const double V = std::floor(ADuree * AUnitesParJour + 0.5 + Tolerance);
  if (std::isnan(V)) return 0;
  // As a double this literal is 2 to the power 63, one more than the largest Int64, so the test
  // must be >= to keep the cast in range.
  constexpr double Limite = 9223372036854775807.0;
  if (V >= Limite) return std::numeric_limits<Int64>::max();
  if (V <= -Limite) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(V);
}

TypeDuree UnitesEnDuree(double AUnites, Integer AUnitesParJour) { return AUnites / AUnitesParJour; }

double DureeFoisUnites(TypeDuree ADuree, Integer AUnitesParJour) { return ADuree * AUnitesParJour; }

Integer NombreDeFois(TypeDuree ADuree, TypeDuree AUnite) {
  if (AUnite == 0) return std::numeric_limits<Integer>::max();
  const double Quotient = ADuree / AUnite;
  // Happens for instance when both durations are infinite.
  if (std::isnan(Quotient)) return 0;
  return TMethodesMathematique::DoubleEnEntier(Quotient, TRoundingMode::rmDown);
}

TypeDuree MinutesEnCentiemes(TypeDuree ADuree) {
  // Infinities leave here too, being above the limit.
  if (std::isnan(ADuree) || std::fabs(ADuree) > LimiteMinutesEnCentiemes) return ADuree;
  const double A = ADuree * 5760;       // quarters of a minute
  const double C = std::floor(A / 12);  // blocks of 3 minutes
  const double R = A - 12 * C;
  // The pieces meet at their bounds, so the result has no jumps. For 4 minutes A is 16, C is 1 and
  // R is 4, which becomes 8; (8 + 20) / 9600 day is 7 hundredths. For -1 minute the floor gives C
  // = -1 and R = 8, hence 12 - 20 = -8, or -2 hundredths.
  double RPrime;
  if (!Atteint(R, 3))
    RPrime = R;
  else if (!Atteint(R, 4))
    RPrime = 5 * R - 12;
  else if (!Atteint(R, 8))
    RPrime = R + 4;
  else if (!Atteint(R, 9))
    RPrime = 5 * R - 28;
  else
    RPrime = R + 8;
  return (RPrime + 20 * C) / 9600;
}

TypeDuree CentiemesEnMinutes(TypeDuree ADuree) {
  if (std::isnan(ADuree) || std::fabs(ADuree) > LimiteCentiemesEnMinutes) return ADuree;
  const double A = ADuree * 9600;  // units of 9 seconds
  const double C = std::floor(A / 20);
  const double R = A - 20 * C;
  // Inverse of the pieces above: 7 hundredths are 28 units, so C is 1 and R is 8, which becomes 4;
  // 4 + 12 = 16 quarters, or 4 minutes.
  double RPrime;
  if (!Atteint(R, 3))
    RPrime = R;
  else if (!Atteint(R, 8))
    RPrime = (R + 12) / 5;
  else if (!Atteint(R, 12))
    RPrime = R - 4;
  else if (!Atteint(R, 17))
    RPrime = (R + 28) / 5;
  else
    RPrime = R - 8;
  return (RPrime + 12 * C) / 5760;
}

Int64 DureeEnNombreCentiemes(TypeDuree ADuree) { return DureeEnUnitesEntieres(MinutesEnCentiemes(ADuree), 2400); }

// False for NaN, true for minus infinity.
bool EstNegative(TypeDuree ADuree) { return ADuree < SeuilNegatif; }
bool EstIndefinie(TypeDuree ADuree) { return std::isnan(ADuree); }
bool EstInfinie(TypeDuree ADuree) { return std::isinf(ADuree); }
bool EstMoinsInfinie(TypeDuree ADuree) { return std::isinf(ADuree) && ADuree < 0; }
bool EstPlusInfinie(TypeDuree ADuree) { return std::isinf(ADuree) && ADuree > 0; }
