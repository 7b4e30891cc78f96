/*
 * Turns a SAML 2.0 identity provider's metadata into a login URL, signing certificates and a
 * sorted list of claims. Reading from a file goes through the shared local-copy routine, which
 * calls the byte reader back and answers an Exception with an error status and an empty result.
 * Called directly, the byte reader lets that exception reach its caller.
 */
#include "securite/delegation/InterpreteurMetadataSaml.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"

TInterpreteurMetadataSaml::TResultatInterpretation TInterpreteurMetadataSaml::Interpreter(const String& ANomFichier,
                                                                                          const String& AUrlMetadata) {
  return InterpreterDocumentLocal(ANomFichier, AUrlMetadata, &InterpreterOctets);
}

TInterpreteurMetadataSaml::TResultatInterpretation TInterpreteurMetadataSaml::InterpreterOctets(const TBytes& AOctets) {
  TResultatInterpretation Resultat;
  // Set before any parsing, so that both early returns below report a server that answered, with
  // no login URL, claim or certificate.
  Resultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
  if (EstPageHtml(AOctets)) return Resultat;
  const IDOMDocument Document = ChargerMetadata(AOctets, {{u"m"_s, QString::fromUtf16(CEspaceNomsMetadataSaml)},
                                                          {u"dsig"_s, QString::fromUtf16(CEspaceNomsSignatureXml)},
                                                          {u"s2"_s, QString::fromUtf16(CEspaceNomsAssertionSaml)}});
  IDOMNode Descripteur;
  // The provider's own document: in a federation's aggregate, the first identity provider would be anyone's.
  for (const IDOMNode& Noeud : Document.selectNodes(u"m:EntityDescriptor/m:IDPSSODescriptor"_s)) {
    // The attribute holds a space-separated list, hence a search and not an equality:
    // "urn:oasis:names:tc:SAML:1.1:protocol urn:oasis:names:tc:SAML:2.0:protocol" is accepted, the
    // first URI alone is passed over.
    if (TXMLUtils::ValeurAttribut(Noeud, u"protocolSupportEnumeration"_s)
            .contains(QString::fromUtf16(CProtocoleSaml2), Qt::CaseSensitive)) {
      Descripteur = Noeud;
      break;
    }
  }
  if (!Descripteur) return Resultat;
  Resultat.UrlLogin = TXMLUtils::ValeurTexte(
      Descripteur,
      u"m:SingleSignOnService[@Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\"]/@Location"_s, String());
  Resultat.CertificatsSignature = LireCertificatsSignature(
      Descripteur, u"m:KeyDescriptor[@use=\"signing\"]/dsig:KeyInfo/dsig:X509Data/dsig:X509Certificate/text()"_s);
  for (const IDOMNode& Attribut : Descripteur.selectNodes(u"s2:Attribute"_s)) {
    const IDOMElement Element = IDOMElement::Depuis(Attribut);
    // One incomplete attribute rejects the whole document, with the claims and certificates
    // already gathered.
    if (!Element.hasAttribute(u"Name"_s) || !Element.hasAttribute(u"FriendlyName"_s))
      throw Exception(InterpreteurMetadataSaml_RS_AttributIncomplet);
    Resultat.Claims << TypeClaim{Element.getAttribute(u"Name"_s), Element.getAttribute(u"FriendlyName"_s)};
  }
  TrierClaimsParDescription(Resultat.Claims);
  return Resultat;
}
