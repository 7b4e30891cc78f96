/*
 * Expands a Delphi-style format string against a list of typed arguments. Format builds a one-shot
 * TFormateur, whose Executer walks the format once, copies literal runs and hands each directive
 * to LireDirective. That method parses the optional fields, takes the next argument and passes
 * both to Convertir, which checks the kind and calls the integer, text or real writer. Cursor,
 * argument index and output are shared members, so the order in which fields are read decides
 * which argument each one consumes. Errors leave as EConvertError, and no partial text is
 * returned.
 */
#include "plateforme/Format.h"

#include "plateforme/Exceptions.h"
#include "plateforme/FormatSettings.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"

#include <algorithm>
#include <charconv>
#include <limits>

// FUtf16 tells which union member is live for a Chaine, so it must be tested before the pointer is
// read. The char16_t form is read up to its terminating zero.
QString TVarRec::Chaine() const {
  switch (FGenre) {
  case Genre::Chaine: return FUtf16 ? QString::fromUtf16(FTexte) : *FChaine;
  case Genre::Caractere: return QString(QChar(static_cast<char16_t>(FEntier)));
  default: return {};
  }
}

QStringView TVarRec::VueChaine() const {
  if (FGenre != Genre::Chaine) return {};
  return FUtf16 ? QStringView(FTexte) : QStringView(*FChaine);
}

namespace {

// Neither digits nor '*'.
constexpr int KAucun = std::numeric_limits<int>::min();
// Widths and precisions beyond this are taken for a broken format rather than allocated.
constexpr int KNombreMax = 0xFFFF;
// The RTL quotes at most this many characters of the format in its messages.
constexpr qsizetype KExtraitMax = 31;

// Fields of one directive once parsed; a Largeur of 0 means no padding, and a Precision of 0 is
// distinct from none.
struct TDirective {
  int Largeur = 0;
  int Precision = -1;  // none
  bool Gauche = false;
};

// One pass over the format, appending literal runs and converted arguments to a reserved output.
class TFormateur {
public:
  TFormateur(const QString& AFormat, std::initializer_list<TVarRec> AArgs, const TFormatSettings& AReglages)
      : FFormat(AFormat),
        FP(AFormat.constData()),
        FFin(FP + AFormat.size()),
        FArgs(AArgs.begin()),
        FNbArgs(AArgs.size()),
        FReglages(AReglages) {
    // Sixteen characters per argument is only a guess to limit reallocations; the output still
    // grows past it.
    FSortie.reserve(AFormat.size() + 16 * static_cast<qsizetype>(AArgs.size()));
  }

  QString Executer() {
    while (FP != FFin) {
      const QChar* Debut = FP;
      while (FP != FFin && *FP != u'%')
        ++FP;
      FSortie.append(Debut, FP - Debut);
      // The literal run reached the end of the format. A lone '%' at the end is different: it goes
      // on to LireDirective, which raises SInvalidFormat.
      if (FP == FFin) break;
      ++FP;
      if (FP != FFin && *FP == u'%') {
        FSortie.append(u'%');
        ++FP;
      } else {
        LireDirective();
      }
    }
    // A member is not moved implicitly on return, hence the explicit move. It leaves FSortie
    // emptied, so Executer is called once per object.
    return std::move(FSortie);
  }

private:
  [[noreturn]] void Erreur(const TChaineRessource& AMessage) const {
    throw EConvertError(AMessage, {FFormat.left(KExtraitMax)});
  }

  // Hands out arguments in order, shared by values and '*'. With "%*d" and {5, 42}, the width
  // takes 5 first, then the value takes 42, giving "   42".
  const TVarRec& Argument() {
    if (FIndex >= FNbArgs) Erreur(SArgumentMissing);
    return FArgs[FIndex++];
  }

  // Digits or '*' (an int argument, possibly negative); AAucun when neither.
  int Nombre(int AAucun) {
    if (FP != FFin && *FP == u'*') {
      ++FP;
      const TVarRec& A = Argument();
      // Only a plain int will do for '*', which also makes the narrowing cast below lossless.
      if (A.GetGenre() != TVarRec::Genre::Entier) Erreur(SInvalidFormat);
      return static_cast<int>(A.Entier());
    }
    if (FP == FFin || *FP < u'0' || *FP > u'9') return AAucun;
    int N = 0;
    for (; FP != FFin && *FP >= u'0' && *FP <= u'9'; ++FP) {
      N = N * 10 + (FP->unicode() - u'0');
      // Checked at each digit, so N is at most 65535 before the next multiplication and cannot
      // overflow an int.
      if (N > KNombreMax) Erreur(SInvalidFormat);
    }
    return N;
  }

  // "%[index:][-][width][.prec]type", the '%' already read.
  void LireDirective() {
    TDirective S;
    // This first number may be an index or a width; only the ':' after it tells which.
    int N = Nombre(KAucun);
    if (FP != FFin && *FP == u':') {
      ++FP;
      if (N == KAucun) N = 0;
      if (N < 0) Erreur(SArgumentMissing);
      // Moves the shared index for good: after "%1:s", a plain "%s" takes argument 2.
      FIndex = static_cast<std::size_t>(N);
      N = Nombre(KAucun);
    }
    if (FP != FFin && *FP == u'-') {
      ++FP;
      S.Gauche = true;
      N = Nombre(KAucun);
    }
    // KAucun and negative '*' widths both become 0; a negative width does not switch to left
    // alignment.
    S.Largeur = std::max(N, 0);
    if (FP != FFin && *FP == u'.') {
      ++FP;
      // A '.' with no number means precision 0, while a negative '*' is brought back to -1, which
      // means none.
      S.Precision = std::max(Nombre(0), -1);
    }
    if (FP == FFin) Erreur(SInvalidFormat);
    const char16_t Type = FP->toLower().unicode();
    ++FP;
    // The argument is taken before the type is checked, so an unknown type with no argument left
    // raises SArgumentMissing rather than SInvalidFormat.
    Convertir(Type, Argument(), S);
  }

  void Convertir(char16_t AType, const TVarRec& A, const TDirective& S) {
    using Genre = TVarRec::Genre;
    const Genre G = A.GetGenre();
    const bool Entier = G == Genre::Entier || G == Genre::Entier64;
    switch (AType) {
    case u'd':
      if (!Entier) Erreur(SInvalidFormat);
      // Negating in unsigned arithmetic gives the right magnitude even for the lowest Int64, whose
      // opposite does not fit in an Int64.
      EcrireEntier(A.Entier() < 0 ? 0 - static_cast<UInt64>(A.Entier()) : static_cast<UInt64>(A.Entier()),
                   A.Entier() < 0, 10, S);
      return;
    case u'u':
    case u'x':
      if (!Entier) Erreur(SInvalidFormat);
      // An int argument keeps its 32-bit two's complement, as in the RTL.
      EcrireEntier(G == Genre::Entier ? static_cast<Cardinal>(A.Entier()) : static_cast<UInt64>(A.Entier()), false,
                   AType == u'x' ? 16 : 10, S);
      return;
    case u'p':
      if (G != Genre::Pointeur) Erreur(SInvalidFormat);
      // The precision written in the format is replaced by the full pointer size, for example 16
      // digits when pointers take 8 bytes.
      EcrireEntier(reinterpret_cast<quintptr>(A.Pointeur()), false, 16,
                   {S.Largeur, 2 * static_cast<int>(sizeof(void*)), S.Gauche});
      return;
    case u's': EcrireChaine(A, S); return;
    case u'e':
    case u'f':
    case u'g':
    case u'n':
    case u'm':
      if (G != Genre::Reel) Erreur(SInvalidFormat);
      EcrireReel(AType, A.Reel(), S);
      return;
    default: Erreur(SInvalidFormat);
    }
  }

  // A negative count adds nothing, so a width smaller than the text never truncates it.
  void Remplir(int ANombre) { FSortie.resize(FSortie.size() + std::max(ANombre, 0), u' '); }

  void EcrireEntier(UInt64 AMagnitude, bool ANegatif, int ABase, const TDirective& S) {
    char Chiffres[24];
    const auto Resultat = std::to_chars(Chiffres, Chiffres + sizeof Chiffres, AMagnitude, ABase);
    const int NbChiffres = static_cast<int>(Resultat.ptr - Chiffres);
    const int Zeros = std::max(S.Precision - NbChiffres, 0);
    // For "%8.3d" and -42 there are 2 digits and 1 zero, so 8 - 1 - 1 - 2 leaves 4 spaces: "
    // -042".
    const int Vide = S.Largeur - (ANegatif ? 1 : 0) - Zeros - NbChiffres;
    if (!S.Gauche) Remplir(Vide);
    if (ANegatif) FSortie.append(u'-');
    FSortie.resize(FSortie.size() + Zeros, u'0');
    for (const char* P = Chiffres; P != Resultat.ptr; ++P)
      FSortie.append(QLatin1Char(*P >= 'a' ? static_cast<char>(*P - 'a' + 'A') : *P));
    if (S.Gauche) Remplir(Vide);
  }

  void EcrireTexte(QStringView ATexte, const TDirective& S) {
    // The size is capped before the cast so that a very long text cannot overflow the int.
    const int Vide = S.Largeur - static_cast<int>(std::min<qsizetype>(ATexte.size(), KNombreMax));
    if (!S.Gauche) Remplir(Vide);
    FSortie.append(ATexte);
    if (S.Gauche) Remplir(Vide);
  }

  void EcrireChaine(const TVarRec& A, const TDirective& S) {
    QStringView Texte;
    // Declared outside the branch because Texte points at it until EcrireTexte has copied the
    // character.
    QChar Caractere;
    if (A.GetGenre() == TVarRec::Genre::Chaine) {
      Texte = A.VueChaine();
    } else if (A.GetGenre() == TVarRec::Genre::Caractere) {
      Caractere = QChar(static_cast<char16_t>(A.Entier()));
      Texte = QStringView(&Caractere, 1);
    } else {
      Erreur(SInvalidFormat);
    }
    // For text the precision is a maximum length: "%.3s" of "bonjour" gives "bon", and a precision
    // of 0 gives nothing.
    if (S.Precision >= 0 && S.Precision < Texte.size()) Texte = Texte.left(S.Precision);
    EcrireTexte(Texte, S);
  }

  void EcrireReel(char16_t AType, double AValeur, const TDirective& S) {
    // e and g: significant digits (15 by default) and 3 exponent digits; f, n, m: decimals.
    const bool Decimales = AType == u'f' || AType == u'n' || AType == u'm';
    const int Defaut = !Decimales ? 15 : AType == u'm' ? FReglages.CurrencyDecimals : 2;
    // A precision above 18 is dropped rather than clamped: "%.20f" writes 2 decimals, not 18.
    const int P = S.Precision >= 0 && S.Precision <= 18 ? S.Precision : Defaut;
    TFloatFormat Genre = TFloatFormat::ffFixed;
    switch (AType) {
    case u'e': Genre = TFloatFormat::ffExponent; break;
    case u'g': Genre = TFloatFormat::ffGeneral; break;
    case u'n': Genre = TFloatFormat::ffNumber; break;
    case u'm': Genre = TFloatFormat::ffCurrency; break;
    default: break;
    }
    const QString Texte = Decimales ? FloatToStrF(AValeur, Genre, 18, P, FReglages)
                                    : FloatToStrF(AValeur, Genre, P, 3, FReglages);
    EcrireTexte(Texte, S);
  }

  const QString& FFormat;
  const QChar* FP;
  const QChar* FFin;
  // Points into the caller's initializer_list, so the formatter must not outlive the call to
  // Format.
  const TVarRec* FArgs;
  std::size_t FNbArgs;
  std::size_t FIndex = 0;
  const TFormatSettings& FReglages;
  QString FSortie;
};

}  // namespace

QString Format(const QString& AFormat, std::initializer_list<TVarRec> AArgs, const TFormatSettings& AReglages) {
  return TFormateur(AFormat, AArgs, AReglages).Executer();
}

QString Format(const QString& AFormat, std::initializer_list<TVarRec> AArgs) {
  return Format(AFormat, AArgs, FormatSettings);
}
