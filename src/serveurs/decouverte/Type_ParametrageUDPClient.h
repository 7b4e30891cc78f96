#pragma once
// Where the discovery sends its requests: one UDP port and two multicast groups. An empty address is not set.

#include "plateforme/Types.h"

struct TypeParametresRechercheUDPClient {
  Word PortUDP = 0;
  TBytes AdresseMulticastIPv4;
  TBytes AdresseMulticastIPv6;

  // APort with the default groups 239.192.0.48 and ff88::30.
  static TypeParametresRechercheUDPClient Create(Word APort);
  friend bool operator==(const TypeParametresRechercheUDPClient&, const TypeParametresRechercheUDPClient&) = default;
};
