/*
 * Reports a failed check on stderr, then ends the process.
 */
#include "plateforme/Verification.h"

#include <cstdio>
#include <cstdlib>

void EchecVerification(const char* AFichier, int ALigne, const char* ACondition) noexcept {
  std::fprintf(stderr, "%s:%d : vérification échouée : %s\n", AFichier, ALigne, ACondition);
  // Flushed explicitly, as abort need not flush the streams.
  std::fflush(stderr);
  std::abort();
}
