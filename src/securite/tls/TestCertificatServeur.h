#pragma once
// Checks of a certificate meant for a TLS server, before it is bound to the machine's HTTP server.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct ICertificat;

inline constexpr TChaineRessource TestCertificatServeur_RS_Introuvable{u"Le certificat est introuvable.",
                                                                       u"TestCertificatServeur_RS_Introuvable"};
inline constexpr TChaineRessource TestCertificatServeur_RS_PasServeur{
    u"Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un serveur distant.",
    u"TestCertificatServeur_RS_PasServeur"};
inline constexpr TChaineRessource TestCertificatServeur_RS_SansClePrivee{
    u"Le certificat ne convient pas car il n'y a pas de clé privée associée.",
    u"TestCertificatServeur_RS_SansClePrivee"};
inline constexpr TChaineRessource TestCertificatServeur_RS_Validite{u"Le certificat n'est valide que du %0:s au %1:s.",
                                                                    u"TestCertificatServeur_RS_Validite"};
inline constexpr TChaineRessource TestCertificatServeur_RS_Chaine{
    u"Le certificat ne convient pas (%2:s, 0x%0:.8x) : %1:s", u"TestCertificatServeur_RS_Chaine"};
inline constexpr TChaineRessource TestCertificatServeur_RS_ChaineIncomplete{
    u"Le certificat ne convient pas car le certificat racine ou un certificat intermédiaire est manquant. "
    u"Veuillez faire installer par un administrateur le certificat racine dans le magasin \"ROOT\" et les "
    u"certificats intermédiaires dans le magasin \"CA\" de la machine.",
    u"TestCertificatServeur_RS_ChaineIncomplete"};
inline constexpr TChaineRessource TestCertificatServeur_RS_EchangesImpossibles{
    u"Les échanges de données ne peuvent pas être sécurisés avec ce certificat",
    u"TestCertificatServeur_RS_EchangesImpossibles"};

// Raises on the first failed condition: a certificate given, for server authentication, with its private
// key, valid now (dates in local time and the user's format), and whose chain reaches a trusted root
// (ConfianceCertificats.h) through the machine's "CA" store or the certificates it holds. The verdict of
// the chain is read; no store is ever changed. With AClePriveeAilleurs the key is another account's file,
// which the caller has found: the certificate is not asked to hold it.
void VerifierCertificatServeur(const IRef<ICertificat>& ACertificat, bool AClePriveeAilleurs = false);
// Raises unless a whole TLS exchange with the certificate, as the server of ANomServeur, succeeds in memory.
void TesterCertificatServeurTLS(const String& ANomServeur, const IRef<ICertificat>& ACertificat);
