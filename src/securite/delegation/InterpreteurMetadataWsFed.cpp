/*
 * Extracts from WS-Federation metadata what a login needs: the address to send the user to, the
 * certificates that sign the answers and the claims on offer. The file entry point only wraps the
 * byte reader in the shared local-copy routine, which supplies the error status when the file
 * cannot be read or the reader raises an Exception. The byte reader itself knows a single status,
 * contacted, even when it finds nothing to extract.
 */
#include "securite/delegation/InterpreteurMetadataWsFed.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Exceptions.h"

TInterpreteurMetadataWsFed::TResultatInterpretation TInterpreteurMetadataWsFed::Interpreter(
    const String& ANomFichier, const String& AUrlMetadata) {
  return InterpreterDocumentLocal(ANomFichier, AUrlMetadata, &InterpreterOctets);
}

TInterpreteurMetadataWsFed::TResultatInterpretation TInterpreteurMetadataWsFed::InterpreterOctets(
    const TBytes& AOctets) {
  TResultatInterpretation Resultat;
  Resultat.ServeurWsFedContacte = TypeStatutContactServeur::scs_Contacte;
  if (EstPageHtml(AOctets)) return Resultat;
  const IDOMDocument Document =
      ChargerMetadata(AOctets, {{u"m"_s, QString::fromUtf16(CEspaceNomsMetadataSaml)},
                                {u"xsi"_s, QString::fromUtf16(CEspaceNomsSchemaInstance)},
                                {u"fed"_s, QString::fromUtf16(CEspaceNomsWsFederation)},
                                {u"dsig"_s, QString::fromUtf16(CEspaceNomsSignatureXml)},
                                {u"a"_s, QString::fromUtf16(CEspaceNomsWsAddressing)},
                                {u"auth"_s, QString::fromUtf16(CEspaceNomsWsFedAutorisation)}});
  // The provider's own document, not a federation's aggregate; the type's prefix is the document's choice.
  const IDOMNode Descripteur =
      Document.selectNode(u"m:EntityDescriptor/m:RoleDescriptor[@xsi:type = 'SecurityTokenServiceType' or "
                          "substring-after(@xsi:type, ':') = 'SecurityTokenServiceType']"_s);
  // For "fed:SecurityTokenServiceType", substring-after yields the part behind the colon. Without
  // a colon it yields an empty text, so the plain comparison is what accepts an unprefixed type.
  if (!Descripteur) return Resultat;
  // A reference: the writes below land in the result that is returned.
  TypeParamAuthWsFed& Param = Resultat.ParamAuthWsFed;
  Param.UrlLogin = TXMLUtils::ValeurTexte(
      Descripteur, u"fed:PassiveRequestorEndpoint/a:EndpointReference/a:Address/text()"_s, String());
  Resultat.CertificatsSignature = LireCertificatsSignature(
      Descripteur, u"m:KeyDescriptor[@use=\"signing\"]/dsig:KeyInfo/dsig:X509Data/dsig:X509Certificate/text()"_s);
  // A provider may offer no claim list; the claims then stay empty and the login URL and
  // certificates are still returned.
  if (const IDOMNode Offerts = Descripteur.selectNode(u"fed:ClaimTypesOffered"_s)) {
    for (const IDOMNode& Type : Offerts.selectNodes(u"auth:ClaimType"_s)) {
      const IDOMElement Element = IDOMElement::Depuis(Type);
      if (!Element.hasAttribute(u"Uri"_s)) throw Exception(InterpreteurMetadataWsFed_RS_ClaimSansUri);
      Param.Claims << TypeClaim{Element.getAttribute(u"Uri"_s),
                                TXMLUtils::ValeurTexte(Type, u"auth:Description/text()"_s, String())};
    }
  }
  TrierClaimsParDescription(Param.Claims);
  return Resultat;
}
