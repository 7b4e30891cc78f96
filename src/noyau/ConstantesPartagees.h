#pragma once
// Constants that the console and its peers must agree on. A change here breaks the exchanges with every
// peer built with the old values: change them only together with the peers.

#include "plateforme/Types.h"

// Starting state and pool size of GenererOctetsPseudoAleatoires. The obfuscation of logins and passwords
// that travel in remote calls XORs them with the generator's output, so the console, the relay servers and
// any other peer that reads them must use the same values.
inline constexpr Word GenerateurEtatInitialA = 0x6A3C;
inline constexpr Word GenerateurEtatInitialB = 0x91E5;
inline constexpr Word GenerateurEtatInitialC = 0x2D47;
inline constexpr Word GenerateurEtatInitialD = 0xC8B1;
inline constexpr Word GenerateurCompteurInitialK1 = 0x1357;
inline constexpr Word GenerateurCompteurInitialK2 = 0x8ACE;
inline constexpr Integer GenerateurTaillePool = 61;
