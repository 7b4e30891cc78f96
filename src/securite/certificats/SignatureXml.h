#pragma once
// XML signatures with a certificate's private key, through xmlsec. The signature handle is the Signature
// element of a template built with xmlsec (xmlSecTmplSignatureCreate and its references): the methods given
// replace the template's, and the key information becomes the signer's certificate alone.
// The library is initialised once per process; a call is made by one thread at a time per document.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

struct _xmlNode;
struct x509_st;
struct evp_pkey_st;

inline constexpr TChaineRessource SignatureXml_RS_ElementManquant{
    u"Signature XML impossible : l'élément %s manque au modèle de signature.", u"SignatureXml_RS_ElementManquant"};
inline constexpr TChaineRessource SignatureXml_RS_InitialisationImpossible{
    u"Impossible d'initialiser la bibliothèque de signatures XML (%s).", u"SignatureXml_RS_InitialisationImpossible"};

// Method identifiers of the W3C recommendations.
inline constexpr char16_t MethodeSignatureRsaSha256[] = u"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
inline constexpr char16_t MethodeCanonisationExclusive[] = u"http://www.w3.org/2001/10/xml-exc-c14n#";

// Signs in place. A failure raises EExceptionChiffrement with "Signature impossible (...)" naming the xmlsec
// call and its reason.
void SignerElementXml(_xmlNode* ASignature, evp_pkey_st* AClePrivee, x509_st* ACertificat,
                      const String& AMethodeSignature, const String& AMethodeCanonisation);
