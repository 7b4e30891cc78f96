#pragma once
// The two datagrams of the UDP discovery. A request is the discovery signature and the UTF-8 text
// "Demande présence serveur depuis <console>"; an answer is the envelope that ExtraireDonneesReponseUDP
// opens, around the XML of the server's record. Stateless: any thread.

#include "plateforme/Types.h"

class TEnvoiHostServeurAncien;

inline constexpr Word PortDecouverteParDefaut = 55200;

// ANomConsole: the console's display name with its version.
TBytes ConstruireDemandeDecouverte(const String& ANomConsole);
// A datagram that begins with the signature and carries a text after it.
bool EstDemandeDecouverte(const TBytes& ADatagramme);
// The envelope around APayload (at least one byte), as a server sends it.
TBytes ConstruireReponseDecouverte(const TBytes& APayload);
// True, with the record read, for a well-formed answer; any fault leaves the answer dropped.
bool LireReponseDecouverte(const TBytes& ADatagramme, TEnvoiHostServeurAncien& AHote);
