/*
 * Frames the discovery datagrams: both kinds start with the same eight signature bytes, and an
 * answer adds a four-byte control value before its payload. Opening an answer is left to
 * ExtraireDonneesReponseUDP, which must agree with the layout built here.
 */
#include "serveurs/decouverte/DatagrammesDecouverte.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/calcul/MethodesMathematique.h"
#include "securite/certificats/ReponseDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"

#include <QtEndian>

namespace {

constexpr qsizetype TailleSignature = 8;

TBytes Signature() {
  TBytes Octets(TailleSignature, '\0');
  qToLittleEndian<UInt64>(SignatureDecouverte, Octets.data());
  return Octets;
}

}  // namespace

TBytes ConstruireDemandeDecouverte(const String& ANomConsole) {
  return Signature() + (u"Demande présence serveur depuis "_s + ANomConsole).toUtf8();
}

bool EstDemandeDecouverte(const TBytes& ADatagramme) {
  return ADatagramme.size() > TailleSignature && ADatagramme.startsWith(Signature());
}

TBytes ConstruireReponseDecouverte(const TBytes& APayload) {
  TBytes Controle(4, '\0');
  // The CRC covers the payload alone, which starts at byte 12, after 8 of signature and 4 of
  // control.
  const Cardinal Crc =
      TMethodesMathematique::Crc32(APayload.constData(), static_cast<Cardinal>(APayload.size()), 0xFFFFFFFFu);
  qToLittleEndian<Cardinal>(Crc ^ ConstanteControleDecouverte, Controle.data());
  return Signature() + Controle + APayload;
}

bool LireReponseDecouverte(const TBytes& ADatagramme, TEnvoiHostServeurAncien& AHote) {
  const TBytes Payload = ExtraireDonneesReponseUDP(ADatagramme);
  // An empty payload counts as a refused envelope, and AHote is then left untouched.
  return !Payload.isEmpty() && AHote.Deserialiser(Payload);
}
