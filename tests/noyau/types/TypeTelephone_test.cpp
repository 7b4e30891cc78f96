/*
 * Checks how phone numbers are entered, shown and judged. Input is reduced to its digits, the
 * number is shown in pairs and the dialling code in a "(+ 33)" shell, and a number is valid once
 * it holds a digit other than zero.
 */
#include "noyau/types/TypeTelephone.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeTelephone, SaisieGardeLesChiffres) {
  const struct {
    const char16_t* Saisie;
    const char16_t* Numero;
    const char16_t* Formate;
  } Cas[] = {
      {u"06.12.34.56.78", u"0612345678", u"06 12 34 56 78"},
      {u"+33 (0)6 12-34-56-78", u"330612345678", u"33 06 12 34 56 78"},
      // More than 12 digits: the last 12 are kept.
      {u"0033 6 12 34 56 78 9", u"336123456789", u"33 61 23 45 67 89"},
      {u"612345678", u"612345678", u"6 12 34 56 78"},
      {u"18", u"18", u"18"},
      {u"abc", u"", u""},
      {u"", u"", u""},
  };
  // Pairs are formed from the right, so an odd count leaves the first digit alone: 612345678 gives
  // "6 12 34 56 78". In the overlong row 14 digits were typed, and keeping the last 12 drops the
  // leading "00".
  for (const auto& C : Cas) {
    const QString Saisie = QString::fromUtf16(C.Saisie);
    SCOPED_TRACE(Saisie.toStdString());
    TypeTelephone T;
    T.SetNumero(Saisie);
    EXPECT_EQ(T.GetNumero(), QString::fromUtf16(C.Numero));
    EXPECT_EQ(T.NumeroFormate(), QString::fromUtf16(C.Formate));
  }
  // U+0663 is a digit in Unicode, but only 0 to 9 are kept.
  EXPECT_EQ(GarderChiffres(u"a1b2\u0663"_s), u"12"_s);
}

TEST(TypeTelephone, Indicatif) {
  const TypeTelephone T(u"+33"_s, u"06 12 34 56 78"_s);
  EXPECT_EQ(T.GetIndicatif(), u"33"_s);
  EXPECT_EQ(T.IndicatifFormate(), u"(+ 33)"_s);
  EXPECT_EQ(TypeTelephone(u"1"_s, {}).IndicatifFormate(), u"(+ 1)"_s);
  EXPECT_EQ(TypeTelephone(u"+352"_s, {}).IndicatifFormate(), u"(+ 352)"_s);
  // The shell remains even when there is no code to put in it.
  EXPECT_EQ(TypeTelephone().IndicatifFormate(), u"(+ )"_s);
}

TEST(TypeTelephone, NumeroValide) {
  const struct {
    const char16_t* Indicatif;
    const char16_t* Numero;
    bool Valide;
  } Cas[] = {{u"33", u"", false},        {u"33", u"000", false},       {u"33", u"0 0-0", false},
             {u"", u"0612345678", true}, {u"33", u"0612345678", true}, {u"999", u"0000000001", true}};
  // The code plays no part here: an empty one or 999 is accepted, while a number of zeros alone
  // fails whatever its length.
  for (const auto& C : Cas) {
    EXPECT_EQ(TypeTelephone(QString::fromUtf16(C.Indicatif), QString::fromUtf16(C.Numero)).EstNumeroValide(), C.Valide)
        << QString::fromUtf16(C.Numero).toStdString();
  }
}

// A set of kinds is stored in one byte.
static_assert(TypeGenresTelephones::TailleStockee == 1);

}  // namespace
