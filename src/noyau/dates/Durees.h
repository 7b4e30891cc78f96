#pragma once
// Durations as a Double fraction of a day, and the helpers shared by their formatters, the duration tool
// and the duration entries. NaN and the infinities are special values; the invalid duration is one fixed
// NaN so that it survives storage bit for bit and sorts first in the total order of reals.

#include "plateforme/Types.h"

#include <bit>

using TypeDuree = double;

inline constexpr UInt64 BitsDureeInvalide = 0xFFF8000000000000ULL;
inline constexpr TypeDuree DureeInvalide = std::bit_cast<double>(BitsDureeInvalide);

// ADuree x AUnitesParJour rounded to nearest, halves up, with the 1E-12 tolerance (24 gives hours,
// 1440 minutes, 2400 hundredths of an hour). NaN gives 0; values beyond 64 bits saturate.
Int64 DureeEnUnitesEntieres(TypeDuree ADuree, Integer AUnitesParJour);
TypeDuree UnitesEnDuree(double AUnites, Integer AUnitesParJour);
double DureeFoisUnites(TypeDuree ADuree, Integer AUnitesParJour);
// How many whole AUnite fit in ADuree (tolerance 1E-12, clamped to 32 bits); 2147483647 when AUnite is 0,
// 0 for an undefined quotient.
Integer NombreDeFois(TypeDuree ADuree, TypeDuree AUnite);

// Each whole minute becomes the nearest hundredth of an hour (1 min 0,02 h, 2 min 0,03 h, 3 min 0,05 h),
// and back. Durations too large for the 32-bit unit count, and NaN, are returned unchanged.
TypeDuree MinutesEnCentiemes(TypeDuree ADuree);
TypeDuree CentiemesEnMinutes(TypeDuree ADuree);
Int64 DureeEnNombreCentiemes(TypeDuree ADuree);

// Below minus a tenth of a microsecond, so that rounding noise around 0 is not negative.
bool EstNegative(TypeDuree ADuree);
bool EstIndefinie(TypeDuree ADuree);
bool EstInfinie(TypeDuree ADuree);
bool EstMoinsInfinie(TypeDuree ADuree);
bool EstPlusInfinie(TypeDuree ADuree);
