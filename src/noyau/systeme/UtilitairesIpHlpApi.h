#pragma once
// The machine's network names.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RS_EchecGetNetworkParams_DS{
    u"Impossible d'accéder aux paramètres réseau (0x%.8x) : %s", u"RS_EchecGetNetworkParams_DS"};

// The host name and its DNS domain (from the host's full name, "" when it has none). Raises
// RS_EchecGetNetworkParams_DS with the system error when the host name cannot be read.
void LireParametresReseau(String& ANomHote, String& ANomDomaine);
// The host name, followed by "." and the domain when the domain is not empty.
String GetNomCompletPoste();
// Splits a full name at its first ".": "poste.exemple.fr" gives "poste" and "exemple.fr".
void SeparerNomComplet(const String& ANomComplet, String& ANomHote, String& ANomDomaine);
