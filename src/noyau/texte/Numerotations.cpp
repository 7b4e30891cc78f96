/*
 * Writes a list number in decimal, letters or Roman numerals, building the last two digit by
 * digit.
 */
#include "noyau/texte/Numerotations.h"

namespace {

QString Lettres(Integer AValeur) {
  // The mask also makes negative values positive; 65536 becomes 0 and gives no letters.
  Integer V = AValeur & 0xFFFF;
  QString Texte;
  while (V != 0) {
    const Integer R = V % 26;
    // There is no zero digit, so a remainder of 0 is a Z that borrows 26: 52 gives Z, then (52 -
    // 26) / 26 = 1 gives A, hence "AZ".
    if (R == 0) {
      Texte.prepend(u'Z');
      V -= 26;
    } else {
      Texte.prepend(QChar(u'A' + R - 1));
      V -= R;
    }
    V /= 26;
  }
  return Texte;
}

// One decimal digit with its unit, five and ten letters.
QString ChiffreRomain(Integer AChiffre, QChar AUn, QChar ACinq, QChar ADix) {
  switch (AChiffre) {
  case 1:
  case 2:
  case 3: return QString(AChiffre, AUn);
  case 4: return QString(AUn) + ACinq;
  case 5:
  case 6:
  case 7:
  case 8: return ACinq + QString(AChiffre - 5, AUn);
  case 9: return QString(AUn) + ADix;
  default: return {};
  }
}

QString Romain(Integer AValeur) {
  // 949 gives CM, XL and IX.
  return ChiffreRomain(AValeur / 100, u'C', u'D', u'M') + ChiffreRomain(AValeur / 10 % 10, u'X', u'L', u'C') +
         ChiffreRomain(AValeur % 10, u'I', u'V', u'X');
}

}  // namespace

QString TNumerotation::IntToTypeNumerotation(Integer AValue, TypeNumerotation AFormat) {
  switch (AFormat) {
  case TypeNumerotation::n123: return QString::number(AValue);
  case TypeNumerotation::nABC: return Lettres(AValue);
  case TypeNumerotation::NRoman: return Romain(AValue);
  }
  return {};
}
