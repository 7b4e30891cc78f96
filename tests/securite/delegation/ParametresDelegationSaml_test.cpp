/*
 * Checks how the SAML delegation parameters follow their provider's metadata and how they write
 * their own. Setting the metadata URL asks the test manager for the document; when the manager
 * answers for the right identifier, the file is read and gives the login address, the certificates
 * and the contact status. A test therefore sets the path in Chemins, writes the file, then calls
 * Repondre. Other tests cover parameters without a manager, copies and round trips, and the
 * service provider description added to a DOM document.
 */
#include "securite/delegation/ParametresDelegationSaml.h"

#include "OutilsDelegation.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");
// Must stay the text form of IdA, because the expected declaration is built from it.
const String TexteIdA = u"{11111111-2222-3333-4444-555555555555}"_s;

class ParametresDelegationSaml : public TEssaiDossierTemporaire {
protected:
  // The folder comes before the manager here, the reverse of the order taken by the OIDC
  // parameters.
  IRef<IParametresDelegationAuthentificationSaml> AvecGestionnaire() {
    return Creer<TParametresDelegationSaml>(IdA, u"IdP"_s, TGUID{}, nullptr, Creer<TDossierEssai>(u"/cache/"_s),
                                            Gestionnaire, nullptr);
  }

  // Writes a minimal provider with one redirect login address and no certificate. A failed ASSERT
  // ends only this helper, not the test that called it.
  void EcrireMetadata(const String& AChemin) {
    QFile Fichier(AChemin);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write(uR"(<md:EntityDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata">
  <md:IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:2.0:protocol">
    <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp/sso"/>
  </md:IDPSSODescriptor>
</md:EntityDescriptor>)"_s.toUtf8());
  }

  IRef<TGestionnaireEssai> Gestionnaire = Creer<TGestionnaireEssai>();
};

TEST_F(ParametresDelegationSaml, DeclareSonFichierEtSAbonne) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres = AvecGestionnaire();
  // A declaration is the identifier, a space, then the path: the folder, saml_, the identifier
  // again with its braces, and .xml.
  EXPECT_EQ(Gestionnaire->Declarations, QStringList{TexteIdA + u" /cache/saml_"_s + TexteIdA + u".xml"_s});
  EXPECT_EQ(Gestionnaire->Abonnes.size(), 1);
  Parametres->Supprimer();
  // Deleting these parameters withdraws nothing from the manager, whereas the WS-Federation ones
  // do withdraw their file.
  EXPECT_TRUE(Gestionnaire->Retraits.isEmpty());
}

TEST_F(ParametresDelegationSaml, UrlDeMetadata) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres = AvecGestionnaire();
  Parametres->SetURLMetadataServeur(u"https://idp/metadata"_s);
  Parametres->SetURLMetadataServeur(u"https://idp/metadata"_s);
  // Two calls with the same URL count as one request.
  EXPECT_EQ(Gestionnaire->MisesAJour, QList<TGUID>{IdA});
  EXPECT_EQ(Gestionnaire->Urls.value(IdA), QStringList{u"https://idp/metadata"_s});
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_EnCours);

  // The manager has fetched it.
  Gestionnaire->Chemins[IdA] = Chemin(u"saml.xml"_s);
  EcrireMetadata(Gestionnaire->Chemins[IdA]);
  Gestionnaire->Repondre(IdA, false);
  EXPECT_EQ(Parametres->GetUrlLogin(), u"https://idp/sso"_s);
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Contacte);
  // Another document's answer changes nothing.
  Gestionnaire->Chemins[IdA] = Chemin(u"absent.xml"_s);
  // IdA's path now names a file that was never written, so a reading wrongly started by this other
  // identifier could not find the login address again.
  Gestionnaire->Repondre(TGUID::De("{99999999-2222-3333-4444-555555555555}"), true);
  EXPECT_EQ(Parametres->GetUrlLogin(), u"https://idp/sso"_s);

  // Emptying the URL also clears it at the manager, along with the login address already read.
  Parametres->SetURLMetadataServeur(String());
  EXPECT_TRUE(Gestionnaire->Urls.value(IdA).isEmpty());
  EXPECT_TRUE(Parametres->GetUrlLogin().isEmpty());
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
}

// Documents the manager fetched that are not what was asked for: an error page, or a federation's aggregate whose
// identity provider may be anyone, is read as naming nothing; a signing certificate that does not load makes the
// metadata unreadable.
TEST_F(ParametresDelegationSaml, DocumentsInattendusDuGestionnaire) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres = AvecGestionnaire();
  Parametres->SetURLMetadataServeur(u"https://idp/metadata"_s);
  const struct {
    const char* Cas;
    String Contenu;
    TypeStatutContactServeur Statut;
  } Cas[] = {
      {"page d'erreur", u"<!DOCTYPE html><html><body>502 Bad Gateway<br></body></html>"_s,
       TypeStatutContactServeur::scs_Contacte},
      {"agrégat d'une fédération", uR"(<md:EntitiesDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata">
  <md:EntityDescriptor entityID="https://autre-idp">
    <md:IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:2.0:protocol">
      <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://autre-idp/sso"/>
    </md:IDPSSODescriptor>
  </md:EntityDescriptor>
</md:EntitiesDescriptor>)"_s,
       TypeStatutContactServeur::scs_Contacte},
      {"certificat illisible", uR"(<md:EntityDescriptor xmlns:md="urn:oasis:names:tc:SAML:2.0:metadata">
  <md:IDPSSODescriptor protocolSupportEnumeration="urn:oasis:names:tc:SAML:2.0:protocol">
    <md:SingleSignOnService Binding="urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect" Location="https://idp/sso"/>
    <md:KeyDescriptor use="signing"><KeyInfo xmlns="http://www.w3.org/2000/09/xmldsig#"><X509Data>
      <X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></md:KeyDescriptor>
  </md:IDPSSODescriptor>
</md:EntityDescriptor>)"_s,
       TypeStatutContactServeur::scs_Erreur},
  };
  // All rows go through the same parameters, so none may leave an address or a certificate behind.
  for (const auto& LCas : Cas) {
    const String LChemin = Chemin(u"saml.xml"_s);
    QFile Fichier(LChemin);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Fichier.write(LCas.Contenu.toUtf8());
    // Fichier lives until the end of the iteration, so it must be closed here: otherwise the
    // manager's answer could be read while the content is still in the write buffer.
    Fichier.close();
    Gestionnaire->Chemins[IdA] = LChemin;
    Gestionnaire->Repondre(IdA, true);
    EXPECT_EQ(Parametres->GetServeurContacte(), LCas.Statut) << LCas.Cas;
    EXPECT_TRUE(Parametres->GetUrlLogin().isEmpty()) << LCas.Cas;
    EXPECT_TRUE(Parametres->GetCertificats().isEmpty()) << LCas.Cas;
  }
}

TEST_F(ParametresDelegationSaml, SansGestionnaire) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres =
      Interroger<IParametresDelegationAuthentificationSaml>(
          TParametresDelegationSaml::CreerParametres(IdA, u"IdP"_s, TGUID{}));
  Parametres->SetURLMetadataServeur(u"https://idp/metadata"_s);
  EXPECT_EQ(Parametres->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
  const IRef<IParametresDelegationAuthentificationSaml> Copie = Interroger<IParametresDelegationAuthentificationSaml>(
      TParametresDelegationSaml::CreerParametres(IdA, u"IdP"_s, TGUID{}));
  // Copying carries the URL over but does not end like setting it: the copy is in error, where the
  // source stayed at unknown.
  Copie->CopierDepuis(Parametres.Get());
  EXPECT_EQ(Copie->GetURLMetadataServeur(), u"https://idp/metadata"_s);
  // No local copy without a manager.
  EXPECT_EQ(Copie->GetServeurContacte(), TypeStatutContactServeur::scs_Erreur);
}

TEST_F(ParametresDelegationSaml, AllersRetours) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres =
      Interroger<IParametresDelegationAuthentificationSaml>(
          TParametresDelegationSaml::CreerParametres(IdA, u"IdP"_s, TGUID{}));
  Parametres->SetURLMetadataServeur(u"https://idp/metadata"_s);
  Parametres->SetIdentifiantUnique(u"eduPersonPrincipalName"_s);
  Parametres->SetLoginDirectPasDeReponse(true);
  Parametres->SetAccesInviteSansDelegation(true);
  // The target starts with an empty name, so construction alone does not give it the source's.
  VerifierAllerRetourXml(*Parametres, *TParametresDelegationSaml::CreerParametres(IdA, String(), TGUID{}));
  const IRef<IParametresDelegationAuthentificationSaml> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationSaml>(Parametres.Get());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetIdentifiantUnique(), u"eduPersonPrincipalName"_s);
  EXPECT_TRUE(Lu->GetAccesInviteSansDelegation());
  // Reading from a stream leaves the status at unknown, unlike CopierDepuis, which ends in error.
  EXPECT_EQ(Lu->GetServeurContacte(), TypeStatutContactServeur::scs_Inconnu);
}

TEST_F(ParametresDelegationSaml, AlimenterMetadata) {
  const IRef<IParametresDelegationAuthentificationSaml> Parametres =
      Interroger<IParametresDelegationAuthentificationSaml>(
          TParametresDelegationSaml::CreerParametres(IdA, u"IdP"_s, TGUID{}));
  // Attach the decoration before AlimenterMetadata: it supplies the address expected below in
  // Location.
  Parametres->AjouterDecoration(IUrlServiceDelegation::IID, Creer<TUrlServiceEssai>()->CommeInterface());
  const IDOMDocument Document = TXMLUtils::NouveauDocument();
  Document.appendChild(Document.createElementNS(u"urn:oasis:names:tc:SAML:2.0:metadata"_s, u"EntityDescriptor"_s));
  const IRef<ICertificat> Certificat = CreerCertificat(CreerCertificatEssai());
  // The description is added under the root element created above. The certificate passed here is
  // the one to publish for encryption.
  Interroger<IAlimentationMetadata>(Parametres)->AlimenterMetadata(Document.documentElement(), Certificat.Get());
  // A document that parsers accept: each namespace declared once per element.
  EXPECT_NO_THROW(IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, false)));

  // In XPath a name without a prefix matches only elements in no namespace, so each namespace
  // needs a prefix here. These prefixes serve the queries alone and need not match those in the
  // document.
  Document.SetSelectionNamespaces(
      u"xmlns:m=\"urn:oasis:names:tc:SAML:2.0:metadata\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""_s);
  const IDOMNodeList Services =
      Document.selectNodes(u"m:EntityDescriptor/m:SPSSODescriptor/m:AssertionConsumerService"_s);
  // ASSERT rather than EXPECT, because the loop and the line after it index the list.
  ASSERT_EQ(Services.size(), 2);
  // Both services share one address. Index 0 is the default and index 1 is not; the second uses
  // the POST binding.
  for (int I = 0; I < 2; ++I) {
    EXPECT_EQ(TXMLUtils::ValeurAttribut(Services[I], u"index"_s), String::number(I));
    EXPECT_EQ(TXMLUtils::ValeurAttribut(Services[I], u"isDefault"_s), I == 0 ? u"true"_s : u"false"_s);
    EXPECT_EQ(TXMLUtils::ValeurAttribut(Services[I], u"Location"_s), u"https://relais.exemple.fr/saml"_s);
  }
  EXPECT_TRUE(TXMLUtils::ValeurAttribut(Services[1], u"Binding"_s).endsWith(u"HTTP-POST"_s));
  const String Base64 = TXMLUtils::ValeurTexte(
      Document,
      u"m:EntityDescriptor/m:SPSSODescriptor/m:KeyDescriptor[@use='encryption']/ds:KeyInfo/ds:X509Data/"
      "ds:X509Certificate"_s,
      String());
  // The element must hold exactly the certificate's bytes in Base64 on a single line, without PEM
  // header lines.
  EXPECT_EQ(Base64, QString::fromLatin1(OctetsCertificat(*Certificat).toBase64()));
}

}  // namespace
