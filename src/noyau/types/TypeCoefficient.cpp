/*
 * Tests finiteness, because a NaN mask never compares equal, even to itself.
 */
#include "noyau/types/TypeCoefficient.h"

#include <cmath>

bool EstCoefficientNumerique(TypeCoefficient ACoefficient) { return std::isfinite(ACoefficient); }
