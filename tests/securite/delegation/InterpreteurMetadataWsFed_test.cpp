/*
 * Feeds WS-Federation metadata to the interpreter and checks the login address, signing
 * certificates and claims. Federation builds one full document with several decoys, and the tests
 * vary it by text replacement: other prefixes, a missing attribute, or nesting in an aggregate.
 * Incorrect metadata throws, while a document of another kind counts as contacted and yields
 * nothing.
 */
#include "securite/delegation/InterpreteurMetadataWsFed.h"

#include "OutilsDelegation.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using TResultat = TInterpreteurMetadataWsFed::TResultatInterpretation;

// As a federation service publishes it: a signature block first, an application service role, then the
// token service role whose namespaces are declared on the role itself.
String Federation(const String& AMetadata, const String& AFed) {
  // %1 is the declaration of the metadata namespace and %2 the federation prefix, repeated
  // wherever that prefix is used. %3 is the certificate of the document's own signature, and %4
  // and %5 are those of the token service. The decoys are %3 and the application role's address,
  // neither of which may appear in a result.
  return uR"(<?xml version="1.0" encoding="utf-8"?>
<EntityDescriptor ID="_e1" entityID="http://sts.exemple.fr/adfs/services/trust" %1>
  <ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#"><ds:SignedInfo><ds:CanonicalizationMethod Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/><ds:SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"/><ds:Reference URI="#_e1"><ds:DigestValue>AAAA</ds:DigestValue></ds:Reference></ds:SignedInfo><ds:SignatureValue>AAAA</ds:SignatureValue><KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>%3</X509Certificate></X509Data></KeyInfo></ds:Signature>
  <RoleDescriptor xsi:type="%2:ApplicationServiceType" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:%2="http://docs.oasis-open.org/wsfed/federation/200706" protocolSupportEnumeration="http://docs.oasis-open.org/wsfed/federation/200706">
    <%2:PassiveRequestorEndpoint><EndpointReference xmlns="http://www.w3.org/2005/08/addressing"><Address>https://sts.exemple.fr/app</Address></EndpointReference></%2:PassiveRequestorEndpoint>
  </RoleDescriptor>
  <RoleDescriptor xsi:type="%2:SecurityTokenServiceType" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:%2="http://docs.oasis-open.org/wsfed/federation/200706" protocolSupportEnumeration="http://docs.oasis-open.org/wsfed/federation/200706">
    <KeyDescriptor use="signing"><KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>%4</X509Certificate></X509Data></KeyInfo></KeyDescriptor>
    <KeyDescriptor use="signing"><KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>%5</X509Certificate></X509Data></KeyInfo></KeyDescriptor>
    <%2:ClaimTypesOffered>
      <auth:ClaimType Uri="http://schemas.xmlsoap.org/ws/2005/05/identity/claims/upn" xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706"><auth:DisplayName>UPN</auth:DisplayName><auth:Description>UPN de l'utilisateur</auth:Description></auth:ClaimType>
      <auth:ClaimType Uri="http://schemas.xmlsoap.org/claims/Group" xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706"><auth:DisplayName>Groupe</auth:DisplayName></auth:ClaimType>
      <auth:ClaimType Uri="http://schemas.xmlsoap.org/ws/2005/05/identity/claims/name" xmlns:auth="http://docs.oasis-open.org/wsfed/authorization/200706"><auth:Description>Nom de l'utilisateur</auth:Description></auth:ClaimType>
    </%2:ClaimTypesOffered>
    <%2:PassiveRequestorEndpoint><EndpointReference xmlns="http://www.w3.org/2005/08/addressing"><Address>https://sts.exemple.fr/adfs/ls/</Address></EndpointReference></%2:PassiveRequestorEndpoint>
  </RoleDescriptor>
</EntityDescriptor>)"_s.arg(AMetadata, AFed, CertificatBase64("CN=signature-document"), CertificatBase64("CN=jeton1"),
                            CertificatBase64("CN=jeton2"));
}

TEST(InterpreteurMetadataWsFed, ServiceDeJetons) {
  // The metadata namespace as default or prefixed, the federation namespace under two prefixes.
  const String Espaces[][2] = {{u"xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\""_s, u"fed"_s},
                               {u"xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\""_s, u"wsfed"_s}};
  // Both rounds expect the same values, so the federation elements must be recognised by their
  // namespace and not by the prefix "fed".
  for (const auto& [Metadata, Fed] : Espaces) {
    const TResultat Resultat = TInterpreteurMetadataWsFed::InterpreterOctets(Federation(Metadata, Fed).toUtf8());
    EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte);
    // The application service role comes first with its own endpoint, /app, so this address shows
    // that the role was chosen by its xsi:type and not by position.
    EXPECT_EQ(Resultat.ParamAuthWsFed.UrlLogin, u"https://sts.exemple.fr/adfs/ls/"_s) << Fed.toStdString();
    // The document holds three certificates. The one in the ds:Signature block signs the metadata
    // itself and is not a token signing certificate, so two remain.
    ASSERT_EQ(Resultat.CertificatsSignature.size(), 2);
    EXPECT_EQ(NomSujet(Resultat.CertificatsSignature[0]), u"jeton1"_s);
    EXPECT_EQ(NomSujet(Resultat.CertificatsSignature[1]), u"jeton2"_s);
    const QList<TypeClaim>& Claims = Resultat.ParamAuthWsFed.Claims;
    ASSERT_EQ(Claims.size(), 3);
    // The claims come out ordered by description, not as in the document (upn, Group, name). Group
    // has a DisplayName but no Description: it stays empty, without falling back on the display
    // name, and so sorts first.
    EXPECT_EQ(Claims[0].Description, String());
    EXPECT_EQ(Claims[0].Uri, u"http://schemas.xmlsoap.org/claims/Group"_s);
    EXPECT_EQ(Claims[1].Description, u"Nom de l'utilisateur"_s);
    EXPECT_EQ(Claims[2].Description, u"UPN de l'utilisateur"_s);
  }
}

TEST(InterpreteurMetadataWsFed, PrefixeMd) {
  // With only the md prefix declared, an element left without a prefix would be in no namespace,
  // so the metadata elements are all renamed below. KeyInfo and EndpointReference declare their
  // own default namespace and stay as they are.
  String Texte = Federation(u"xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\""_s, u"fed"_s);
  // The root needs two replacements because its pattern includes the angle bracket. The bare names
  // further down match opening and closing tags at once.
  Texte.replace(u"<EntityDescriptor"_s, u"<md:EntityDescriptor"_s)
      .replace(u"</EntityDescriptor"_s, u"</md:EntityDescriptor"_s)
      .replace(u"RoleDescriptor"_s, u"md:RoleDescriptor"_s)
      .replace(u"KeyDescriptor"_s, u"md:KeyDescriptor"_s);
  const TResultat Resultat = TInterpreteurMetadataWsFed::InterpreterOctets(Texte.toUtf8());
  EXPECT_EQ(Resultat.ParamAuthWsFed.UrlLogin, u"https://sts.exemple.fr/adfs/ls/"_s);
  EXPECT_EQ(Resultat.CertificatsSignature.size(), 2);
}

TEST(InterpreteurMetadataWsFed, DocumentsIncorrects) {
  // Only the Group claim loses its Uri; the other two remain complete.
  const String SansUri = Federation(u"xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\""_s, u"fed"_s)
                             .replace(u"Uri=\"http://schemas.xmlsoap.org/claims/Group\""_s, String());
  // One claim without a Uri ends the whole reading with an exception: it is not skipped in favour
  // of the others.
  EXPECT_LEVE(TInterpreteurMetadataWsFed::InterpreterOctets(SansUri.toUtf8()), Exception,
              u"Type de claim des métadonnées WS-Federation sans « Uri »"_s);
  // Without the provider's own token service (a federation's aggregate holds anyone's), or of another kind (an
  // HTML page, XML or not): nothing, but the document was read.
  String Texte = Federation(u"xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\""_s, u"fed"_s);
  // An XML declaration is allowed only at the very start of a document, so it has to go before the
  // text is nested. Leaving it in would make the aggregate malformed, and the test would no longer
  // be about aggregates.
  Texte.replace(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s, String())
      .replace(u"<EntityDescriptor"_s, u"<md:EntityDescriptor"_s)
      .replace(u"</EntityDescriptor"_s, u"</md:EntityDescriptor"_s)
      .replace(u"RoleDescriptor"_s, u"md:RoleDescriptor"_s)
      .replace(u"KeyDescriptor"_s, u"md:KeyDescriptor"_s);
  const QByteArray Agregat = (u"<md:EntitiesDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\">"_s + Texte +
                              u"</md:EntitiesDescriptor>"_s)
                                 .toUtf8();
  // The first document is proper metadata, but with a service provider role alone. The last one
  // puts a byte order mark and a space before a doctype in mixed case, and its unclosed br keeps
  // it from being XML, so it has to be recognised as HTML despite all three.
  for (const QByteArray& Octets :
       {QByteArray(
            "<EntityDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\"><SPSSODescriptor/></EntityDescriptor>"),
        Agregat, QByteArray("<html/>"),
        QByteArray("\xEF\xBB\xBF <!doctype HTML><html><body>Maintenance<br></body></html>")}) {
    // No exception is expected here, unlike the missing Uri above.
    const TResultat Resultat = TInterpreteurMetadataWsFed::InterpreterOctets(Octets);
    EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte) << Octets.toStdString();
    EXPECT_TRUE(Resultat.ParamAuthWsFed.UrlLogin.isEmpty());
    EXPECT_TRUE(Resultat.CertificatsSignature.isEmpty());
  }
}

}  // namespace
