/*
 * Converts bytes to hexadecimal digits and back. The array versions delegate to the raw buffer
 * ones, and decoding reports failure by its result, except in HexaVersOctets, which turns it into
 * an exception.
 */
#include "noyau/texte/Hexa.h"

#include "plateforme/Exceptions.h"

String OctetsVersHexa(const void* ABuffer, std::size_t ATaille, bool AMajuscules) {
  const char* const Chiffres = AMajuscules ? "0123456789ABCDEF" : "0123456789abcdef";
  const auto* Octets = static_cast<const unsigned char*>(ABuffer);
  // Left uninitialised because the loop writes exactly two characters per byte.
  String Resultat(qsizetype(ATaille) * 2, Qt::Uninitialized);
  QChar* Sortie = Resultat.data();
  for (std::size_t I = 0; I < ATaille; ++I) {
    *Sortie++ = QLatin1Char(Chiffres[Octets[I] >> 4]);
    *Sortie++ = QLatin1Char(Chiffres[Octets[I] & 0x0F]);
  }
  return Resultat;
}

String TableauOctetsVersHexa(const TBytes& AOctets, bool AMajuscules) {
  return OctetsVersHexa(AOctets.constData(), std::size_t(AOctets.size()), AMajuscules);
}

bool ValeurChiffreHexa(QChar AChiffre, Byte& AValeur) {
  const char16_t C = AChiffre.unicode();
  if (C >= u'0' && C <= u'9')
    AValeur = Byte(C - u'0');
  else if (C >= u'A' && C <= u'F')
    AValeur = Byte(C - u'A' + 10);
  else if (C >= u'a' && C <= u'f')
    AValeur = Byte(C - u'a' + 10);
  else
    return false;
  return true;
}

bool TryHexaVersOctets(const String& ATexte, void* ABuffer, std::size_t ANbOctets) {
  // Tested before any write, so a text of the wrong length leaves the buffer untouched.
  if (std::size_t(ATexte.size()) != ANbOctets * 2) return false;
  auto* Octets = static_cast<unsigned char*>(ABuffer);
  for (std::size_t I = 0; I < ANbOctets; ++I) {
    Byte Haut;
    Byte Bas;
    if (!ValeurChiffreHexa(ATexte[qsizetype(2 * I)], Haut) || !ValeurChiffreHexa(ATexte[qsizetype(2 * I + 1)], Bas))
      return false;
    // "4F" gives 4 << 4 | 15, that is 79.
    Octets[I] = Byte(Haut << 4 | Bas);
  }
  return true;
}

void HexaVersOctets(const String& ATexte, void* ABuffer, std::size_t ANbOctets) {
  if (!TryHexaVersOctets(ATexte, ABuffer, ANbOctets)) throw EConvertError(Hexa_RS_ValeurHexaIncorrecte);
}

bool TryHexaVersTableauOctets(const String& ATexte, TBytes& AOctets) {
  // An odd length needs no test of its own: "ABC" makes one byte, whose two digits do not match
  // the three characters, and the call returns false.
  AOctets = TBytes(ATexte.size() / 2, '\0');
  return TryHexaVersOctets(ATexte, AOctets.data(), std::size_t(AOctets.size()));
}
