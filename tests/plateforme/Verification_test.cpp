// The debug variant is checked here whatever the build type; nothing else in this file depends on it.
#ifndef NORVIK_VERIFICATIONS_DEBOGAGE
#define NORVIK_VERIFICATIONS_DEBOGAGE
#endif
#include "plateforme/Verification.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

// What a failed check writes: its file, its line and the condition as written.
std::string Message(int ALigne, const char* ACondition) {
  return "Verification_test\\.cpp:" + std::to_string(ALigne) + " : vérification échouée : " + ACondition;
}

TEST(VerificationDeathTest, UneConditionFausseAvorteEnNommantSaSource) {
  const int Nombre = 2;
  EXPECT_EXIT(NORVIK_VERIFIER(Nombre == 3), testing::KilledBySignal(SIGABRT), Message(__LINE__, "Nombre == 3"));
  EXPECT_EXIT(NORVIK_VERIFIER_DEBOGAGE(Nombre > 2), testing::KilledBySignal(SIGABRT), Message(__LINE__, "Nombre > 2"));
}

TEST(Verification, UneConditionVraieEstEvalueeUneFoisSansEffet) {
  int Evaluations = 0;
  NORVIK_VERIFIER(++Evaluations == 1);
  NORVIK_VERIFIER_DEBOGAGE(++Evaluations == 2);
  EXPECT_EQ(Evaluations, 2);
}

}  // namespace
