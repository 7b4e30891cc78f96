#include "noyau/TypeCoefficient.h"

#include <cmath>

bool EstCoefficientNumerique(TypeCoefficient ACoefficient) { return std::isfinite(ACoefficient); }
