#include "securite/certificats/ReponseDecouverte.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/calcul/MethodesMathematique.h"

#include <QtEndian>

namespace {

constexpr qsizetype TailleSignature = 8;
constexpr qsizetype TailleEnTete = TailleSignature + 4;

} // namespace

TBytes ExtraireDonneesReponseUDP(const TBytes& ADatagramme) {
  if (ADatagramme.size() <= TailleEnTete)
    return {};
  const char* octets = ADatagramme.constData();
  if (qFromLittleEndian<UInt64>(octets) != SignatureDecouverte)
    return {};
  const Cardinal controle = qFromLittleEndian<Cardinal>(octets + TailleSignature);
  const Cardinal crc = TMethodesMathematique::Crc32(octets + TailleEnTete,
                                                    static_cast<Cardinal>(ADatagramme.size() - TailleEnTete),
                                                    0xFFFFFFFFu);
  if ((crc ^ ConstanteControleDecouverte) != controle)
    return {};
  return TBytes(octets + TailleEnTete, ADatagramme.size() - TailleEnTete);
}
