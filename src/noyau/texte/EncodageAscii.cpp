#include "noyau/texte/EncodageAscii.h"

TBytes TEncodageAscii::GetBytes(const String& ATexte) const {
  TBytes Octets;
  Octets.reserve(ATexte.size());
  for (const QChar C : ATexte)
    Octets.append(C.unicode() < 128 ? char(C.unicode()) : '?');
  return Octets;
}

String TEncodageAscii::Decoder(const Byte* AOctets, qsizetype ANombre) const {
  return QString::fromLatin1(reinterpret_cast<const char*>(AOctets), ANombre);
}
