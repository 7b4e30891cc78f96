#pragma once
// The RTL's pseudo-random generator, bit for bit: a linear congruential generator over one process-wide
// 32-bit seed, so that a sequence drawn from a given RandSeed is the one the original program drew.
// Not thread-safe, as in the RTL. Not for secrets: passwords, keys, salts and nonces come from OpenSSL.

#include "plateforme/Types.h"

// Each draw first steps RandSeed := RandSeed * 0x08088405 + 1 (mod 2^32).
extern Integer RandSeed;

// Seeds RandSeed from the clock.
void Randomize();
// 0 <= result < ARange, as (seed * ARange) >> 32 on unsigned 32-bit values; Random(0) is 0. A negative
// ARange is taken as its unsigned 32-bit value, as the RTL does.
Integer Random(Integer ARange);
// 0 <= result < 1, the unsigned seed times 2^-32.
double Random();
// Between the two bounds, the higher one excluded, whatever their order; Random(high - low) + low with
// 32-bit wrap-around.
Integer RandomRange(Integer AFrom, Integer ATo);
