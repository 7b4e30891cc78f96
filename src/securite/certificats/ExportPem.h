#pragma once
// A certificate and its private key as PEM text, for a program that reads them from files (the relays'
// HTTPS bindings): the certificate, and the key unenciphered in PKCS#8.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

struct ICertificat;

inline constexpr TChaineRessource ExportPem_RS_ExportImpossible{
    u"Impossible d'écrire le certificat en PEM [0x%0:.8x] : %1:s", u"ExportPem_RS_ExportImpossible"};

TBytes CertificatEnPem(ICertificat& ACertificat);
// Certificat_RS_ClePriveeInaccessible without a private key.
TBytes ClePriveeEnPem(ICertificat& ACertificat);
