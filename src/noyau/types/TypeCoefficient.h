#pragma once
// Coefficient of a grade: a double whose only marker, the mask, is the grades' mask NaN payload.

#include <bit>
#include <cstdint>

using TypeCoefficient = double;

inline constexpr TypeCoefficient CoefficientMasque = std::bit_cast<double>(std::uint64_t{0xFFF8000000000001});

// True for a finite value: the mask and the infinities are not numbers.
bool EstCoefficientNumerique(TypeCoefficient ACoefficient);
