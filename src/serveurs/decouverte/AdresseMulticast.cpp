/*
 * Tells multicast addresses by their length and first byte, in network order; the Verifier
 * functions turn a negative answer into an exception quoting the accepted range.
 */
#include "serveurs/decouverte/AdresseMulticast.h"

#include "communication/adresses/AdressesIp.h"
#include "plateforme/Exceptions.h"

bool EstAdresseMulticastIPv4(const TBytes& AAdresse) {
  // The length is tested before the first byte is read. The mask keeps the high four bits: 239
  // (0xEF) gives 0xE0 and passes, 240 (0xF0) does not.
  return AAdresse.size() == 4 && (static_cast<Byte>(AAdresse[0]) & 0xF0) == 0xE0;
}

bool EstAdresseMulticastIPv6(const TBytes& AAdresse) {
  return AAdresse.size() == 16 && static_cast<Byte>(AAdresse[0]) == 0xFF;
}

void VerifierAdresseMulticastIPv4(const TBytes& AAdresse) {
  if (!EstAdresseMulticastIPv4(AAdresse))
    throw Exception(AdresseMulticast_RS_HorsPlage_SS, {u"224.0.0.0"_s, u"239.255.255.255"_s});
}

void VerifierAdresseMulticastIPv6(const TBytes& AAdresse) {
  if (!EstAdresseMulticastIPv6(AAdresse))
    throw Exception(AdresseMulticast_RS_HorsPlage_SS, {u"ff00::"_s, u"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"_s});
}
