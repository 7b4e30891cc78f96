#pragma once
// Unpredictable values from the system's cryptographic generator (RAND_bytes): keys, salts, nonces,
// generated passwords. Safe from any thread.

#include "plateforme/Types.h"

// Fills ANombre bytes at ABuffer; a failure raises "Erreur interne (RAND_bytes, ...)".
void GenererOctetsAleatoires(void* ABuffer, Integer ANombre);
TBytes OctetsAleatoires(Integer ANombre);
// Uniform in 0 .. ABorne - 1, without the bias of a modulo; ABorne must be positive.
Integer TirerEntierAleatoire(Integer ABorne);
