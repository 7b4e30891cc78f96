/*
 * Checks the WS-Federation delegation parameters, whose settings travel as one TypeParamAuthWsFed
 * value that is set and read as a whole. The tests start from the same sample value and look at
 * its XML form, at what reading changes or leaves alone, at equality against same provider, and at
 * the binary copy. One test uses a manager to see the metadata file declared and withdrawn; the
 * last one writes the application's own description into a DOM document and queries it.
 */
#include "securite/delegation/ParametresDelegationWsFed.h"

#include "OutilsDelegation.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

const TGUID IdA = TGUID::De("{11111111-2222-3333-4444-555555555555}");

// Created without a name and without a manager; the empty name becomes ADFS, as FormeXml checks.
IRef<IParametresDelegationAuthentificationWsFed> WsFed() {
  return Interroger<IParametresDelegationAuthentificationWsFed>(
      TParametresDelegationWsFed::CreerParametres(IdA, String(), TGUID{}));
}

// Builds a new value on each call, so a test can alter its copy and still compare with the
// original. Two attributes have a claim and one profile has filters; the expectations below count
// on exactly these.
TypeParamAuthWsFed ParamEssai() {
  TypeParamAuthWsFed Param;
  Param.URLMetadataServeur = u"https://sts/FederationMetadata.xml"_s;
  Param.LoginDirect = true;
  Param.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfIdentifiantUnique] = u"urn:upn"_s;
  Param.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfGroupe] = u"urn:groupe"_s;
  Param.FiltresGroupes[TypeProfilUtilisateur::puProfesseurs].Valeurs = {u"Profs"_s, u"Enseignants"_s};
  return Param;
}

TEST(ParametresDelegationWsFed, FormeXml) {
  const IRef<IParametresDelegationAuthentificationWsFed> Parametres = WsFed();
  EXPECT_EQ(Parametres->GetNom(), u"ADFS"_s);
  Parametres->SetParamAuthWsFed(ParamEssai());
  const String Texte = TexteXml(*Parametres);
  // Type is the attribute's number, so the two mapped attributes give 0 and 5 and the others give
  // no element. Filter values keep the order in which they were set.
  EXPECT_TRUE(Texte.contains(u"<Correspondances><Attribut Type=\"0\">urn:upn</Attribut>"
                             "<Attribut Type=\"5\">urn:groupe</Attribut></Correspondances>"
                             "<FiltresProfesseurs><Valeur>Profs</Valeur><Valeur>Enseignants</Valeur>"
                             "</FiltresProfesseurs></Delegation>"_s))
      << Texte.toStdString();
  // A field without a value leaves no element at all, and neither does a profile without filters.
  for (const String& Absent : {u"EmpreinteSHA1"_s, u"EntityId"_s, u"UrlLogin"_s, u"Claim"_s, u"FiltresInconnu"_s})
    EXPECT_FALSE(Texte.contains(Absent)) << Absent.toStdString();
  VerifierAllerRetourXml(*Parametres, *WsFed());
}

TEST(ParametresDelegationWsFed, LectureDesCorrespondances) {
  const IRef<IParametresDelegationAuthentificationWsFed> Parametres = WsFed();
  Parametres->SetParamAuthWsFed(ParamEssai());
  // The root element is left open; each document below adds its content and the closing tag.
  const String Debut = u"<D Protocole=\"daWsFed\" Id=\"{11111111-2222-3333-4444-555555555555}\">"_s;
  // A type of another version is skipped; the others keep their claim.
  Parametres->LireXML(
      ElementXml(Debut + u"<Correspondances><Attribut Type=\"1\">urn:nom</Attribut>"
                         "<Attribut Type=\"6\">urn:autre</Attribut><Attribut Type=\"-1\">x</Attribut>"
                         "</Correspondances><EntityId>urn:sts</EntityId><UrlLogin>https://sts/ls</UrlLogin>"
                         "<Claim><Uri>urn:c</Uri><Description>C</Description></Claim></D>"_s),
      3);
  TypeParamAuthWsFed Param = Parametres->GetParamAuthWsFed();
  EXPECT_EQ(Param.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfNom], u"urn:nom"_s);
  EXPECT_EQ(Param.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfIdentifiantUnique], u"urn:upn"_s);
  EXPECT_EQ(Param.UrlLogin, u"https://sts/ls"_s);
  ASSERT_EQ(Param.Claims.size(), 1);
  EXPECT_EQ(Param.Claims[0].Description, u"C"_s);
  const IRef<IDecorationParametresAvecEntityId> Decoration = Interroger<IDecorationParametresAvecEntityId>(Parametres);
  ASSERT_TRUE(Decoration);
  EXPECT_EQ(Decoration->GetEntityId(), u"urn:sts"_s);

  // A type that is not a number: the reading fails and nothing changes.
  Parametres->SetParamAuthWsFed(ParamEssai());
  // The new URL comes before the faulty Type in the document. Finding the old URL afterwards shows
  // that values are applied only once the whole element has been read.
  EXPECT_LEVE(
      Parametres->LireXML(ElementXml(Debut + u"<URLMetadataServeur>https://autre</URLMetadataServeur><Correspondances>"
                                             "<Attribut Type=\"deux\">urn:x</Attribut></Correspondances></D>"_s),
                          3),
      EConvertError, u"'deux' n'est pas une valeur entière correcte"_s);
  EXPECT_EQ(Parametres->GetParamAuthWsFed().URLMetadataServeur, ParamEssai().URLMetadataServeur);
}

TEST(ParametresDelegationWsFed, EgaliteEtFournisseur) {
  const IRef<IParametresDelegationAuthentificationWsFed> A = WsFed();
  const IRef<IParametresDelegationAuthentificationWsFed> B = WsFed();
  A->SetParamAuthWsFed(ParamEssai());
  TypeParamAuthWsFed Param = ParamEssai();
  // Same two values in the reverse order: filters are compared as sets, so the parameters stay
  // equal.
  Param.FiltresGroupes[TypeProfilUtilisateur::puProfesseurs].Valeurs = {u"Enseignants"_s, u"Profs"_s};
  B->SetParamAuthWsFed(Param);
  EXPECT_TRUE(A->EstEgal(B.Get()));
  // A third filter value and another login mode break the equality, but it is still the same
  // provider.
  Param.FiltresGroupes[TypeProfilUtilisateur::puProfesseurs].Valeurs << u"Autres"_s;
  Param.LoginDirect = false;
  B->SetParamAuthWsFed(Param);
  EXPECT_FALSE(A->EstEgal(B.Get()));
  EXPECT_TRUE(A->EstMemeFournisseur(B.Get()));
  // A still holds the sample value, where LoginDirect is true without DirectToutLeTemps; that is
  // not enough. With both set, the answer becomes true.
  EXPECT_FALSE(A->EstLoginDirect());
  Param.LoginDirect = Param.DirectToutLeTemps = true;
  A->SetParamAuthWsFed(Param);
  EXPECT_TRUE(A->EstLoginDirect());
}

TEST(ParametresDelegationWsFed, AllerRetourBinaire) {
  const IRef<IParametresDelegationAuthentificationWsFed> Parametres = WsFed();
  Parametres->SetParamAuthWsFed(ParamEssai());
  const IRef<IParametresDelegationAuthentificationWsFed> Lu =
      VerifierAllerRetourBinaire<IParametresDelegationAuthentificationWsFed>(Parametres.Get());
  ASSERT_TRUE(Lu);
  EXPECT_TRUE(Lu->EstEgal(Parametres.Get()));
  // The identifying claim is the one mapped to auwfIdentifiantUnique.
  EXPECT_EQ(Lu->GetClaimIdentifiant(), u"urn:upn"_s);
}

TEST(ParametresDelegationWsFed, SupprimerRetireLeFichier) {
  const IRef<TGestionnaireEssai> Gestionnaire = Creer<TGestionnaireEssai>();
  const IRef<IParametresDelegationAuthentificationWsFed> Parametres = Creer<TParametresDelegationWsFed>(
      IdA, u"STS"_s, TGUID{}, nullptr, Creer<TDossierEssai>(u"/cache/"_s), Gestionnaire, nullptr);
  // The file is declared by the constructor, before any URL is set.
  EXPECT_TRUE(Gestionnaire->Declarations.first().endsWith(
      u"/cache/federationmetadata_{11111111-2222-3333-4444-555555555555}.xml"_s));
  // Deleting withdraws the file under the identifier it was declared with and marks the object as
  // deleted.
  Parametres->Supprimer();
  EXPECT_EQ(Gestionnaire->Retraits, QList<TGUID>{IdA});
  EXPECT_TRUE(Parametres->EstSupprime());
}

TEST(ParametresDelegationWsFed, AlimenterMetadata) {
  const IRef<IParametresDelegationAuthentificationWsFed> Parametres = WsFed();
  Parametres->SetParamAuthWsFed(ParamEssai());
  Parametres->AjouterDecoration(IUrlServiceDelegation::IID, Creer<TUrlServiceEssai>()->CommeInterface());
  const IDOMDocument Document = TXMLUtils::NouveauDocument();
  Document.appendChild(Document.createElementNS(u"urn:oasis:names:tc:SAML:2.0:metadata"_s, u"EntityDescriptor"_s));
  // No certificate is given, so the role must have no KeyDescriptor.
  Interroger<IAlimentationMetadata>(Parametres)->AlimenterMetadata(Document.documentElement(), nullptr);
  // A document that parsers accept: each namespace declared once per element.
  EXPECT_NO_THROW(IDOMDocument::DepuisTexte(TXMLUtils::DocumentEnChaine(Document, false)));
  // Read back as a provider's metadata would be.
  Document.SetSelectionNamespaces(u"xmlns:m=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                                  "xmlns:f=\"http://docs.oasis-open.org/wsfed/federation/200706\" "
                                  "xmlns:au=\"http://docs.oasis-open.org/wsfed/authorization/200706\" "
                                  "xmlns:ad=\"http://www.w3.org/2005/08/addressing\""_s);
  const IDOMNode Role = Document.selectNode(u"m:EntityDescriptor/m:RoleDescriptor"_s);
  ASSERT_TRUE(Role);
  // The prefix fed is part of the attribute's value, so unlike the query prefixes it has to be
  // exactly this one.
  EXPECT_EQ(TXMLUtils::ValeurAttribut(Role, u"xsi:type"_s), u"fed:ApplicationServiceType"_s);
  const IDOMNodeList Types = Role.selectNodes(u"f:ClaimTypesRequested/au:ClaimType/@Uri"_s);
  // One claim type for each mapped attribute, in attribute order: urn:upn, then urn:groupe.
  ASSERT_EQ(Types.size(), 2);
  EXPECT_EQ(Types[1].nodeValue(), u"urn:groupe"_s);
  EXPECT_FALSE(Role.selectNode(u"m:KeyDescriptor"_s));
  EXPECT_EQ(TXMLUtils::ValeurTexte(Role, u"f:PassiveRequestorEndpoint/ad:EndpointReference/ad:Address"_s, String()),
            u"https://relais.exemple.fr/saml"_s);
}

}  // namespace
