/*
 * Feeds SAML 2.0 metadata to the interpreter and checks the login address, signing certificates
 * and claims it extracts. The documents are built from templates that differ in namespace prefixes
 * and nesting, with certificates generated for each test. Most tests go through Lire, which passes
 * bytes directly and lets exceptions out; the file tests go through a path, where the same
 * failures come back as a status and an empty result.
 */
#include "securite/delegation/InterpreteurMetadataSaml.h"

#include "OutilsDelegation.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using TResultat = TInterpreteurMetadataSaml::TResultatInterpretation;

// Default namespace for the metadata, "ds" and "saml" prefixes; two signing certificates (the second with
// line breaks in its Base64) around an encryption one.
String MetadataParDefaut() {
  String Second = CertificatBase64("CN=signature2");
  // The step is 65 because each inserted line break lengthens the string: breaks go in at 64, 129,
  // 194, which leaves lines of 64 Base64 characters.
  for (qsizetype I = 64; I < Second.size(); I += 65)
    Second.insert(I, u'\n');
  // The descriptor lists SAML 1.1 before 2.0, so the protocol has to be looked for within the
  // list. The POST endpoint comes before the Redirect one, and the attributes are deliberately out
  // of alphabetical order, so that taking the first endpoint or keeping document order would show
  // in the results.
  return uR"(<?xml version="1.0" encoding="UTF-8"?>
<EntityDescriptor xmlns="urn:oasis:names:tc:SAML:2.0:metadata" xmlns:ds="http://www.w3.org/2000/09/xmldsig#"
    xmlns:saml="urn:oasis:names:tc:SAML:2.0:assertion" entityID="https://idp.exemple.fr/idp/shibboleth">
  <IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:1.1:protocol urn:oasis:names:tc:SAML:2.0:protocol">
    <KeyDescriptor use="signing"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>%1</ds:X509Certificate></ds:X509Data></ds:KeyInfo></KeyDescriptor>
    <KeyDescriptor use="encryption"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>%2</ds:X509Certificate></ds:X509Data></ds:KeyInfo></KeyDescriptor>
    <KeyDescriptor use="signing"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>
%3
    </ds:X509Certificate></ds:X509Data></ds:KeyInfo></KeyDescriptor>
    <SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST" Location="https://idp.exemple.fr/post"/>
    <SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp.exemple.fr/redirect"/>
    <saml:Attribute Name="urn:oid:2.5.4.42" FriendlyName="givenName"/>
    <saml:Attribute Name="urn:oid:0.9.2342.19200300.100.1.1" FriendlyName="uid"/>
    <saml:Attribute Name="urn:oid:2.5.4.4" FriendlyName="Surname"/>
  </IDPSSODescriptor>
</EntityDescriptor>)"_s.arg(CertificatBase64("CN=signature1"), CertificatBase64("CN=chiffrement"), Second);
}

// "md" prefix, the signature namespace as the KeyInfo's default, the assertion namespace as the attribute's.
String MetadataAutresPrefixes(const String& ACertificat) {
  // There is no XML declaration, so MetadataAgregat can nest this text inside another element. The
  // argument goes in as it is, which lets tests pass text that is no certificate.
  return uR"(<md:EntityDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata" entityID="https://idp.exemple.fr">
  <md:IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:2.0:protocol">
    <md:KeyDescriptor use="signing"><KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data><X509Certificate>%1</X509Certificate></X509Data></KeyInfo></md:KeyDescriptor>
    <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp.exemple.fr/sso"/>
    <Attribute xmlns="urn:oasis:names:tc:SAML:2.0:assertion" Name="mail" FriendlyName="mail"/>
  </md:IDPSSODescriptor>
</md:EntityDescriptor>)"_s.arg(ACertificat);
}

// A federation's aggregate: a service provider, then an identity provider that is not the one configured.
String MetadataAgregat(const String& ACertificat) {
  // The nested identity provider is the very document that AutresPrefixes reads successfully, so
  // the enclosing EntitiesDescriptor is what makes the difference.
  return uR"(<md:EntitiesDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata" Name="federation">
  <md:EntityDescriptor entityID="https://sp.exemple.fr">
    <md:SPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:2.0:protocol"/>
  </md:EntityDescriptor>
  %1
</md:EntitiesDescriptor>)"_s.arg(MetadataAutresPrefixes(ACertificat));
}

TResultat Lire(const String& ATexte) { return TInterpreteurMetadataSaml::InterpreterOctets(ATexte.toUtf8()); }

TEST(InterpreteurMetadataSaml, FournisseurAvecEspaceDeNomsParDefaut) {
  const TResultat Resultat = Lire(MetadataParDefaut());
  EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte);
  // The HTTP-Redirect address is taken although HTTP-POST stands first in the document.
  EXPECT_EQ(Resultat.UrlLogin, u"https://idp.exemple.fr/redirect"_s);
  // Three KeyDescriptor elements give two certificates, as the one for encryption is left out. The
  // signing ones keep their document order.
  ASSERT_EQ(Resultat.CertificatsSignature.size(), 2);
  EXPECT_EQ(NomSujet(Resultat.CertificatsSignature[0]), u"signature1"_s);
  EXPECT_EQ(NomSujet(Resultat.CertificatsSignature[1]), u"signature2"_s);
  // By the code units of the friendly names: capitals first.
  ASSERT_EQ(Resultat.Claims.size(), 3);
  // "S" is 0x53, "g" 0x67 and "u" 0x75, so givenName, uid, Surname in the document become Surname,
  // givenName, uid here.
  EXPECT_EQ(Resultat.Claims[0].Description, u"Surname"_s);
  EXPECT_EQ(Resultat.Claims[1].Description, u"givenName"_s);
  EXPECT_EQ(Resultat.Claims[2].Uri, u"urn:oid:0.9.2342.19200300.100.1.1"_s);
}

TEST(InterpreteurMetadataSaml, AutresPrefixes) {
  const TResultat Resultat = Lire(MetadataAutresPrefixes(CertificatBase64("CN=federation")));
  EXPECT_EQ(Resultat.UrlLogin, u"https://idp.exemple.fr/sso"_s);
  ASSERT_EQ(Resultat.CertificatsSignature.size(), 1);
  EXPECT_EQ(NomSujet(Resultat.CertificatsSignature[0]), u"federation"_s);
  ASSERT_EQ(Resultat.Claims.size(), 1);
  EXPECT_EQ(Resultat.Claims[0].Uri, u"mail"_s);
}

// A signing certificate that does not decode or load ends the reading with its error.
TEST(InterpreteurMetadataSaml, CertificatIllisibleArreteLaLecture) {
  // "AAAA" is correct Base64 for three zero bytes, so decoding succeeds and it is the loading that
  // fails.
  EXPECT_LEVE(Lire(MetadataAutresPrefixes(u"AAAA"_s)), Exception,
              CommencePar(u"Impossible de charger le certificat"_s));
  // This text fails earlier, at decoding, and the message gives the certificate's rank counted
  // from 1.
  EXPECT_LEVE(Lire(MetadataAutresPrefixes(u"pas du base64 !"_s)), Exception,
              u"Le certificat de signature n° 1 des métadonnées n'est pas du Base64 correct"_s);
}

// Without the provider's own SAML 2.0 descriptor: another protocol, or a federation's aggregate whose identity
// provider may be anyone. Nothing is read, but the document was.
TEST(InterpreteurMetadataSaml, SansDescripteurDuFournisseur) {
  // The first document has a Redirect endpoint that would be usable under SAML 2.0, so an empty
  // login address shows that the protocol list is checked before the endpoints count.
  for (const String& Document : {uR"(<EntityDescriptor xmlns="urn:oasis:names:tc:SAML:2.0:metadata">
  <IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:1.1:protocol">
    <SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp/sso"/>
  </IDPSSODescriptor>
</EntityDescriptor>)"_s,
                                 MetadataAgregat(CertificatBase64("CN=federation"))}) {
    const TResultat Resultat = Lire(Document);
    EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte) << Document.toStdString();
    EXPECT_TRUE(Resultat.UrlLogin.isEmpty());
    EXPECT_TRUE(Resultat.CertificatsSignature.isEmpty());
    EXPECT_TRUE(Resultat.Claims.isEmpty());
  }
}

class InterpreteurMetadataSamlFichier : public TEssaiDossierTemporaire {};

TEST_F(InterpreteurMetadataSamlFichier, StatutsDeContact) {
  const auto Statut = [&](const String& AContenu) {
    const String LChemin = Chemin(u"saml.xml"_s);
    QFile Fichier(LChemin);
    // Each call reuses the same file name, so Truncate keeps the end of a longer earlier document
    // from trailing behind a shorter one.
    EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Fichier.write(AContenu.toUtf8());
    // Closing flushes the buffered text to disk before the interpreter opens the file by its path.
    Fichier.close();
    return TInterpreteurMetadataSaml::Interpreter(LChemin, u"https://idp/metadata"_s);
  };
  const TResultat Lu = Statut(MetadataParDefaut());
  EXPECT_EQ(Lu.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte);
  EXPECT_EQ(Lu.CertificatsSignature.size(), 2);
  // Documents of another kind, read all the same: error pages, another root.
  for (const String& Contenu :
       {u"<html><body>502 Bad Gateway</body></html>"_s,
        u"<!DOCTYPE html>\n<html><head><title>Erreur</title></head><body>Indisponible<br></body></html>"_s,
        u"<EntityDescriptor/>"_s}) {
    // The second page has an unclosed br and is not well-formed XML, and the third has the right
    // root name but no namespace. Both still count as contacted, with nothing extracted.
    const TResultat Resultat = Statut(Contenu);
    EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Contacte) << Contenu.toStdString();
    EXPECT_TRUE(Resultat.UrlLogin.isEmpty());
    EXPECT_TRUE(Resultat.CertificatsSignature.isEmpty());
  }
  // Not read: an empty file, a DTD, an attribute without a friendly name, a certificate that does not load.
  for (const String& Contenu :
       {String(),
        u"<!DOCTYPE x [<!ENTITY e \"e\">]><EntityDescriptor xmlns=\"urn:oasis:names:tc:SAML:2.0:metadata\"/>"_s,
        MetadataParDefaut().replace(u"FriendlyName=\"uid\""_s, String()), MetadataAutresPrefixes(u"AAAA"_s)}) {
    // InterpreterOctets throws on the unloadable certificate, as
    // CertificatIllisibleArreteLaLecture shows; reading from a path turns that into scs_Erreur.
    // The result is empty even for the document that lacks just one friendly name, although its
    // address and certificates are good.
    const TResultat Resultat = Statut(Contenu);
    EXPECT_EQ(Resultat.ServeurWsFedContacte, TypeStatutContactServeur::scs_Erreur) << Contenu.toStdString();
    EXPECT_TRUE(Resultat.UrlLogin.isEmpty());
    EXPECT_TRUE(Resultat.CertificatsSignature.isEmpty());
  }
  // A path that leads to no file is an error, whereas an empty path with an empty address gives
  // scs_Inconnu.
  EXPECT_EQ(TInterpreteurMetadataSaml::Interpreter(Chemin(u"absent.xml"_s), u"https://idp"_s).ServeurWsFedContacte,
            TypeStatutContactServeur::scs_Erreur);
  EXPECT_EQ(TInterpreteurMetadataSaml::Interpreter(String(), String()).ServeurWsFedContacte,
            TypeStatutContactServeur::scs_Inconnu);
}

}  // namespace
