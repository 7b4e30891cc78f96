/*
 * Checks a datagram's size, then its signature, then its check value, and copies out what follows
 * the header. The size test must come first, since the later reads use fixed offsets.
 */
#include "securite/certificats/ReponseDecouverte.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/calcul/MethodesMathematique.h"

#include <QtEndian>

namespace {

constexpr qsizetype TailleSignature = 8;
constexpr qsizetype TailleEnTete = TailleSignature + 4;

}  // namespace

TBytes ExtraireDonneesReponseUDP(const TBytes& ADatagramme) {
  // The header takes 8 + 4 = 12 bytes, so 13 is the smallest size accepted.
  if (ADatagramme.size() <= TailleEnTete) return {};
  const char* Octets = ADatagramme.constData();
  if (qFromLittleEndian<UInt64>(Octets) != SignatureDecouverte) return {};
  const Cardinal Controle = qFromLittleEndian<Cardinal>(Octets + TailleSignature);
  const Cardinal Crc = TMethodesMathematique::Crc32(
      Octets + TailleEnTete, static_cast<Cardinal>(ADatagramme.size() - TailleEnTete), 0xFFFFFFFFu);
  if ((Crc ^ ConstanteControleDecouverte) != Controle) return {};
  return TBytes(Octets + TailleEnTete, ADatagramme.size() - TailleEnTete);
}
