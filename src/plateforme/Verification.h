#pragma once
// Checks of states that only a bug can reach: a failed check writes the file, the line and the condition to
// stderr, then aborts, since nothing can be trusted after it. Bad input is not a bug: it raises the French
// exceptions of plateforme/Exceptions.h.
//
// NORVIK_VERIFIER is always on, for cheap checks. NORVIK_VERIFIER_DEBOGAGE, for costly ones, is on when NDEBUG
// is not defined (Debug builds) or when NORVIK_VERIFICATIONS_DEBOGAGE is (the CMake option of that name, and
// sanitizer builds, define it for every target); off, its condition is compiled but not evaluated.

[[noreturn]] void EchecVerification(const char* AFichier, int ALigne, const char* ACondition) noexcept;

#if !defined(NDEBUG) || defined(NORVIK_VERIFICATIONS_DEBOGAGE)
constexpr bool VerificationsDebogage = true;
#else
constexpr bool VerificationsDebogage = false;
#endif

#define NORVIK_VERIFIER(ACondition) \
  (static_cast<bool>(ACondition) ? void(0) : EchecVerification(__FILE__, __LINE__, #ACondition))

#define NORVIK_VERIFIER_DEBOGAGE(ACondition)                         \
  (!VerificationsDebogage || static_cast<bool>(ACondition) ? void(0) \
                                                           : EchecVerification(__FILE__, __LINE__, #ACondition))
