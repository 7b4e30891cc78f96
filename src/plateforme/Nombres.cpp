/*
 * Turns integers and doubles into text and back, following the RTL's conventions for signs,
 * hexadecimal prefixes, separators and layouts. To write a double, FloatToDecimal first reduces it
 * to rounded decimal digits and an exponent, and the writers then lay those digits out;
 * FloatToStrF tries a quicker integer route before that, and FormatFloat places the digits in a
 * pattern parsed beforehand. In the other direction, the Try functions parse and leave the output
 * untouched on failure, while the StrTo functions raise EConvertError or return a default. The
 * overloads without settings use the global FormatSettings.
 */
#include "plateforme/Nombres.h"

#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// ---------------------------------------------------------------------------------------------------
// Integers

QString EnDecimal(Int64 AValeur) {
  // The longest Int64, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room. It writes no terminating null, hence the length taken from the returned pointer.
  char Tampon[24];
  const auto Resultat = std::to_chars(Tampon, Tampon + sizeof Tampon, AValeur);
  return QString::fromLatin1(Tampon, Resultat.ptr - Tampon);
}

// ADigits is a minimum width: zeros fill the missing places first, and longer numbers keep their
// digits. 255 gives "00FF" with ADigits 4 and "FF" with 1.
QString EnHexa(UInt64 AValeur, int ADigits) {
  char Tampon[16];
  const auto Resultat = std::to_chars(Tampon, Tampon + sizeof Tampon, AValeur, 16);
  const int Nombre = static_cast<int>(Resultat.ptr - Tampon);
  QString R;
  R.reserve(std::max(Nombre, ADigits));
  R.resize(std::max(0, ADigits - Nombre), u'0');
  for (const char* P = Tampon; P != Resultat.ptr; ++P)
    R.append(QLatin1Char(*P >= 'a' ? static_cast<char>(*P - 'a' + 'A') : *P));
  return R;
}

int ValeurChiffre(QChar ACar, int ABase) {
  const char16_t C = ACar.unicode();
  int V = -1;
  if (C >= u'0' && C <= u'9')
    V = C - u'0';
  else if (C >= u'a' && C <= u'f')
    V = C - u'a' + 10;
  else if (C >= u'A' && C <= u'F')
    V = C - u'A' + 10;
  return V < ABase ? V : -1;
}

// Val's grammar. Hex takes the full unsigned range of AMaxHexa and wraps as the RTL does; decimal must
// fit in [-AMax - 1, AMax].
bool AnalyserEntier(QStringView ATexte, UInt64 AMax, UInt64 AMaxHexa, UInt64& AValeur) {
  qsizetype I = 0;
  const qsizetype N = ATexte.size();
  // Leading spaces are skipped but trailing ones are refused, and the sign comes before the
  // hexadecimal prefix: "-$10" is -16, "$-10" fails.
  while (I < N && ATexte[I] == u' ')
    ++I;
  bool Negatif = false;
  if (I < N && (ATexte[I] == u'-' || ATexte[I] == u'+')) {
    Negatif = ATexte[I] == u'-';
    ++I;
  }
  int Base = 10;
  if (I < N && ATexte[I] == u'$') {
    Base = 16;
    ++I;
  } else if (I < N && (ATexte[I] == u'x' || ATexte[I] == u'X')) {
    Base = 16;
    ++I;
  } else if (I + 1 < N && ATexte[I] == u'0' && (ATexte[I + 1] == u'x' || ATexte[I + 1] == u'X')) {
    Base = 16;
    I += 2;
  }
  if (I == N) return false;
  // A negative decimal may go one further, which lets -2147483648 through for an Integer. In
  // hexadecimal the sign does not change the limit.
  const UInt64 Limite = Base == 16 ? AMaxHexa : AMax + (Negatif ? 1 : 0);
  UInt64 V = 0;
  for (; I < N; ++I) {
    const int Chiffre = ValeurChiffre(ATexte[I], Base);
    // Tests before multiplying, so V cannot overflow. With Limite 2147483647 and V 214748364,
    // digit 7 passes since (2147483647 - 7) / 10 = 214748364, and digit 8 fails since the quotient
    // falls to 214748363.
    if (Chiffre < 0 || V > (Limite - static_cast<UInt64>(Chiffre)) / static_cast<UInt64>(Base)) return false;
    V = V * static_cast<UInt64>(Base) + static_cast<UInt64>(Chiffre);
  }
  // Unsigned subtraction gives the two's complement pattern of the negative number, which the
  // callers cast back to a signed type.
  AValeur = Negatif ? 0 - V : V;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Floats: the decimal core

constexpr int KChiffresDouble = 17;
// Passed as ADecimales to leave the precision alone in charge: even the smallest double has an
// Exposant of -323, and -323 + 9999 stays far above 17 digits.
constexpr int KSansLimite = 9999;
constexpr int KPrecisionMax = 18;

// FloatToDecimal's record: value = 0.C1C2...Cn × 10^Exposant, trailing zeros removed, n = 0 for zero.
struct TDecimal {
  enum class Genre : std::uint8_t { Fini, NaN, Infini };
  Genre Type = Genre::Fini;
  bool Negatif = false;
  int Exposant = 0;
  int Nombre = 0;
  char Chiffres[KChiffresDouble] = {};

  bool Zero() const { return Type == Genre::Fini && Nombre == 0; }
  // Reads '0' outside the stored digits, on both sides. The writers rely on it: 0.00123 has digits
  // 123 and Exposant -2, so indices -2 to 2 read 00123, the digits after the point.
  QChar Chiffre(int AIndice) const { return QLatin1Char(AIndice >= 0 && AIndice < Nombre ? Chiffres[AIndice] : '0'); }
};

// Keeps at most APrecision significant digits and ADecimales digits after the point, rounding half away
// from zero on the decimal digits. A value rounded to zero loses its sign.
TDecimal FloatToDecimal(double AValeur, int APrecision, int ADecimales) {
  TDecimal D;
  if (std::isnan(AValeur)) {
    D.Type = TDecimal::Genre::NaN;
    return D;
  }
  D.Negatif = std::signbit(AValeur);
  if (std::isinf(AValeur)) {
    D.Type = TDecimal::Genre::Infini;
    return D;
  }
  if (AValeur == 0) {
    D.Negatif = false;
    return D;
  }
  // "d.dddddddddddddddde-XX"
  char Texte[32];
  // Sixteen digits after the point and one before make 17, enough to tell any two doubles apart.
  // The rounding below works on these digits, not on the exact binary value.
  const auto Resultat = std::to_chars(Texte, Texte + sizeof Texte, std::fabs(AValeur), std::chars_format::scientific,
                                      KChiffresDouble - 1);
  const char* P = Texte;
  int N = 0;
  for (; *P != 'e'; ++P)
    if (*P != '.') D.Chiffres[N++] = *P;
  const bool ExposantNegatif = P[1] == '-';
  int Exposant = 0;
  std::from_chars(P + 2, Resultat.ptr, Exposant);
  // The + 1 moves the point before the first digit: 1.5e+00 becomes 0.15 × 10^1.
  D.Exposant = (ExposantNegatif ? -Exposant : Exposant) + 1;

  // Counts the digits kept from the left. 123.456 with 2 decimals has Exposant 3, so 3 + 2 = 5
  // digits stay: 12345 followed by a 6 rounds to 12346, that is 123.46.
  const int Garder = std::min({APrecision, KChiffresDouble, D.Exposant + ADecimales});
  if (Garder < 0) {
    N = 0;
  } else if (Garder < N) {
    const bool Monter = D.Chiffres[Garder] >= '5';
    N = Garder;
    if (Monter) {
      int I = N - 1;
      while (I >= 0 && D.Chiffres[I] == '9')
        --I;
      // The kept digits are all nines, or there are none, so the carry makes a new leading 1 and
      // the point moves: 9.99 to 1 decimal becomes digit 1 with Exposant 2, read as 10.0. With
      // Garder 0, 0.06 to 1 decimal becomes 0.1 the same way.
      if (I < 0) {
        D.Chiffres[0] = '1';
        N = 1;
        ++D.Exposant;
      } else {
        ++D.Chiffres[I];
        N = I + 1;
      }
    }
  }
  while (N > 0 && D.Chiffres[N - 1] == '0')
    --N;
  D.Nombre = N;
  // Gives zero a single form, whichever path led to it, so Zero() and the sign tests hold for
  // values rounded away.
  if (N == 0) {
    D.Exposant = 0;
    D.Negatif = false;
  }
  return D;
}

// ---------------------------------------------------------------------------------------------------
// Floats: writing a TDecimal

bool AjouterSpecial(QString& R, const TDecimal& D) {
  switch (D.Type) {
  case TDecimal::Genre::NaN: R.append(u"NAN"); return true;
  case TDecimal::Genre::Infini: R.append(D.Negatif ? u"-INF" : u"INF"); return true;
  case TDecimal::Genre::Fini: break;
  }
  return false;
}

void AjouterExposant(QString& R, QChar ALettre, int AExposant, bool ASigneForce, int AMinChiffres) {
  R.append(ALettre);
  if (AExposant < 0)
    R.append(u'-');
  else if (ASigneForce)
    R.append(u'+');
  char Tampon[12];
  const auto Resultat = std::to_chars(Tampon, Tampon + sizeof Tampon, std::abs(AExposant));
  const int Nombre = static_cast<int>(Resultat.ptr - Tampon);
  R.resize(R.size() + std::max(0, AMinChiffres - Nombre), u'0');
  for (const char* P = Tampon; P != Resultat.ptr; ++P)
    R.append(QLatin1Char(*P));
}

void AjouterChiffres(QString& R, const TDecimal& D, int ADebut, int AFin) {
  for (int I = ADebut; I < AFin; ++I)
    R.append(D.Chiffre(I));
}

// Integer part, "0" when below one; ASeparateur null for no grouping.
void AjouterPartieEntiere(QString& R, const TDecimal& D, QChar ASeparateur) {
  if (D.Exposant <= 0) {
    R.append(u'0');
    return;
  }
  for (int I = 0; I < D.Exposant; ++I) {
    R.append(D.Chiffre(I));
    // Digits still to come in the integer part. For 1234567 it is 6 after the 1 and 3 after the 4,
    // the two places that get a separator.
    const int Reste = D.Exposant - 1 - I;
    if (!ASeparateur.isNull() && Reste > 0 && Reste % 3 == 0) R.append(ASeparateur);
  }
}

void AjouterGeneral(QString& R, const TDecimal& D, int APrecision, int AChiffresExposant, const TFormatSettings& S) {
  if (AjouterSpecial(R, D)) return;
  if (D.Zero()) {
    R.append(u'0');
    return;
  }
  if (D.Negatif) R.append(u'-');
  // A positive Exposant counts the digits before the point. At precision 15, 10^14 has 15 and is
  // written in full, 10^15 has 16 and becomes "1E15"; on the small side 0.0001 (Exposant -3) stays
  // plain and 0.00001 becomes "1E-5".
  if (D.Exposant > APrecision || D.Exposant < -3) {
    R.append(D.Chiffre(0));
    if (D.Nombre > 1) {
      R.append(S.DecimalSeparator);
      AjouterChiffres(R, D, 1, D.Nombre);
    }
    AjouterExposant(R, u'E', D.Exposant - 1, false, AChiffresExposant);
    return;
  }
  AjouterPartieEntiere(R, D, QChar());
  if (D.Nombre > D.Exposant) {
    R.append(S.DecimalSeparator);
    AjouterChiffres(R, D, D.Exposant, D.Nombre);
  }
}

void AjouterScientifique(QString& R, const TDecimal& D, int APrecision, int AChiffresExposant,
                         const TFormatSettings& S) {
  if (AjouterSpecial(R, D)) return;
  if (D.Negatif) R.append(u'-');
  R.append(D.Chiffre(0));
  if (APrecision > 1) {
    R.append(S.DecimalSeparator);
    // Runs to APrecision rather than Nombre, so trailing zeros are kept: 1.5 at precision 3 writes
    // 1, the separator, then 50.
    AjouterChiffres(R, D, 1, APrecision);
  }
  AjouterExposant(R, u'E', D.Zero() ? 0 : D.Exposant - 1, true, AChiffresExposant);
}

// Digits without sign, for ffFixed, ffNumber and ffCurrency.
void AjouterNombre(QString& R, const TDecimal& D, int ADecimales, QChar ASeparateurMilliers, const TFormatSettings& S) {
  AjouterPartieEntiere(R, D, ASeparateurMilliers);
  if (ADecimales > 0) {
    R.append(S.DecimalSeparator);
    AjouterChiffres(R, D, D.Exposant, D.Exposant + ADecimales);
  }
}

// The RTL's layouts: '$' is CurrencyString, '*' the number.
constexpr const char16_t* KMonnaiePositive[] = {u"$*", u"*$", u"$ *", u"* $"};
// Indexed by NegCurrFormat, so the order matters. The minus sign or the parentheses come from the
// layout, since AjouterNombre writes no sign: layout 8, "-* $", gives "-5,00 €" for -5 with 2
// decimals, ',' and '€'.
constexpr const char16_t* KMonnaieNegative[] = {u"($*)", u"-$*",  u"$-*",   u"$*-",  u"(*$)", u"-*$",
                                                u"*-$",  u"*$-",  u"-* $",  u"-$ *", u"* $-", u"$ *-",
                                                u"$ -*", u"*- $", u"($ *)", u"(* $)"};

void AjouterMonnaie(QString& R, const TDecimal& D, int ADecimales, const TFormatSettings& S) {
  // A setting past the end of its table takes the last layout. A negative amount rounded to zero
  // has lost its Negatif and uses the positive table.
  const char16_t* Gabarit = D.Negatif ? KMonnaieNegative[std::min<int>(S.NegCurrFormat, 15)]
                                      : KMonnaiePositive[std::min<int>(S.CurrencyFormat, 3)];
  for (const char16_t* P = Gabarit; *P; ++P) {
    if (*P == u'$')
      R.append(S.CurrencyString);
    else if (*P == u'*')
      AjouterNombre(R, D, ADecimales, S.ThousandSeparator, S);
    else
      R.append(QChar(*P));
  }
}

void AjouterFlottant(QString& R, double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                     const TFormatSettings& S) {
  const int Precision = std::clamp(APrecision, 1, KPrecisionMax);
  switch (AFormat) {
  case TFloatFormat::ffGeneral:
    AjouterGeneral(R, FloatToDecimal(AValeur, Precision, KSansLimite), Precision, std::clamp(ADigits, 0, 4), S);
    return;
  case TFloatFormat::ffExponent:
    AjouterScientifique(R, FloatToDecimal(AValeur, Precision, KSansLimite), Precision, std::clamp(ADigits, 0, 4), S);
    return;
  case TFloatFormat::ffFixed:
  case TFloatFormat::ffNumber:
  case TFloatFormat::ffCurrency: break;
  }
  const int Decimales = std::clamp(ADigits, 0, KPrecisionMax);
  const TDecimal D = FloatToDecimal(AValeur, Precision, Decimales);
  if (AjouterSpecial(R, D)) return;
  // The integer part has more digits than the precision allows, so the value is converted again
  // without a decimal limit and written as ffGeneral: 123456 at precision 3 gives "1,23E5" with
  // ',' as separator. ffCurrency then loses its symbol too.
  if (D.Exposant > Precision) {
    AjouterGeneral(R, FloatToDecimal(AValeur, Precision, KSansLimite), Precision, 0, S);
    return;
  }
  if (AFormat == TFloatFormat::ffCurrency) {
    AjouterMonnaie(R, D, Decimales, S);
    return;
  }
  if (D.Negatif) R.append(u'-');
  AjouterNombre(R, D, Decimales, AFormat == TFloatFormat::ffNumber ? S.ThousandSeparator : QChar(), S);
}

// ffFixed and ffNumber with a few decimals, the common case, without the 17 digits of the decimal core: the
// value times 10^decimals rounded to a whole number. Below 10^15 the product and FloatToDecimal's 17 digits each
// stray from the exact value by less than 2^-53 of it, so they round alike wherever the product is not within
// that distance of a half; there, and for anything unusual, the decimal core writes the value.
constexpr int KDecimalesRapides = 6;
// Powers of ten are exact as doubles up to 10^22, so multiplying by one of these rounds only once.
constexpr double KPuissancesDix[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int KChiffresRapides = 15;

// The text is written at the end of ATampon; an empty view sends the value to the decimal core.
using TTamponFixeRapide = std::array<char16_t, 48>;

QStringView EcrireFixeRapide(TTamponFixeRapide& ATampon, double AValeur, TFloatFormat AFormat, int APrecision,
                             int ADigits, const TFormatSettings& S) {
  if ((AFormat != TFloatFormat::ffFixed && AFormat != TFloatFormat::ffNumber) || ADigits < 0 ||
      ADigits > KDecimalesRapides)
    return {};
  // Within the precision, the decimal core cuts no digit and never falls back to ffGeneral.
  const double Plafond = KPuissancesDix[std::clamp(APrecision, 1, KChiffresRapides)];
  const double Produit = std::fabs(AValeur) * KPuissancesDix[ADigits];
  if (!(Produit < Plafond)) return {};  // NaN and infinities too
  const double Plancher = std::floor(Produit);
  const double Fraction = Produit - Plancher;
  // 4e-16 is wider than the two errors together, about 2.2e-16. For 1.005 with 2 decimals the
  // product is 100.49999999999999, within 4.02e-14 of a half, so the decimal core decides.
  if (std::fabs(Fraction - 0.5) <= Produit * 4e-16) return {};
  const double Arrondi = Fraction > 0.5 ? Plancher + 1 : Plancher;
  // Rounding up can add a digit beyond the precision: 999.6 with no decimals at precision 3
  // becomes 1000, which is left to the decimal core and its ffGeneral fallback.
  if (Arrondi >= Plafond) return {};
  const auto Entier = static_cast<UInt64>(Arrondi);
  const auto Diviseur = static_cast<UInt64>(KPuissancesDix[ADigits]);
  UInt64 PartieEntiere = Entier / Diviseur;
  UInt64 Decimales = Entier % Diviseur;
  // Written from the right: decimals, separator, the integer part grouped, the sign. Rounded to zero, no sign.
  char16_t* const Fin = ATampon.data() + ATampon.size();
  char16_t* P = Fin;
  if (ADigits > 0) {
    for (int I = 0; I < ADigits; ++I) {
      *--P = static_cast<char16_t>(u'0' + Decimales % 10);
      Decimales /= 10;
    }
    *--P = S.DecimalSeparator.unicode();
  }
  const QChar Milliers = AFormat == TFloatFormat::ffNumber ? S.ThousandSeparator : QChar();
  int Rang = 0;
  do {
    if (Rang > 0 && Rang % 3 == 0 && !Milliers.isNull()) *--P = Milliers.unicode();
    *--P = static_cast<char16_t>(u'0' + PartieEntiere % 10);
    PartieEntiere /= 10;
    ++Rang;
  } while (PartieEntiere != 0);
  if (Entier != 0 && std::signbit(AValeur)) *--P = u'-';
  // The view points into ATampon, so it is valid only as long as that buffer is.
  return {P, Fin};
}

// ---------------------------------------------------------------------------------------------------
// FormatFloat

// One section of a FormatFloat pattern, as scanned before writing.
struct TSection {
  QStringView Texte;
  int ChiffresEntiers = 0;   // placeholders before the point
  int MinEntiers = 0;        // from the first '0' before the point
  int ChiffresDecimaux = 0;  // placeholders after the point
  int MinDecimaux = 0;       // up to the last '0' after the point
  bool Milliers = false;
  bool Scientifique = false;
};

bool EstGuillemet(QChar ACar) { return ACar == u'\'' || ACar == u'"'; }

// The quoted text starting at AIndice (on the quote), AIndice moved past it; unterminated runs to the end.
QStringView LireCitation(QStringView ATexte, qsizetype& AIndice) {
  const QChar Guillemet = ATexte[AIndice];
  const qsizetype Debut = AIndice + 1;
  qsizetype Fin = Debut;
  while (Fin < ATexte.size() && ATexte[Fin] != Guillemet)
    ++Fin;
  AIndice = std::min(Fin + 1, ATexte.size());
  return ATexte.mid(Debut, Fin - Debut);
}

bool EstExposant(QStringView ATexte, qsizetype AIndice) {
  // An E counts as an exponent mark when a sign follows; otherwise it is ordinary text.
  return (ATexte[AIndice] == u'E' || ATexte[AIndice] == u'e') && AIndice + 1 < ATexte.size() &&
         (ATexte[AIndice + 1] == u'+' || ATexte[AIndice + 1] == u'-');
}

qsizetype ApresZeros(QStringView ATexte, qsizetype AIndice) {
  while (AIndice < ATexte.size() && ATexte[AIndice] == u'0')
    ++AIndice;
  return AIndice;
}

// Must recognise the same elements as TEcritureSection::Ecrire, which walks the text again and
// relies on these counts.
TSection AnalyserSection(QStringView ATexte) {
  TSection S;
  S.Texte = ATexte;
  bool Point = false;
  int PremierZero = -1;
  for (qsizetype I = 0; I < ATexte.size();) {
    const QChar C = ATexte[I];
    if (EstGuillemet(C)) {
      LireCitation(ATexte, I);
      continue;
    }
    if (EstExposant(ATexte, I)) {
      S.Scientifique = true;
      I = ApresZeros(ATexte, I + 2);
      continue;
    }
    if (C == u'0' || C == u'#') {
      if (Point) {
        ++S.ChiffresDecimaux;
        if (C == u'0') S.MinDecimaux = S.ChiffresDecimaux;
      } else {
        if (C == u'0' && PremierZero < 0) PremierZero = S.ChiffresEntiers;
        ++S.ChiffresEntiers;
      }
    } else if (C == u'.') {
      Point = true;
    } else if (C == u',') {
      S.Milliers = true;
    }
    ++I;
  }
  // Counts from the first '0' to the point: "#,##0" has 4 placeholders, the '0' being the last, so
  // at least 1 digit; "0###" asks for 4.
  S.MinEntiers = PremierZero < 0 ? 0 : S.ChiffresEntiers - PremierZero;
  return S;
}

// The pattern split at ';' outside quotes: positive, negative, zero.
struct TSections {
  QStringView Parties[3];
  int Nombre = 0;
};

TSections DecouperSections(QStringView AFormat) {
  TSections R;
  qsizetype Debut = 0;
  qsizetype I = 0;
  while (I < AFormat.size() && R.Nombre < 3) {
    if (EstGuillemet(AFormat[I])) {
      LireCitation(AFormat, I);
    } else if (AFormat[I] == u';') {
      R.Parties[R.Nombre++] = AFormat.mid(Debut, I - Debut);
      Debut = ++I;
    } else {
      ++I;
    }
  }
  // Adds the tail, even an empty one, so there is at least one section. After a third ';' the rest
  // of the pattern is ignored.
  if (R.Nombre < 3) R.Parties[R.Nombre++] = AFormat.mid(Debut, I - Debut);
  return R;
}

// Writes one section: integer digits fill the placeholders from the right, extra ones go at the first.
class TEcritureSection {
public:
  TEcritureSection(QStringView ATexte, double AValeurAbsolue, const TFormatSettings& AReglages)
      : FSection(AnalyserSection(ATexte)), FReglages(&AReglages) {
    if (FSection.Scientifique) {
      // The placeholders give the number of significant digits, and those before the point fix the
      // exponent. "0.00E+00" with 12345 keeps 123, and Exposant 5 less 1 placeholder gives 4:
      // "1,23E+04".
      FDecimal = FloatToDecimal(AValeurAbsolue, std::max(1, FSection.ChiffresEntiers + FSection.ChiffresDecimaux),
                                KSansLimite);
      FExposant = FDecimal.Zero() ? 0 : FDecimal.Exposant - FSection.ChiffresEntiers;
      FPointDecimal = FSection.ChiffresEntiers;
    } else {
      FDecimal = FloatToDecimal(AValeurAbsolue, KPrecisionMax, FSection.ChiffresDecimaux);
      FPointDecimal = FDecimal.Exposant;
    }
    FEntiers = std::max({FPointDecimal, FSection.MinEntiers, 0});
    FDecimaux = FSection.ChiffresDecimaux;
    // Drops trailing zeros that fall on optional placeholders: 1.5 under "0.0##" starts at 3
    // decimals and stops at 1.
    while (FDecimaux > FSection.MinDecimaux && FDecimal.Chiffre(FPointDecimal + FDecimaux - 1) == u'0')
      --FDecimaux;
  }

  bool Zero() const { return FDecimal.Zero(); }

  // Advances the counters below without resetting them, so an object can write its section once.
  void Ecrire(QString& R) {
    const QStringView T = FSection.Texte;
    for (qsizetype I = 0; I < T.size();) {
      const QChar C = T[I];
      if (EstGuillemet(C)) {
        R.append(LireCitation(T, I));
        continue;
      }
      if (EstExposant(T, I)) {
        const qsizetype Fin = ApresZeros(T, I + 2);
        AjouterExposant(R, C, FExposant, T[I + 1] == u'+', static_cast<int>(Fin - I - 2));
        I = Fin;
        continue;
      }
      if (C == u'0' || C == u'#')
        EcrirePlaceholder(R);
      else if (C == u'.')
        EcrirePoint(R);
      else if (C != u',')
        R.append(C);
      ++I;
    }
  }

private:
  void EcrirePlaceholder(QString& R) {
    if (FPointVu) {
      // A placeholder past FDecimaux stands for a dropped zero and writes nothing.
      if (FDecimauxEcrits < FDecimaux) R.append(FDecimal.Chiffre(FPointDecimal + FDecimauxEcrits));
      ++FDecimauxEcrits;
      return;
    }
    const int Rang = FSection.ChiffresEntiers - 1 - FEntiersVus++;  // from the right
    // The first placeholder also takes the digits too many for the pattern: 1234 under "00" writes
    // 123 at the first and 4 at the second. When the number is shorter than the pattern, the
    // leading '#' write nothing.
    EcrireEntiers(R, FEntiersVus == 1 ? FEntiers - 1 : Rang, Rang);
  }

  void EcrirePoint(QString& R) {
    if (FPointVu) return;
    // With no placeholder before the point, the integer digits come out here: 12.5 under ".00"
    // gives "12,50", and 0.5 gives ",50".
    if (FEntiersVus == 0) EcrireEntiers(R, FEntiers - 1, 0);
    FPointVu = true;
    if (FDecimaux > 0) R.append(FReglages->DecimalSeparator);
  }

  // Integer digits of ranks ADe down to A (rank 0 is the units), those beyond the number's skipped.
  void EcrireEntiers(QString& R, int ADe, int A) {
    const bool Grouper = FSection.Milliers && !FSection.Scientifique && !FReglages->ThousandSeparator.isNull();
    for (int Rang = std::min(ADe, FEntiers - 1); Rang >= A; --Rang) {
      // Ranks above the number's own digits give a negative index, read as '0', which makes the
      // padding zeros.
      R.append(FDecimal.Chiffre(FPointDecimal - 1 - Rang));
      if (Grouper && Rang > 0 && Rang % 3 == 0) R.append(FReglages->ThousandSeparator);
    }
  }

  TSection FSection;
  // A pointer, because a reference member would prevent the assignment made in FormatFloat; the
  // settings must outlive the object.
  const TFormatSettings* FReglages;
  TDecimal FDecimal;
  int FExposant = 0;
  int FPointDecimal = 0;  // digits of FDecimal before the point, negative below 0,1
  int FEntiers = 0;       // integer digits written, padding zeros included
  int FDecimaux = 0;      // decimal digits written
  int FEntiersVus = 0;
  int FDecimauxEcrits = 0;
  bool FPointVu = false;
};

}  // namespace

QString IntToStr(Integer AValeur) { return EnDecimal(AValeur); }

QString IntToStr(Int64 AValeur) { return EnDecimal(AValeur); }

// Goes through Cardinal so that -1 gives "FFFFFFFF" and not sixteen F.
QString IntToHex(Integer AValeur, int ADigits) { return EnHexa(static_cast<Cardinal>(AValeur), ADigits); }

QString IntToHex(Int64 AValeur, int ADigits) { return EnHexa(static_cast<UInt64>(AValeur), ADigits); }

bool TryStrToInt(const QString& ATexte, Integer& AValeur) {
  UInt64 V = 0;
  // Hexadecimal may use the full 32 bits: "$FFFFFFFF" is accepted and reads as -1, while
  // "4294967295" is refused.
  if (!AnalyserEntier(ATexte, std::numeric_limits<Integer>::max(), std::numeric_limits<Cardinal>::max(), V))
    return false;
  // For "-1", V holds 64 set bits; the cast to Cardinal keeps the low 32, which are -1 as an
  // Integer.
  AValeur = static_cast<Integer>(static_cast<Cardinal>(V));
  return true;
}

Integer StrToInt(const QString& ATexte) {
  Integer R = 0;
  if (!TryStrToInt(ATexte, R)) throw EConvertError(SInvalidInteger, {ATexte});
  return R;
}

Integer StrToIntDef(const QString& ATexte, Integer ADefaut) {
  Integer R = 0;
  return TryStrToInt(ATexte, R) ? R : ADefaut;
}

bool TryStrToInt64(const QString& ATexte, Int64& AValeur) {
  UInt64 V = 0;
  if (!AnalyserEntier(ATexte, std::numeric_limits<Int64>::max(), std::numeric_limits<UInt64>::max(), V)) return false;
  AValeur = static_cast<Int64>(V);
  return true;
}

Int64 StrToInt64(const QString& ATexte) {
  Int64 R = 0;
  if (!TryStrToInt64(ATexte, R)) throw EConvertError(SInvalidInteger, {ATexte});
  return R;
}

bool TryStrToFloat(const QString& ATexte, double& AValeur, const TFormatSettings& AReglages) {
  // Rewritten in the C locale's grammar for from_chars.
  std::string Ascii;
  Ascii.reserve(static_cast<std::size_t>(ATexte.size()));
  qsizetype I = 0;
  const qsizetype N = ATexte.size();
  const auto Chiffres = [&] {
    const qsizetype Debut = I;
    for (; I < N && ATexte[I] >= u'0' && ATexte[I] <= u'9'; ++I)
      Ascii.push_back(static_cast<char>(ATexte[I].unicode()));
    return I - Debut;
  };
  // from_chars takes no '+'.
  const auto Signe = [&] {
    if (I < N && (ATexte[I] == u'-' || ATexte[I] == u'+')) {
      if (ATexte[I] == u'-') Ascii.push_back('-');
      ++I;
    }
  };
  while (I < N && ATexte[I] == u' ')
    ++I;
  Signe();
  qsizetype Mantisse = Chiffres();
  // Only the separator from the settings is recognised: with ',', a '.' stays unread and fails the
  // final test.
  if (I < N && ATexte[I] == AReglages.DecimalSeparator) {
    Ascii.push_back('.');
    ++I;
    Mantisse += Chiffres();
  }
  // Digits count on both sides of the separator, so ",5" and "5," pass but "," alone does not.
  // Words such as "nan" or "inf" stop here too.
  if (Mantisse == 0) return false;
  if (I < N && (ATexte[I] == u'e' || ATexte[I] == u'E')) {
    Ascii.push_back('e');
    ++I;
    Signe();
    if (Chiffres() == 0) return false;
  }
  while (I < N && ATexte[I] == u' ')
    ++I;
  if (I != N) return false;
  double V = 0;
  const auto Resultat = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), V);
  // from_chars reports a number out of range, so "1e999" fails instead of becoming infinite.
  if (Resultat.ec != std::errc() || Resultat.ptr != Ascii.data() + Ascii.size()) return false;
  AValeur = V;
  return true;
}

bool TryStrToFloat(const QString& ATexte, double& AValeur) { return TryStrToFloat(ATexte, AValeur, FormatSettings); }

double StrToFloat(const QString& ATexte, const TFormatSettings& AReglages) {
  double R = 0;
  if (!TryStrToFloat(ATexte, R, AReglages)) throw EConvertError(SInvalidFloat, {ATexte});
  return R;
}

double StrToFloat(const QString& ATexte) { return StrToFloat(ATexte, FormatSettings); }

double StrToFloatDef(const QString& ATexte, double ADefaut, const TFormatSettings& AReglages) {
  double R = 0;
  return TryStrToFloat(ATexte, R, AReglages) ? R : ADefaut;
}

double StrToFloatDef(const QString& ATexte, double ADefaut) { return StrToFloatDef(ATexte, ADefaut, FormatSettings); }

QString FloatToStrFParDecimales(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                                const TFormatSettings& AReglages) {
  QString R;
  R.reserve(24);
  AjouterFlottant(R, AValeur, AFormat, APrecision, ADigits, AReglages);
  return R;
}

QString FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits,
                    const TFormatSettings& AReglages) {
  TTamponFixeRapide Tampon;
  const QStringView Rapide = EcrireFixeRapide(Tampon, AValeur, AFormat, APrecision, ADigits, AReglages);
  if (!Rapide.isEmpty()) return Rapide.toString();
  return FloatToStrFParDecimales(AValeur, AFormat, APrecision, ADigits, AReglages);
}

QString FloatToStrF(double AValeur, TFloatFormat AFormat, int APrecision, int ADigits) {
  return FloatToStrF(AValeur, AFormat, APrecision, ADigits, FormatSettings);
}

QString FloatToStr(double AValeur, const TFormatSettings& AReglages) {
  // Fifteen digits hide binary noise: 0.1 + 0.2 is written "0,3", not "0,30000000000000004".
  return FloatToStrF(AValeur, TFloatFormat::ffGeneral, 15, 0, AReglages);
}

QString FloatToStr(double AValeur) { return FloatToStr(AValeur, FormatSettings); }

QString FormatFloat(const QString& AFormat, double AValeur, const TFormatSettings& AReglages) {
  // NaN and infinities have no digits to place in a pattern, so they come out as NAN, INF or -INF.
  if (AFormat.isEmpty() || !std::isfinite(AValeur)) return FloatToStr(AValeur, AReglages);
  const TSections Sections = DecouperSections(AFormat);
  const auto Partie = [&](int AIndice) {
    return AIndice < Sections.Nombre && !Sections.Parties[AIndice].isEmpty() ? AIndice : 0;
  };
  int Choix = AValeur == 0 ? Partie(2) : AValeur < 0 ? Partie(1) : 0;
  TEcritureSection Ecriture(Sections.Parties[Choix], std::fabs(AValeur), AReglages);
  // A value that rounds to zero in its section changes section: -0.001 under "0.00;(0.00)" gives
  // "0,00", not "(0,00)".
  if (Ecriture.Zero() && Choix != Partie(2)) {
    // Rounded to zero: written as a zero, without sign.
    Choix = Partie(2);
    Ecriture = TEcritureSection(Sections.Parties[Choix], 0.0, AReglages);
  }
  QString R;
  R.reserve(AFormat.size() + 24);
  // A negative section supplies its own sign, so the minus is added just when the first section
  // stands in for it.
  if (AValeur < 0 && Choix == 0 && !Ecriture.Zero()) R.append(u'-');
  Ecriture.Ecrire(R);
  return R;
}

QString FormatFloat(const QString& AFormat, double AValeur) { return FormatFloat(AFormat, AValeur, FormatSettings); }
