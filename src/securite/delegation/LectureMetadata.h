#pragma once
// What the readers of providers' XML metadata share: the namespaces, the reading of the signing
// certificates, the order of the claims and the contact status of a document read from a local file.
// The documents come from outside servers: they are read without DTD, entities or network access.

#include "noyau/types/Type_Claim.h"
#include "noyau/types/Type_StatutContactServeur.h"
#include "objets/xml/DomXml.h"
#include "plateforme/ChaineRessource.h"
#include "securite/certificats/Certificat.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>

inline constexpr TChaineRessource LectureMetadata_RS_Base64Incorrect_D{
    u"Le certificat de signature n° %d des métadonnées n'est pas du Base64 correct",
    u"LectureMetadata_RS_Base64Incorrect_D"};

inline constexpr char16_t CEspaceNomsMetadataSaml[] = u"urn:oasis:names:tc:SAML:2.0:metadata";
inline constexpr char16_t CEspaceNomsAssertionSaml[] = u"urn:oasis:names:tc:SAML:2.0:assertion";
inline constexpr char16_t CEspaceNomsSignatureXml[] = u"http://www.w3.org/2000/09/xmldsig#";
inline constexpr char16_t CEspaceNomsSchemaInstance[] = u"http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char16_t CEspaceNomsWsFederation[] = u"http://docs.oasis-open.org/wsfed/federation/200706";
inline constexpr char16_t CEspaceNomsWsAddressing[] = u"http://www.w3.org/2005/08/addressing";
inline constexpr char16_t CEspaceNomsWsFedAutorisation[] = u"http://docs.oasis-open.org/wsfed/authorization/200706";
inline constexpr char16_t CProtocoleSaml2[] = u"urn:oasis:names:tc:SAML:2.0:protocol";

using TypeEspacesNoms = QList<std::pair<String, String>>;

// True for an HTML page, which a provider's server may give in place of its metadata: a document of another
// kind, whether or not it is XML.
bool EstPageHtml(const TBytes& AOctets);

// The document of AOctets with the prefixes of AEspaces declared for XPath; a root other than a metadata
// descriptor simply holds none. EDOMParseError for a document that is not XML or declares a document type.
IDOMDocument ChargerMetadata(const TBytes& AOctets, const TypeEspacesNoms& AEspaces);

// The Base64 texts that AXPath selects under ANoeud, each loaded as a certificate, in document order. One
// that does not decode (LectureMetadata_RS_Base64Incorrect_D) or load raises.
QList<IRef<ICertificat>> LireCertificatsSignature(const IDOMNode& ANoeud, const String& AXPath);

// By description, comparing the texts' code units.
void TrierClaimsParDescription(QList<TypeClaim>& AClaims);

// The reading of a local copy: scs_Inconnu with neither file nor URL, scs_Erreur when the file cannot be
// read or ALire raises (AEffacer then empties the result, so that nothing half read is used), else ALire's
// own status.
TypeStatutContactServeur LireDocumentLocal(const String& ANomFichier, const String& AUrl,
                                           const std::function<TypeStatutContactServeur(const TBytes&)>& ALire,
                                           const std::function<void()>& AEffacer);

// LireDocumentLocal for a reader whose result carries its status in ServeurWsFedContacte.
template <class TResultat>
TResultat InterpreterDocumentLocal(const String& ANomFichier, const String& AUrl,
                                   TResultat (*AInterpreterOctets)(const TBytes& AOctets)) {
  TResultat Resultat;
  Resultat.ServeurWsFedContacte = LireDocumentLocal(
      ANomFichier, AUrl,
      [&](const TBytes& AOctets) {
        Resultat = AInterpreterOctets(AOctets);
        return Resultat.ServeurWsFedContacte;
      },
      [&] { Resultat = {}; });
  return Resultat;
}
