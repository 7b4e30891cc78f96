/*
 * Converts GUIDs to and from text and bytes, draws random ones and hashes them. Byte conversions
 * go through EcrireOctets and LireOctets, which fix the field order, and text parsing goes through
 * Analyser, so the layout rules stay in one place.
 */
#include "plateforme/Guid.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QHashFunctions>
#include <QRandomGenerator>

namespace {

// Writes the high digit first, padded with zeros, and moves the caller's cursor on: 0x1A over 4
// digits gives "001A".
void EcrireHexa(char16_t*& ACurseur, std::uint32_t AValeur, int ANombreChiffres) {
  constexpr char16_t CChiffres[] = u"0123456789ABCDEF";
  for (int I = ANombreChiffres - 1; I >= 0; --I)
    *ACurseur++ = CChiffres[(AValeur >> (4 * I)) & 0xF];
}

}  // namespace

TBytes TGUID::ToByteArray() const {
  TBytes Octets(TailleOctets, Qt::Uninitialized);
  EcrireOctets(reinterpret_cast<Byte*>(Octets.data()));
  return Octets;
}

TGUID TGUID::Create(const TBytes& AOctets, qsizetype AIndexDepart) {
  // The index is checked first, and the size is compared by subtraction so that a huge index
  // cannot overflow a sum.
  if (AIndexDepart < 0 || AIndexDepart > AOctets.size() ||
      AOctets.size() - AIndexDepart < static_cast<qsizetype>(TailleOctets))
    throw EArgumentException(SInvalidGuidArray, {AIndexDepart});
  return LireOctets(reinterpret_cast<const Byte*>(AOctets.constData()) + AIndexDepart);
}

String GUIDToString(const TGUID& AGuid) {
  // Holds no terminating zero: 32 digits, 4 hyphens and 2 braces make exactly 38 characters, and
  // the length is passed explicitly below.
  char16_t Texte[TGUID::LongueurTexte];
  char16_t* LCurseur = Texte;
  *LCurseur++ = u'{';
  EcrireHexa(LCurseur, AGuid.D1, 8);
  *LCurseur++ = u'-';
  EcrireHexa(LCurseur, AGuid.D2, 4);
  *LCurseur++ = u'-';
  EcrireHexa(LCurseur, AGuid.D3, 4);
  *LCurseur++ = u'-';
  for (std::size_t I = 0; I < AGuid.D4.size(); ++I) {
    // The text splits D4 into 2 and 6 bytes.
    if (I == 2) *LCurseur++ = u'-';
    EcrireHexa(LCurseur, AGuid.D4[I], 2);
  }
  *LCurseur++ = u'}';
  return String(reinterpret_cast<const QChar*>(Texte), TGUID::LongueurTexte);
}

bool TryStringToGUID(const String& ATexte, TGUID& AGuid) {
  // Analyser fills fields as it reads them, so a local keeps AGuid unchanged when the text turns
  // out malformed.
  TGUID LGuid;
  if (!TGUID::Analyser(ATexte.utf16(), static_cast<std::size_t>(ATexte.size()), LGuid)) return false;
  AGuid = LGuid;
  return true;
}

TGUID StringToGUID(const String& ATexte) {
  TGUID LGuid;
  if (!TryStringToGUID(ATexte, LGuid)) throw EConvertError(SInvalidGUID, {ATexte});
  return LGuid;
}

TGUID CreateGUID() {
  std::array<quint32, 4> Aleas;
  QRandomGenerator::system()->fillRange(Aleas.data(), Aleas.size());
  std::array<Byte, TGUID::TailleOctets> Octets;
  // Each 32-bit word gives four bytes, low byte first: byte 5 is bits 8 to 15 of word 1.
  for (std::size_t I = 0; I < Octets.size(); ++I)
    Octets[I] = static_cast<Byte>(Aleas[I / 4] >> (8 * (I % 4)));
  TGUID LGuid = TGUID::LireOctets(Octets.data());
  // RFC 4122: version 4 in the high nibble of D3, variant 10xx in the first byte of D4.
  LGuid.D3 = static_cast<Word>((LGuid.D3 & 0x0FFF) | 0x4000);
  // Clears the two top bits and sets the highest: 0xFF becomes 0xBF.
  LGuid.D4[0] = static_cast<Byte>((LGuid.D4[0] & 0x3F) | 0x80);
  return LGuid;
}

std::size_t qHash(const TGUID& AGuid, std::size_t ASemence) noexcept {
  std::array<Byte, TGUID::TailleOctets> Octets;
  AGuid.EcrireOctets(Octets.data());
  return qHashBits(Octets.data(), Octets.size(), ASemence);
}
