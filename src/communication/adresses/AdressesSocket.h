#pragma once
// Socket addresses: from text and back, family checks, the port and the address inside them, name
// resolution. Addresses are the system's own; the family numbers of the original platform, which files and
// peers carry (IPv6 is 23 there), are mapped where they come in and go out.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>

#include <sys/socket.h>

using TAdresseSocket = sockaddr_storage;

inline constexpr TChaineRessource RS_AdresseInvalideDepuisChaine{u"Adresse invalide (WSAStringToAddress, %0:d) : %1:s",
                                                                 u"RS_AdresseInvalideDepuisChaine"};
inline constexpr TChaineRessource RS_AdresseInvalideEnChaine{u"Adresse invalide (WSAAddressToString, %0:d) : %1:s",
                                                             u"RS_AdresseInvalideEnChaine"};
inline constexpr TChaineRessource RS_AdresseProtocoleInvalide{
    u"L'adresse n'est pas une adresse valide pour ce protocole.", u"RS_AdresseProtocoleInvalide"};
inline constexpr TChaineRessource RS_EchecResolutionDns{
    u"Échec de la résolution DNS du nom \"%0:s\" (GetAddrInfoW, %1:d) : %2:s.\r\nVeuillez vérifier que l'adresse "
    u"saisie \"%0:s\" est correcte.",
    u"RS_EchecResolutionDns"};

// The family numbers as the original platform writes them.
inline constexpr Word FamilleWindowsIPv4 = 2;
inline constexpr Word FamilleWindowsIPv6 = 23;
// AF_INET or AF_INET6 from the platform's number, AF_UNSPEC for any other.
int FamilleDepuisWindows(Word AFamille);
// The platform's number of AF_INET or AF_INET6, 0 for any other.
Word FamilleVersWindows(int AFamille);

// AFamille is AF_INET or AF_INET6. An optional port follows the address (":80", "[::1]:80"), an IPv6
// address may carry a numeric scope ("%2"). For IPv4, the zeros that open a number are dropped first (the
// system would read them as octal) and a missing number reads 0: "010.001.000.005" is 10.1.0.5, "1.2.3."
// is 1.2.3.0. Exception(RS_AdresseInvalideDepuisChaine) for text that does not read.
TAdresseSocket AdresseSocketDepuisChaine(int AFamille, const String& ATexte);
// The address, its port after ":" when not 0 (IPv6 then in brackets).
// Exception(RS_AdresseInvalideEnChaine) for another family.
String AdresseSocketEnChaine(const TAdresseSocket& AAdresse);

// The address itself when its family is IPv4 (IPv6); Exception(RS_AdresseProtocoleInvalide) otherwise.
const TAdresseSocket& VerifierAdresseIPv4(const TAdresseSocket& AAdresse);
const TAdresseSocket& VerifierAdresseIPv6(const TAdresseSocket& AAdresse);
// Ports in host order, after the same check.
Word GetPortAdresseIPv4(const TAdresseSocket& AAdresse);
Word GetPortAdresseIPv6(const TAdresseSocket& AAdresse);
void SetPortAdresseIPv4(TAdresseSocket& AAdresse, Word APort);
void SetPortAdresseIPv6(TAdresseSocket& AAdresse, Word APort);
// Copy 4 (16) address bytes in network order; Exception "Adresse IP invalide." for another length. The
// family is not checked.
void SetAdresseIPv4(TAdresseSocket& AAdresse, const TBytes& AOctets);
void SetAdresseIPv6(TAdresseSocket& AAdresse, const TBytes& AOctets);

// getaddrinfo with these hints; the addresses in the order returned. Exception(RS_EchecResolutionDns).
QList<TAdresseSocket> ResoudreNomDns(const String& ANom, const String& AService, int AFlags, int AFamille,
                                     int ATypeSocket, int AProtocole);
// The first IPv4 address, else the first; AAdresses must not be empty.
const TAdresseSocket& GetPremiereAdresseIPv4(const QList<TAdresseSocket>& AAdresses);
