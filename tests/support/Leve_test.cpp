/*
 * Checks the EXPECT_LEVE macros from both sides. The first test runs statements whose exception
 * matches what was asked, so a wrong judgement fails it directly. The second runs checks that must
 * fail, captures each failure and looks in its text for the expected fragment.
 */
#include "support/Leve.h"

#include <gtest/gtest-spi.h>

#include <stdexcept>

namespace {

void Rien() {}
void LeverConversion() { throw EConvertError(u"'x' n'est pas un nombre"_s); }

TEST(Leve, LaClasseOuUneDeriveeAvecLeMessageAttenduPasse) {
  EXPECT_LEVE(LeverConversion(), EConvertError, u"'x' n'est pas un nombre"_s);
  EXPECT_LEVE(LeverConversion(), Exception, CommencePar(u"'x'"_s) && Contient(u" pas "_s) && FinitPar(u"nombre"_s));
  EXPECT_LEVE_EXACTE(LeverConversion(), EConvertError, u"'x' n'est pas un nombre"_s);
  QString LClasse;
  // LClasse starts empty, so the comparison after this also proves that the lambda ran. The
  // exception is caught as its base EStreamError, yet NomClasse still gives the class thrown.
  EXPECT_LEVE_ET(throw EFOpenError(u"absent"_s), EStreamError, [&](const EStreamError& E) { LClasse = E.NomClasse(); });
  EXPECT_EQ(LClasse, u"EFOpenError"_s);
}

// Each failure names the statement, what it raised and what was expected.
TEST(Leve, UnEchecMontreCeQuiEstLeveEtCeQuiEtaitAttendu) {
  // Each check sits in a lambda so that it fails only when the loop below calls it, under capture.
  // Texte need only be a part of the failure message.
  const struct {
    std::function<void()> Verifier;
    const char* Texte;
  } LCas[] = {
      {[] { EXPECT_LEVE(Rien(), EConvertError, u"m"_s); },
       "Rien()\n  levée    : rien\n  attendue : EConvertError « m »"},
      {[] { EXPECT_LEVE(throw EListError(u"doublon"_s), EConvertError, u"m"_s); }, "levée    : EListError « doublon »"},
      {[] { EXPECT_LEVE(LeverConversion(), EConvertError, u"'x'"_s); },
       "levée    : EConvertError « 'x' n'est pas un nombre »\n  attendue : EConvertError « 'x' »"},
      {[] { EXPECT_LEVE(LeverConversion(), Exception, CommencePar(u"'y'"_s) && Contient(u"pas"_s)); },
       "attendue : Exception commençant par « 'y' » et contenant « pas »"},
      {[] { EXPECT_LEVE(LeverConversion(), Exception, FinitPar(u"'x'"_s)); }, "finissant par « 'x' »"},
      {[] { EXPECT_LEVE_EXACTE(LeverConversion(), Exception, u"'x' n'est pas un nombre"_s); },
       "levée    : EConvertError « 'x' n'est pas un nombre »\n  attendue : exactement Exception"},
      {[] { EXPECT_LEVE_ET(Rien(), Exception, [](const Exception&) {}); }, "levée    : rien\n  attendue : Exception"},
      {[] { EXPECT_LEVE(throw std::runtime_error("brut"), Exception, u"m"_s); }, "levée    : std::exception « brut »"},
      {[] { EXPECT_LEVE(throw 3, Exception, u"m"_s); }, "levée    : une exception d'un type inconnu"},
      {[] { EXPECT_LEVE(Rien(), Exception, u"m"_s) << "contexte"; }, "contexte"},
  };
  // EXPECT_NONFATAL_FAILURE wants exactly one failure from each call, so a check that passes, or
  // reports twice, fails here.
  for (const auto& C : LCas)
    EXPECT_NONFATAL_FAILURE(C.Verifier(), C.Texte);
  // The checks of the lambda report on their own.
  EXPECT_NONFATAL_FAILURE(
      EXPECT_LEVE_ET(LeverConversion(), EConvertError, [](const EConvertError& E) { EXPECT_EQ(E.Message(), u"y"_s); }),
      "\"y\"");
}

}  // namespace
