/*
 * Checks a process-wide store of texts: adding one returns a number, which later gives back the
 * text or its size. The second test destroys the store in a child process whose exit code is the
 * verdict: 0 for the expected message, 2 for another, 1 if nothing was thrown.
 */
#include "noyau/conteneurs/TamponEvaluationsDebogueur.h"

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TamponEvaluationsDebogueur, NumerosEtTailles) {
  EXPECT_EQ(TTamponEvaluationsDebogueur::AjouterEvaluation({}), 0);
  const Integer Premier = TTamponEvaluationsDebogueur::AjouterEvaluation(u"l'arbre"_s);
  // The first number depends on what the process stored earlier, so the test fixes only a lower
  // bound and the step to the next number.
  EXPECT_GE(Premier, 1);
  EXPECT_EQ(TTamponEvaluationsDebogueur::AjouterEvaluation(u"b"_s), Premier + 1);
  EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(Premier), u"l'arbre"_s);
  // One more than the 7 characters of the text, whereas number 0 has size 0.
  EXPECT_EQ(TTamponEvaluationsDebogueur::TailleEvaluation(Premier), 8);
  EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(0), QString());
  EXPECT_EQ(TTamponEvaluationsDebogueur::TailleEvaluation(0), 0);
  EXPECT_THROW(TTamponEvaluationsDebogueur::GetEvaluation(Premier + 1000), EListError);
}

// In a child process, so that the rest of the run keeps its store.
TEST(TamponEvaluationsDebogueurDeathTest, UsageApresFinalisation) {
  EXPECT_EXIT(
      {
        TTamponEvaluationsDebogueur::Finaliser();
        try {
          TTamponEvaluationsDebogueur::AjouterEvaluation(u"x"_s);
        } catch (const Exception& E) {
          std::_Exit(E.Message() == u"Le tampon d'évaluations a déjà été détruit."_s ? 0 : 2);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
