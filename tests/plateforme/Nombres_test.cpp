/*
 * Checks conversions between numbers and text in both directions: integers, hexadecimal, floating
 * point and custom patterns. Most cases are tables of input and expected text, run with French or
 * invariant settings passed in. The Try functions must leave their output alone on failure, the
 * Def functions return the given default, and the plain ones raise EConvertError. A large sweep
 * compares FloatToStrF with FloatToStrFParDecimales, which serves as the reference for fixed
 * decimals.
 */
#include "plateforme/Nombres.h"

#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <vector>

namespace {

TFormatSettings Francais() {
  TFormatSettings R = TFormatSettings::Francais();
  // Grouping is set to a plain blank so that the expected texts can be typed and read directly.
  R.ThousandSeparator = u' ';
  return R;
}

QString T(const char16_t* ATexte) { return QString::fromUtf16(ATexte); }

TEST(Nombres, IntToStrEtIntToHex) {
  EXPECT_EQ(IntToStr(0), u"0"_s);
  EXPECT_EQ(IntToStr(std::numeric_limits<Integer>::min()), u"-2147483648"_s);
  EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), u"-9223372036854775808"_s);
  EXPECT_EQ(IntToHex(255, 2), u"FF"_s);
  EXPECT_EQ(IntToHex(255, 8), u"000000FF"_s);
  // The second argument is a minimum number of digits and not a limit: all eight digits appear
  // although two were asked for, and 0 with no minimum still writes one digit.
  EXPECT_EQ(IntToHex(0x1234ABCD, 2), u"1234ABCD"_s);
  EXPECT_EQ(IntToHex(0, 0), u"0"_s);
  // Two's complement of the argument's own width.
  EXPECT_EQ(IntToHex(-1, 0), u"FFFFFFFF"_s);
  EXPECT_EQ(IntToHex(Int64{-1}, 0), u"FFFFFFFFFFFFFFFF"_s);
  EXPECT_EQ(IntToHex(Int64{-2}, 4), u"FFFFFFFFFFFFFFFE"_s);
}

TEST(Nombres, StrToIntSelonVal) {
  // Leading blanks, a sign and the prefixes $, 0x and X are accepted. Hexadecimal may fill all 32
  // bits, so $FFFFFFFF becomes -1, while the decimal range stops at 2147483647.
  const struct {
    const char16_t* Texte;
    Integer Attendu;
  } Valides[] = {{u"123", 123},
                 {u"   -45", -45},
                 {u"+7", 7},
                 {u"$FF", 255},
                 {u"0x1f", 31},
                 {u"X10", 16},
                 {u"-$10", -16},
                 {u"2147483647", 2147483647},
                 {u"-2147483648", std::numeric_limits<Integer>::min()},
                 {u"$FFFFFFFF", -1},
                 {u"007", 7}};
  for (const auto& C : Valides) {
    SCOPED_TRACE(T(C.Texte).toStdString());
    EXPECT_EQ(StrToInt(T(C.Texte)), C.Attendu);
  }
  // Blanks are accepted only in front, so "12 " fails, as does a tab. "$100000000" needs 33 bits,
  // and the Arabic digit shows that only ASCII digits count.
  const char16_t* Invalides[] = {u"",           u" ",           u"12 ",        u"1a",  u"-", u"$",   u"0x", u"1 2",
                                 u"2147483648", u"-2147483649", u"$100000000", u"\t5", u"٣", u"1.0", u"+-1"};
  for (const char16_t* Texte : Invalides) {
    SCOPED_TRACE(T(Texte).toStdString());
    // 99 appears in none of the inputs, so finding it again proves that the failed call did not
    // write its output.
    Integer Valeur = 99;
    EXPECT_FALSE(TryStrToInt(T(Texte), Valeur));
    EXPECT_EQ(Valeur, 99);
    EXPECT_EQ(StrToIntDef(T(Texte), -3), -3);
    EXPECT_THROW(StrToInt(T(Texte)), EConvertError);
  }
}

TEST(Nombres, StrToInt64) {
  EXPECT_EQ(StrToInt64(u"9223372036854775807"_s), std::numeric_limits<Int64>::max());
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"_s), std::numeric_limits<Int64>::min());
  EXPECT_EQ(StrToInt64(u"$FFFFFFFFFFFFFFFF"_s), -1);
  // 4294967296 is 2 to the power 32, so it would not survive a conversion that passed through 32
  // bits.
  EXPECT_EQ(StrToInt64(u" 4294967296"_s), Int64{4294967296});
  Int64 Valeur = 0;
  EXPECT_FALSE(TryStrToInt64(u"9223372036854775808"_s, Valeur));
  // One followed by sixteen zeros in hexadecimal needs 65 bits and must be refused rather than cut
  // to 0.
  EXPECT_FALSE(TryStrToInt64(u"$10000000000000000"_s, Valeur));
}

TEST(Nombres, MessagesDeConversion) {
  EXPECT_LEVE(StrToInt(u"douze"_s), EConvertError, u"'douze' n'est pas une valeur entière correcte"_s);
  // The French decimal separator is the comma, so a point makes the text invalid instead of being
  // taken as an alternative.
  EXPECT_LEVE(StrToFloat(u"1.5"_s, Francais()), EConvertError,
              u"'1.5' n'est pas une valeur à virgule flottante correcte"_s);
}

TEST(Nombres, StrToFloatAvecLeSeparateurDesReglages) {
  const TFormatSettings Fr = Francais();
  // Unlike the integer conversions, this one accepts blanks after the number as well as before.
  // Digits may be missing on one side of the comma, as in ",5" or "3,", but "," alone fails below.
  const struct {
    const char16_t* Texte;
    double Attendu;
  } Valides[] = {{u"1,5", 1.5}, {u" -2,25e3 ", -2250}, {u",5", 0.5}, {u"3,", 3}, {u"+1E-3", 0.001}, {u"42", 42}};
  for (const auto& C : Valides) {
    SCOPED_TRACE(T(C.Texte).toStdString());
    EXPECT_DOUBLE_EQ(StrToFloat(T(C.Texte), Fr), C.Attendu);
  }
  // The thousands separator is not accepted on input, so "1 000" fails. "1e400" exceeds the range
  // of a double and is refused rather than read as infinity.
  const char16_t* Invalides[] = {u"", u"1.5", u"1 000", u",", u"e5", u"1e", u"1,5,", u"1e400", u"--1", u"1e+"};
  for (const char16_t* Texte : Invalides) {
    SCOPED_TRACE(T(Texte).toStdString());
    double Valeur = 9;
    EXPECT_FALSE(TryStrToFloat(T(Texte), Valeur, Fr));
    EXPECT_EQ(Valeur, 9);
    EXPECT_EQ(StrToFloatDef(T(Texte), -1, Fr), -1);
  }
  EXPECT_DOUBLE_EQ(StrToFloat(u"1.5"_s, TFormatSettings::Invariant()), 1.5);
}

TEST(Nombres, FloatToStrGeneral15Chiffres) {
  const TFormatSettings Fr = Francais();
  // Values are written with at most 15 significant digits, so 0.1 + 0.2, stored slightly above
  // 0.3, gives "0,3". Fifteen integer digits are still written in full, while 1e15 switches to an
  // exponent, as does 0.00001. Negative zero loses its sign.
  const struct {
    double Valeur;
    const char16_t* Attendu;
  } Cas[] = {{0.1, u"0,1"},
             {1.5e-7, u"1,5E-7"},
             {1e15, u"1E15"},
             {123456789012345.0, u"123456789012345"},
             {0.1 + 0.2, u"0,3"},
             {-2.5, u"-2,5"},
             {0.0, u"0"},
             {-0.0, u"0"},
             {0.0001, u"0,0001"},
             {0.00001, u"1E-5"},
             {1.0 / 3, u"0,333333333333333"},
             {2.675, u"2,675"},
             {std::numeric_limits<double>::max(), u"1,79769313486232E308"},
             {std::nan(""), u"NAN"},
             {-HUGE_VAL, u"-INF"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Valeur);
    EXPECT_EQ(FloatToStr(C.Valeur, Fr), T(C.Attendu));
  }
}

TEST(Nombres, FloatToStrF) {
  const TFormatSettings Fr = Francais();
  // Precision counts significant digits. Chiffres counts decimals in the fixed, number and
  // currency formats, but the minimum number of exponent digits in the exponent and general ones:
  // 4 and 2 give "1,235E+03", and 15 and 3 give "1E-007". 1e16 has more integer digits than the
  // precision of 15, so the fixed format falls back to an exponent.
  const struct {
    double Valeur;
    TFloatFormat Genre;
    int Precision;
    int Chiffres;
    const char16_t* Attendu;
  } Cas[] = {{1234.5678, TFloatFormat::ffFixed, 15, 2, u"1234,57"},
             {1234.5678, TFloatFormat::ffNumber, 15, 2, u"1 234,57"},
             {1234.5678, TFloatFormat::ffExponent, 4, 2, u"1,235E+03"},
             {1234.5678, TFloatFormat::ffExponent, 1, 0, u"1E+3"},
             {1234.5678, TFloatFormat::ffGeneral, 4, 0, u"1235"},
             {1234.5678, TFloatFormat::ffCurrency, 15, 2, u"1 234,57 €"},
             {999.999, TFloatFormat::ffNumber, 15, 2, u"1 000,00"},
             {0.125, TFloatFormat::ffFixed, 15, 2, u"0,13"},
             {-0.125, TFloatFormat::ffFixed, 15, 2, u"-0,13"},
             {-0.004, TFloatFormat::ffFixed, 15, 2, u"0,00"},
             {0.006, TFloatFormat::ffFixed, 15, 2, u"0,01"},
             {1e16, TFloatFormat::ffFixed, 15, 2, u"1E16"},
             {1e-7, TFloatFormat::ffGeneral, 15, 3, u"1E-007"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(T(C.Attendu).toStdString());
    EXPECT_EQ(FloatToStrF(C.Valeur, C.Genre, C.Precision, C.Chiffres, Fr), T(C.Attendu));
  }
}

// Fixed decimals take a short way: it must write, for every value, what the decimal core writes. Halves as
// written and as stored, values around each power of ten, the bounds of the short way, values rounded to
// zero, special values, then a sweep of generated values.
TEST(Nombres, FloatToStrFFixeCommeLeCoeurDecimal) {
  // Some values are not stored as written: 2.675 is held slightly below the half, so rounding the
  // stored value and rounding its decimal text may differ. Both functions must settle such cases
  // in the same way.
  std::vector<double> Valeurs{0.0,
                              -0.0,
                              0.125,
                              -0.125,
                              2.675,
                              1.005,
                              1.015,
                              0.005,
                              -0.005,
                              0.015,
                              0.045,
                              -0.004,
                              0.0049999999999999999,
                              0.0005,
                              5e-7,
                              4.9999999999999996e-7,
                              999.999,
                              99999.995,
                              0.9999995,
                              123456789.125,
                              1234567.891,
                              0.1 + 0.2,
                              9999999999999.995,
                              9999999999999.996,
                              999999999999999.4,
                              999999999999999.6,
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::quiet_NaN(),
                              HUGE_VAL,
                              -HUGE_VAL};
  // From 10^-7, the last place that seven decimals can show, to 10^17, which has 18 integer
  // digits, the highest precision tried below.
  for (int K = -7; K <= 17; ++K) {
    const double P = std::pow(10.0, K);
    // Neighbouring doubles on either side of a power of ten are where the number of digits
    // changes, and the small offsets fall near rounding halves.
    for (const double V :
         {P, std::nextafter(P, 0.0), std::nextafter(P, HUGE_VAL), P - 0.5, P - 0.005, P + 0.005, P - 5e-7, P * 0.5, -P})
      Valeurs.push_back(V);
  }
  // Cents, exact halves of the third decimal, and doubles of any magnitude up to 10^17.
  UInt64 Graine = 0x9E3779B97F4A7C15u;
  // The multiplication wraps modulo 2^64, which unsigned arithmetic allows. Dropping 11 bits
  // leaves 53, the precision of a double, so the conversion to double is exact. The fixed seed
  // gives the same values on every run.
  const auto Suivant = [&Graine] {
    Graine = Graine * 6364136223846793005u + 1442695040888963407u;
    return Graine >> 11;
  };
  for (int I = 0; I < 1000; ++I) {
    // N stays below 10^11. With N = 12345 the next two lines add 123.45 and -12.3455, the second
    // being a half at the third decimal.
    const auto N = static_cast<double>(Suivant() % 100000000000u);
    Valeurs.push_back(N / 100);
    Valeurs.push_back(-(N + 0.5) / 1000);
    // The first factor is a fraction from 0 up to but not including 1, and the exponent runs from
    // -8 to 16, so small and large magnitudes are both covered.
    Valeurs.push_back(static_cast<double>(Suivant()) / double(UInt64{1} << 53) *
                      std::pow(10.0, static_cast<double>(Suivant() % 25) - 8));
  }
  TFormatSettings SansMilliers = TFormatSettings::Invariant();
  // A null character stands for settings that have no thousands separator, a case the number
  // format must also treat like the reference.
  SansMilliers.ThousandSeparator = QChar();
  const TFormatSettings Reglages[] = {Francais(), TFormatSettings::Invariant(), SansMilliers};
  // ASSERT stops at the first difference instead of printing one for each combination. The message
  // gives the value with 17 digits, which is enough to identify the double exactly. Minus one
  // decimals and a precision of one are included because the two functions must agree there too.
  for (const TFormatSettings& S : Reglages)
    for (const TFloatFormat Genre : {TFloatFormat::ffFixed, TFloatFormat::ffNumber})
      for (const int Precision : {1, 2, 10, 15, 18})
        for (int Chiffres = -1; Chiffres <= 7; ++Chiffres)
          for (const double V : Valeurs)
            ASSERT_EQ(FloatToStrF(V, Genre, Precision, Chiffres, S),
                      FloatToStrFParDecimales(V, Genre, Precision, Chiffres, S))
                << std::setprecision(17) << V << " format " << int(Genre) << " précision " << Precision << " décimales "
                << Chiffres << " séparateur " << S.DecimalSeparator.toLatin1();
}

// The RTL's documented table, with invariant separators.
TEST(Nombres, FormatFloatTableDeReference) {
  // Sections separated by semicolons serve positive, negative and zero values in that order. An
  // empty negative section falls back on the first one with a minus sign, so "#,##0.00;;Zero"
  // gives "-1,234.00".
  const TFormatSettings Inv = TFormatSettings::Invariant();
  const struct {
    const char16_t* Motif;
    const char16_t* Attendus[4];  // 1234, -1234, 0.5, 0
  } Cas[] = {
      {u"", {u"1234", u"-1234", u"0.5", u"0"}},
      {u"0", {u"1234", u"-1234", u"1", u"0"}},
      {u"0.00", {u"1234.00", u"-1234.00", u"0.50", u"0.00"}},
      {u"#.##", {u"1234", u"-1234", u".5", u""}},
      {u"#,##0.00", {u"1,234.00", u"-1,234.00", u"0.50", u"0.00"}},
      {u"#,##0.00;(#,##0.00)", {u"1,234.00", u"(1,234.00)", u"0.50", u"0.00"}},
      {u"#,##0.00;;Zero", {u"1,234.00", u"-1,234.00", u"0.50", u"Zero"}},
      {u"0.000E+00", {u"1.234E+03", u"-1.234E+03", u"5.000E-01", u"0.000E+00"}},
      {u"#.###E-0", {u"1.234E3", u"-1.234E3", u"5E-1", u"0E0"}},
  };
  // The order matches the columns of Attendus, since one index reads both arrays.
  const double Valeurs[] = {1234, -1234, 0.5, 0};
  for (const auto& C : Cas) {
    for (int I = 0; I < 4; ++I) {
      SCOPED_TRACE(T(C.Motif).toStdString() + " " + std::to_string(Valeurs[I]));
      EXPECT_EQ(FormatFloat(T(C.Motif), Valeurs[I], Inv), T(C.Attendus[I]));
    }
  }
}

TEST(Nombres, FormatFloatMotifs) {
  const TFormatSettings Fr = Francais();
  // A 0 forces a digit and a # writes one only when needed. Literal characters may stand between
  // digits, so "00-00" turns 1234 into "12-34", and integer digits beyond the pattern are kept.
  // The section depends on the rounded value: -0.01 with one decimal becomes zero, so it takes
  // "zéro", or "0,0" without parentheses. A semicolon inside quotes does not separate sections.
  const struct {
    const char16_t* Motif;
    double Valeur;
    const char16_t* Attendu;
  } Cas[] = {{u"#,##0.00", 1234567.891, u"1 234 567,89"},
             {u"0.###", 1.5, u"1,5"},
             {u"0.###", 2.0, u"2"},
             {u"0.0#", 2.0, u"2,0"},
             {u"000", 5, u"005"},
             {u"#", 123456, u"123456"},
             {u"00-00", 1234, u"12-34"},
             {u".00", 12.5, u"12,50"},
             {u"0.00E+00", 0.000123, u"1,23E-04"},
             {u"0.0e-0", 1234, u"1,2e3"},
             {u"00.0E+0", 1234.5, u"12,3E+2"},
             {u"'#'0 \"€\"", 5, u"#5 €"},
             {u"0' 'x;0' 'y", -3, u"3 y"},
             {u"0.0;(0.0);zéro", -0.01, u"zéro"},
             {u"0.0;(0.0)", -0.01, u"0,0"},
             {u"0.0;(0.0)", -1.25, u"(1,3)"},
             {u"'a;b'0", 7, u"a;b7"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(T(C.Motif).toStdString());
    EXPECT_EQ(FormatFloat(T(C.Motif), C.Valeur, Fr), T(C.Attendu));
  }
}

TEST(Nombres, ReglagesDuProcessusParDefaut) {
  // The global settings are changed for three calls and then put back, so other tests do not
  // inherit the point as separator.
  const TFormatSettings Sauve = FormatSettings;
  FormatSettings = TFormatSettings::Invariant();
  EXPECT_EQ(FloatToStr(0.5), u"0.5"_s);
  EXPECT_EQ(FormatFloat(u"0.00"_s, 1), u"1.00"_s);
  EXPECT_EQ(StrToFloat(u"0.5"_s), 0.5);
  FormatSettings = Sauve;
  // The last two checks run after the restoration and rely on the process settings being French:
  // 0.5 is written with a comma, and "0.5" is no longer a number, so the default -1 comes back.
  EXPECT_EQ(FloatToStr(0.5), u"0,5"_s);
  EXPECT_EQ(StrToFloatDef(u"0.5"_s, -1), -1);
}

}  // namespace
