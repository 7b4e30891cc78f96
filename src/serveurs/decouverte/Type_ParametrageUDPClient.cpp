/*
 * Builds the default search settings around a caller's port; explicit lengths keep the zero bytes
 * of the literals.
 */
#include "serveurs/decouverte/Type_ParametrageUDPClient.h"

TypeParametresRechercheUDPClient TypeParametresRechercheUDPClient::Create(Word APort) {
  TypeParametresRechercheUDPClient Resultat;
  Resultat.PortUDP = APort;
  Resultat.AdresseMulticastIPv4 = TBytes("\xEF\xC0\x00\x30", 4);
  Resultat.AdresseMulticastIPv6 = TBytes("\xFF\x88\0\0\0\0\0\0\0\0\0\0\0\0\0\x30", 16);
  return Resultat;
}
