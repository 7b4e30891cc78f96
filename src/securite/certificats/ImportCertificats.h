#pragma once
// Certificate files read for an import into one store: PEM (certificates and an optional private key,
// enciphered or not), DER, or PKCS#12 with its password. The whole file is read before anything is written,
// and everything goes into the store given, the chain's certificates included.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/certificats/MagasinCertificats.h"

#include <QList>

inline constexpr TChaineRessource ImportCertificats_RS_LectureImpossible{u"Impossible de lire le fichier \"%s\" : %s",
                                                                         u"ImportCertificats_RS_LectureImpossible"};
inline constexpr TChaineRessource ImportCertificats_RS_AucunCertificat{
    u"Le fichier \"%s\" ne contient aucun certificat lisible (PEM, DER ou PKCS#12).",
    u"ImportCertificats_RS_AucunCertificat"};
inline constexpr TChaineRessource ImportCertificats_RS_MotDePasseIncorrect{
    u"Le mot de passe du fichier \"%s\" est incorrect.", u"ImportCertificats_RS_MotDePasseIncorrect"};

enum class TypeFichierCertificats : std::uint8_t { fcInconnu, fcPem, fcDer, fcPkcs12 };

// By the bytes' form, not by the file name.
TypeFichierCertificats GenreFichierCertificats(const TBytes& AOctets);
// The certificates of the bytes, the one with the private key first; ANom names the file in the errors.
QList<IRef<ICertificat>> LireFichierCertificats(const TBytes& AOctets, const String& AMotDePasse, const String& ANom);
// Reads the file, then adds each certificate to AMagasin; the stored copies.
QList<IRef<ICertificat>> ImporterFichierCertificats(const String& AChemin, const String& AMotDePasse,
                                                    IMagasinCertificats& AMagasin);
