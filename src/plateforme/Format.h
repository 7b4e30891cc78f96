#pragma once
// Delphi-compatible Format: "%[index:][-][width][.prec]type" with d, u, x, s, e, f, g, n, m, p; "*" takes
// index, width or precision from the arguments; "%%" writes "%". d, u and x take precision as minimum digits
// and print an int argument in 32 bits (x of -1 is "FFFFFFFF"); e and g take significant digits (15 by default),
// f, n and m decimals (2, CurrencyDecimals for m), all through FloatToStrF. An argument of the wrong kind (an
// int for %f, a double for %d, a bool for anything) or a bad specifier raises EConvertError SInvalidFormat, a
// missing argument SArgumentMissing; the message quotes the first 31 characters of the format, as the RTL.

#include "plateforme/Types.h"

#include <initializer_list>

struct TFormatSettings;

// One argument of Format, as Delphi's TVarRec: the kind is fixed by the C++ type given.
class TVarRec {
public:
  enum class Genre : std::uint8_t { Entier, Entier64, Reel, Chaine, Caractere, Pointeur, Booleen };

  TVarRec(int AValeur) : FGenre(Genre::Entier), FEntier(AValeur) {}
  TVarRec(unsigned AValeur) : FGenre(Genre::Entier64), FEntier(AValeur) {}
  TVarRec(long AValeur) : FGenre(Genre::Entier64), FEntier(AValeur) {}
  TVarRec(long long AValeur) : FGenre(Genre::Entier64), FEntier(AValeur) {}
  TVarRec(unsigned long AValeur) : FGenre(Genre::Entier64), FEntier(static_cast<Int64>(AValeur)) {}
  TVarRec(unsigned long long AValeur) : FGenre(Genre::Entier64), FEntier(static_cast<Int64>(AValeur)) {}
  TVarRec(bool AValeur) : FGenre(Genre::Booleen), FEntier(AValeur) {}
  TVarRec(double AValeur) : FGenre(Genre::Reel), FReel(AValeur) {}
  TVarRec(const QString& AValeur) : FGenre(Genre::Chaine), FChaine(&AValeur) {}
  TVarRec(const char16_t* AValeur) : FGenre(Genre::Chaine), FUtf16(true), FTexte(AValeur) {}
  TVarRec(QChar AValeur) : FGenre(Genre::Caractere), FEntier(AValeur.unicode()) {}
  // Without it u'a' would be promoted to int and print as a number.
  TVarRec(char16_t AValeur) : FGenre(Genre::Caractere), FEntier(AValeur) {}
  TVarRec(const void* AValeur) : FGenre(Genre::Pointeur), FPointeur(AValeur) {}
  // Narrow literals are ambiguous between Latin-1 and UTF-8: pass QStringLiteral or u"..." instead.
  TVarRec(const char*) = delete;

  Genre GetGenre() const { return FGenre; }
  Int64 Entier() const { return FEntier; }
  double Reel() const { return FReel; }
  const void* Pointeur() const { return FPointeur; }
  // Text of a Chaine or Caractere argument; empty for the other kinds.
  QString Chaine() const;
  // Text of a Chaine argument without copying; valid as long as the argument is.
  QStringView VueChaine() const;

private:
  Genre FGenre;
  bool FUtf16 = false;  // Chaine given as a char16_t literal rather than a QString
  union {
    Int64 FEntier;
    double FReel;
    const QString* FChaine;
    const char16_t* FTexte;
    const void* FPointeur;
  };
};

QString Format(const QString& AFormat, std::initializer_list<TVarRec> AArgs);
QString Format(const QString& AFormat, std::initializer_list<TVarRec> AArgs, const TFormatSettings& AReglages);
