#pragma once
// The ranges of multicast groups that the discovery may use: 224.0.0.0/4 for IPv4, ff00::/8 for IPv6.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource AdresseMulticast_RS_HorsPlage_SS{
    u"L'adresse du groupe multicast doit être dans la plage d'adresses IP %0:s - %1:s.",
    u"AdresseMulticast_RS_HorsPlage_SS"};

bool EstAdresseMulticastIPv4(const TBytes& AAdresse);
bool EstAdresseMulticastIPv6(const TBytes& AAdresse);
// Raise Exception(AdresseMulticast_RS_HorsPlage_SS) with the first and last address of the range.
void VerifierAdresseMulticastIPv4(const TBytes& AAdresse);
void VerifierAdresseMulticastIPv6(const TBytes& AAdresse);
