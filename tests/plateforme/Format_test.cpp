/*
 * Checks Format through tables of pattern, arguments and expected text, under French, invariant
 * and specially built settings. Verifier compares the whole result of each row, so padding, sign,
 * separators and rounding are checked together. The error tests expect EConvertError and tell a
 * missing argument from an unsuitable specifier by the message. Calls that pass no settings follow
 * the global FormatSettings, which one test replaces and then puts back.
 */
#include "plateforme/Format.h"

#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// French, with a plain blank between thousands so that expected texts are readable.
TFormatSettings Francais() {
  TFormatSettings R = TFormatSettings::Francais();
  R.ThousandSeparator = u' ';
  return R;
}

struct TCas {
  const char16_t* Format;
  // An initializer_list only refers to its elements and does not own them. A row must not be kept
  // after the Verifier call that builds it.
  std::initializer_list<TVarRec> Args;
  const char16_t* Attendu;
};

void Verifier(std::initializer_list<TCas> ACas, const TFormatSettings& AReglages) {
  for (const TCas& C : ACas) {
    const QString Motif = QString::fromUtf16(C.Format);
    // All rows share one assertion, so the trace is what tells which pattern failed.
    SCOPED_TRACE(Motif.toStdString());
    EXPECT_EQ(Format(Motif, C.Args, AReglages), QString::fromUtf16(C.Attendu));
  }
}

TEST(Format, Entiers) {
  // Precision pads the digits and width pads the whole text: -5 with "%7.4d" becomes "-0005", then
  // gets two blanks. For %u and %x the size of the argument counts, so -1 gives eight F digits as
  // an int and sixteen as a long long.
  Verifier({{u"%d", {42}, u"42"},
            {u"%d", {-42}, u"-42"},
            {u"%5d|%-5d|", {42, 42}, u"   42|42   |"},
            {u"%.4d", {-5}, u"-0005"},
            {u"%7.4d|", {-5}, u"  -0005|"},
            {u"%.0d", {0}, u"0"},
            {u"%D", {7}, u"7"},
            {u"%d", {std::numeric_limits<long long>::min()}, u"-9223372036854775808"},
            {u"%u", {-1}, u"4294967295"},
            {u"%u", {-1LL}, u"18446744073709551615"},
            {u"%u", {4000000000u}, u"4000000000"},
            {u"%x", {-1}, u"FFFFFFFF"},
            {u"%x", {-1LL}, u"FFFFFFFFFFFFFFFF"},
            {u"%x", {0xABCDEF}, u"ABCDEF"},
            {u"%.8x", {255}, u"000000FF"},
            {u"%-6.3x|", {10}, u"00A   |"}},
           Francais());
}

TEST(Format, PositionsEtEtoiles) {
  // A star takes its number from the argument list before the value itself: {6, 3, 7} means width
  // 6, precision 3, value 7, hence "007" and three blanks. Before a colon the star gives the
  // argument index instead, and a colon without a number means index 0.
  Verifier({{u"%0:.8x %0:d %0:.8x", {255}, u"000000FF 255 000000FF"},
            {u"%s: %d (%1:.8x)", {u"relais", 42}, u"relais: 42 (0000002A)"},
            // After "%1:" the next plain specifier takes argument 2.
            {u"%1:s %s %0:s", {u"a", u"b", u"c"}, u"b c a"},
            {u"%:s", {u"premier"}, u"premier"},
            {u"%*d|", {5, 42}, u"   42|"},
            {u"%-*.*d|", {6, 3, 7}, u"007   |"},
            {u"%.*s", {2, u"abcdef"}, u"ab"},
            {u"%*:s", {1, u"x"}, u"x"}},
           Francais());
}

TEST(Format, ChainesEtPointeurs) {
  const QString Texte = u"élément"_s;
  const int Variable = 0;
  Verifier({{u"%s", {Texte}, u"élément"},
            {u"%.3s|%.20s", {Texte, Texte}, u"élé|élément"},
            {u"%5s|%-5s|", {u"abc", u"abc"}, u"  abc|abc  |"},
            {u"%s%s", {QChar(u'é'), u'x'}, u"éx"},
            {u"100%% %s%%", {u"sûr"}, u"100% sûr%"},
            {u"sans argument", {}, u"sans argument"},
            {u"%p", {static_cast<const void*>(nullptr)}, u"0000000000000000"}},
           Francais());
  // The address changes from run to run, so the expected text is derived from it: base 16, padded
  // with zeros to 16 digits, in upper case.
  const auto Adresse = reinterpret_cast<quintptr>(&Variable);
  EXPECT_EQ(Format(u"%p"_s, {&Variable}), u"%1"_s.arg(Adresse, 16, 16, QLatin1Char('0')).toUpper());
}

TEST(Format, ReelsEnFrancais) {
  // With %e and %g the precision counts significant digits, so "%.3e" writes 1,23; with %f, %n and
  // %m it counts decimals. The exponent has at least three digits. A negative value that rounds to
  // zero, such as -0.001 with two decimals, loses its sign.
  Verifier({{u"%e", {1234.5}, u"1,23450000000000E+003"},
            {u"%.3e", {-0.0001234}, u"-1,23E-004"},
            {u"%e", {0.0}, u"0,00000000000000E+000"},
            {u"%f", {3.14159}, u"3,14"},
            {u"%8.1f|%-8.1f|", {3.14159, 3.14159}, u"     3,1|3,1     |"},
            // Ties round away from zero on the decimal digits, unlike printf.
            {u"%.0f %.0f %.2f", {2.5, -2.5, 0.125}, u"3 -3 0,13"},
            {u"%.2f", {-0.001}, u"0,00"},
            {u"%.2f", {0.1 + 0.2}, u"0,30"},
            {u"%g", {0.1}, u"0,1"},
            {u"%g", {1.5e-7}, u"1,5E-007"},
            {u"%g", {1e20}, u"1E020"},
            {u"%g", {123456.0}, u"123456"},
            {u"%.3g", {123456.0}, u"1,23E005"},
            {u"%n", {1234567.891}, u"1 234 567,89"},
            {u"%.0n", {-1234.0}, u"-1 234"},
            {u"%m", {1234.5}, u"1 234,50 €"},
            {u"%m", {-1234.5}, u"-1 234,50 €"},
            {u"%.0m", {7.0}, u"7 €"},
            {u"%f %e", {std::nan(""), -HUGE_VAL}, u"NAN -INF"}},
           Francais());
}

TEST(Format, ReelsInvariants) {
  // The same specifiers now take the point and the comma from the settings passed in, not from the
  // process.
  Verifier({{u"%.2f", {1.5}, u"1.50"}, {u"%n", {-1234.5}, u"-1,234.50"}, {u"%g", {0.25}, u"0.25"}},
           TFormatSettings::Invariant());
}

TEST(Format, DispositionsMonetaires) {
  TFormatSettings R = TFormatSettings::Invariant();
  R.CurrencyString = u"$"_s;
  // Without decimals the amount is a single digit, so only the place of the sign, the symbol and
  // the blank varies.
  R.CurrencyDecimals = 0;
  const char16_t* Positifs[] = {u"$1", u"1$", u"$ 1", u"1 $"};
  for (int I = 0; I < 4; ++I) {
    // The loop index is the layout number: 0 and 1 put the symbol against the digit, 2 and 3 add a
    // blank.
    R.CurrencyFormat = static_cast<Byte>(I);
    EXPECT_EQ(Format(u"%m"_s, {1.0}, R), QString::fromUtf16(Positifs[I])) << I;
  }
  const char16_t* Negatifs[] = {u"($1)", u"-$1",  u"$-1",  u"$1-",  u"(1$)", u"-1$",  u"1-$",   u"1$-",
                                u"-1 $", u"-$ 1", u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};
  for (int I = 0; I < 16; ++I) {
    // Layouts 0, 4, 14 and 15 use parentheses in place of the minus sign. CurrencyFormat still
    // holds 3 from the loop above, and the negative texts must not depend on it.
    R.NegCurrFormat = static_cast<Byte>(I);
    EXPECT_EQ(Format(u"%m"_s, {-1.0}, R), QString::fromUtf16(Negatifs[I])) << I;
  }
}

TEST(Format, ReglagesDuProcessusParDefaut) {
  // The global is shared by the whole process and put back by the last statement. The checks
  // between are EXPECT and not ASSERT, since an early return would leave the changed settings to
  // later tests.
  const TFormatSettings Sauve = FormatSettings;
  FormatSettings = Francais();
  // 2.25 is stored exactly, so this is a true tie and it goes away from zero to 2,3.
  EXPECT_EQ(Format(u"%.1f"_s, {2.25}), u"2,3"_s);
  FormatSettings = TFormatSettings::Invariant();
  EXPECT_EQ(Format(u"%.1f"_s, {2.25}), u"2.3"_s);
  FormatSettings = Sauve;
}

struct TCasErreur {
  const char16_t* Format;
  // The lists are built in the initializer of the Cas table itself, so their elements live as long
  // as that table.
  std::initializer_list<TVarRec> Args;
  bool Manquant;  // SArgumentMissing rather than SInvalidFormat
};

TEST(Format, ErreursDeFormatEtArgumentsManquants) {
  // The star rows fail at different points. In {"5", 1} the width is text and not an integer; in
  // {5} the star uses up the only argument and leaves none for the value; in {-1, 2} the index is
  // negative, which counts as a missing argument.
  const TCasErreur Cas[] = {
      {u"%", {1}, false},       {u"abc%", {1}, false},         {u"%k", {1}, false},      {u"%5", {1}, false},
      {u"%.", {1}, false},      {u"%-", {1}, false},           {u"%d", {u"x"}, false},   {u"%d", {1.5}, false},
      {u"%d", {true}, false},   {u"%x", {QChar(u'a')}, false}, {u"%s", {1}, false},      {u"%f", {1}, false},
      {u"%p", {1}, false},      {u"%*d", {u"5", 1}, false},    {u"%99999d", {1}, false}, {u"%d", {}, true},
      {u"%s %s", {u"a"}, true}, {u"%2:d", {1, 2}, true},       {u"%*d", {5}, true},      {u"%*:d", {-1, 2}, true},
  };
  for (const TCasErreur& C : Cas) {
    const QString Motif = QString::fromUtf16(C.Format);
    SCOPED_TRACE(Motif.toStdString());
    const QString Attendu = C.Manquant ? u"Aucun argument pour le format '%1'"_s.arg(Motif)
                                       : u"Format '%1' incorrect ou incompatible avec l'argument"_s.arg(Motif);
    EXPECT_LEVE(Format(Motif, C.Args), EConvertError, Attendu);
  }
}

TEST(Format, LeMessageCiteLeDebutDuFormat) {
  const QString Long = u"Le relais %s a répondu %d fois en %d secondes"_s;
  // Only the first 31 characters of the pattern are quoted. The first %s is satisfied by "r1", so
  // the failure comes from the first %d.
  EXPECT_LEVE(Format(Long, {u"r1"}), EConvertError, u"Aucun argument pour le format '%1'"_s.arg(Long.left(31)));
}

}  // namespace
