#pragma once
// Pseudo-random byte generator giving the keystream of the in-memory obfuscation of logins and passwords.
// Its starting state is in ConstantesPartagees.h: peers must share it.

#include "plateforme/Types.h"

// ANombre bytes derived from the ATailleGraine bytes at AGraine; the same seed and count always give the
// same bytes. Keeps no state between calls and may be called from any thread. A count <= 0 gives an empty
// array; AGraine may be null when ATailleGraine is 0.
TBytes GenererOctetsPseudoAleatoires(const void* AGraine, Integer ATailleGraine, Integer ANombre);
