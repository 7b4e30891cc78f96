/*
 * Checks that a failed NORVIK_ASSERTION passes its message, source file and line to the current
 * handler, and that this handler can be swapped. The standard handler raises EAssertionFailed,
 * while Noter stores what it receives in Recues and returns.
 */
#include "plateforme/Assertion.h"

#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList Recues;

void Noter(const QString& AMessage, const char* AFichier, Integer ALigne) {
  // Keeps the file name after the last slash, so the expected text does not depend on where the
  // sources are built.
  Recues << AMessage + u'|' + QString::fromUtf8(AFichier).section(u'/', -1) + u'|' + QString::number(ALigne);
}

TEST(Assertion, LaVersionStandardLeveEnNommantSaSource) {
  const int Nombre = 2;
  NORVIK_ASSERTION(Nombre == 2, u"jamais évalué"_s);
  // The assertion must stay on the very next line, or the expected number is wrong.
  const Integer Ligne = __LINE__ + 1;
  EXPECT_LEVE_EXACTE(NORVIK_ASSERTION(Nombre == 3, u"Nombre faux"_s), EAssertionFailed,
                     CommencePar(u"Nombre faux ("_s) && FinitPar(u"Assertion_test.cpp, ligne %1)"_s.arg(Ligne)));
}

// The handler is replaced and put back; nil stands for the standard one.
TEST(Assertion, GestionnaireRemplacable) {
  Recues.clear();
  const TGestionnaireAssertion Standard = SetGestionnaireAssertion(&Noter);
  EXPECT_EQ(Standard, &GestionnaireAssertionStandard);
  const Integer Ligne = __LINE__ + 1;
  NORVIK_ASSERTION(false, u"m"_s);
  EXPECT_EQ(Recues, QStringList({u"m|Assertion_test.cpp|%1"_s.arg(Ligne)}));
  EXPECT_EQ(SetGestionnaireAssertion(nullptr), &Noter);
  EXPECT_EQ(GetGestionnaireAssertion(), &GestionnaireAssertionStandard);
  EXPECT_LEVE(NORVIK_ASSERTION(false, u"m"_s), EAssertionFailed, CommencePar(u"m ("_s));
}

}  // namespace
