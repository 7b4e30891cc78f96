/*
 * Holds the configuration of a SAML provider and refreshes, from a local metadata file, the login
 * URL, claims, certificates and contact status. The base template manages the file; this class
 * supplies the URL and LireMetadata(), which interprets the file. A new URL, a copy or an XML load
 * each pass the URL to the base, whereas streaming sets the fields without touching the file. In
 * the other direction, AlimenterMetadata() describes this side to the provider.
 */
#include "securite/delegation/ParametresDelegationSaml.h"

#include "objets/xml/XMLUtils.h"

TParametresDelegationSaml::TParametresDelegationSaml(const TGUID& AId, const String& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                                     const IRef<IDossierSpecial>& ADossier,
                                                     const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                                                     const IRef<IFournisseurUrlSecondaires>& AFournisseurUrls)
    : TParametresDelegationAvecMetadata(TypeDelegationAuthentification::daSAML, AId, ANom, AIdSourceIdentifiant,
                                        AAccesseur, ADossier, AGestionnaire, AFournisseurUrls) {}

// Overwrites all four values with the interpreter's result, so none survives from an earlier
// metadata file. FUrlMetadata is passed along with the path and must therefore be up to date
// before a read. The status comes from a field named after WS-Federation, but it serves SAML here
// as well.
void TParametresDelegationSaml::LireMetadata() {
  TInterpreteurMetadataSaml::TResultatInterpretation Resultat =
      TInterpreteurMetadataSaml::Interpreter(CheminMetadata(), FUrlMetadata);
  FUrlLogin = Resultat.UrlLogin;
  FClaims = Resultat.Claims;
  FStatut = Resultat.ServeurWsFedContacte;
  FCertificats = Resultat.CertificatsSignature;
}

void TParametresDelegationSaml::SetURLMetadataServeur(const String& AUrl) {
  // Setting the same URL again does not renew the request.
  if (AUrl == FUrlMetadata) return;
  DemanderMetadata(AUrl);
  FUrlMetadata = AUrl;
  // Called for every changed URL, and given that URL so that the empty case can be told apart.
  // FUrlMetadata is assigned first because LireMetadata() uses it.
  OublierMetadataSansUrl(AUrl);
}

void TParametresDelegationSaml::AlimenterMetadata(const IDOMNode& ANoeudPere, ICertificat* ACertificat) {
  const String Metadata = QString::fromUtf16(CEspaceNomsMetadataSaml);
  const IDOMNode Descripteur = TXMLUtils::AjouterNoeudFilsNS(ANoeudPere, Metadata, u"SPSSODescriptor"_s);
  TXMLUtils::AffecterAttribut(Descripteur, u"protocolSupportEnumeration"_s, QString::fromUtf16(CProtocoleSaml2));
  // Tells the identity provider that this service expects the assertions themselves to be signed.
  TXMLUtils::AffecterAttribut(Descripteur, u"WantAssertionsSigned"_s, u"true"_s);
  // The counter runs across both loops, because SAML tells consumer services apart by index and a
  // restart for each URL would repeat numbers. With two URLs A and B, A gets 0 for redirect and 1
  // for POST, B gets 2 and 3, and only A's redirect service is the default.
  int Index = 0;
  for (const String& Url : UrlsService()) {
    for (const char16_t* Liaison :
         {u"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect", u"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST"}) {
      const IDOMNode Service = TXMLUtils::AjouterNoeudFilsNS(Descripteur, Metadata, u"AssertionConsumerService"_s);
      TXMLUtils::AffecterAttribut(Service, u"Binding"_s, QString::fromUtf16(Liaison));
      TXMLUtils::AffecterAttribut(Service, u"Location"_s, Url);
      TXMLUtils::AffecterAttribut(Service, u"index"_s, String::number(Index));
      TXMLUtils::AffecterAttribut(Service, u"isDefault"_s, Index == 0 ? u"true"_s : u"false"_s);
      ++Index;
    }
  }
  if (ACertificat) AjouterCleChiffrement(Descripteur, *ACertificat);
}

void TParametresDelegationSaml::CopierDepuis(IParametresDelegationAuthentification* ASource) {
  TParametresDelegationAuthentification::CopierDepuis(ASource);
  const IRef<IParametresDelegationAuthentificationSaml> Source =
      Interroger<IParametresDelegationAuthentificationSaml>(ASource);
  // A source of another protocol has still passed on the common part; the SAML fields and the
  // metadata file are left alone.
  if (!Source) return;
  DeclarerMetadata();
  FUrlMetadata = Source->GetURLMetadataServeur();
  FIdentifiantUnique = Source->GetIdentifiantUnique();
  FLoginDirect = Source->GetLoginDirect();
  FLoginDirectToutLeTemps = Source->GetLoginDirectToutLeTemps();
  FLoginDirectPasDeReponse = Source->GetLoginDirectPasDeReponse();
  FAccesInvite = Source->GetAccesInviteSansDelegation();
  // Comes last because it needs the copied URL. The login URL, claims and certificates are not
  // taken from the source by the lines above.
  RechargerMetadata(FUrlMetadata);
}

void TParametresDelegationSaml::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
  // A partial write stops at the common part. The login URL is absent even from a full one, since
  // it can be read from the metadata again.
  if (!AComplet) return;
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"URLMetadataServeur"_s, FUrlMetadata);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirect"_s, FLoginDirect);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectToutLeTemps"_s, FLoginDirectToutLeTemps);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectPasDeReponse"_s, FLoginDirectPasDeReponse);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"IdentifiantUnique"_s, FIdentifiantUnique);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"AccesInvite"_s, FAccesInvite);
}

bool TParametresDelegationSaml::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  const bool Resultat = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
  // The node names must match those in EcrireXML. A missing flag gives false and a missing text an
  // empty string, so values held before the load do not linger.
  FUrlMetadata = TXMLUtils::ValeurTexte(ANoeud, u"URLMetadataServeur"_s, String());
  FLoginDirect = TXMLUtils::ValeurBool(ANoeud, u"LoginDirect"_s, false);
  FLoginDirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectToutLeTemps"_s, false);
  FLoginDirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectPasDeReponse"_s, false);
  FIdentifiantUnique = TXMLUtils::ValeurTexte(ANoeud, u"IdentifiantUnique"_s, String());
  FAccesInvite = TXMLUtils::ValeurBool(ANoeud, u"AccesInvite"_s, false);
  // Hands the loaded URL to the metadata file's handling, after every configuration field has been
  // set.
  AffecterUrlMetadata(FUrlMetadata);
  return Resultat;
}

void TParametresDelegationSaml::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FUrlMetadata);
  // The login URL is the one value taken from the metadata that is written here; the claims,
  // certificates and status are not.
  AFormateur.EcrireString(FUrlLogin);
  AFormateur.EcrireString(FIdentifiantUnique);
  AFormateur.EcrireBoolean(FLoginDirect);
  AFormateur.EcrireBoolean(FLoginDirectToutLeTemps);
  AFormateur.EcrireBoolean(FLoginDirectPasDeReponse);
  AFormateur.EcrireBoolean(FAccesInvite);
}

void TParametresDelegationSaml::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
  // Three strings, then four booleans, in the order of Serialiser: swapping two of the same type
  // would raise no error but would exchange their values. The order also differs from the XML
  // form, where the identifier follows the login flags.
  FUrlMetadata = AFormateur.LireString();
  FUrlLogin = AFormateur.LireString();
  FIdentifiantUnique = AFormateur.LireString();
  FLoginDirect = AFormateur.LireBoolean();
  FLoginDirectToutLeTemps = AFormateur.LireBoolean();
  FLoginDirectPasDeReponse = AFormateur.LireBoolean();
  FAccesInvite = AFormateur.LireBoolean();
}

void DeclarerMetaInfosParametresDelegationSaml() { TParametresDelegationSaml::DeclarerMetaInfoClasse(); }
