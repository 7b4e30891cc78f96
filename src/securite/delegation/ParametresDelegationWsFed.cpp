/*
 * Keeps a WS-Federation provider's configuration in one structure, FParam, which also receives the
 * login URL and claims read from the provider's metadata file. The base template manages that file
 * and LireMetadata() interprets it, while certificates and status stay outside the structure.
 * Replacing, copying or loading FParam from XML is followed by a call that brings the file into
 * line with its URL. The same XML form of FParam serves both for storage and, as text, for
 * streaming. AlimenterMetadata() publishes the service's endpoints and the claims it asks for.
 */
#include "securite/delegation/ParametresDelegationWsFed.h"

#include "objets/xml/XMLUtils.h"

namespace {

// Compares two lists without regard to order: {a, b} matches {b, a}, while {a} against {a, b}
// fails on size. Given equal sizes and no repeated values, looking in one direction is enough.
bool MemesValeurs(const QStringList& AValeurs, const QStringList& AAutres) {
  if (AValeurs.size() != AAutres.size()) return false;
  for (const String& Valeur : AValeurs)
    if (!AAutres.contains(Valeur)) return false;
  return true;
}

}  // namespace

TParametresDelegationWsFed::TParametresDelegationWsFed(const TGUID& AId, const String& ANom,
                                                       const TGUID& AIdSourceIdentifiant,
                                                       const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                                       const IRef<IDossierSpecial>& ADossier,
                                                       const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                                                       const IRef<IFournisseurUrlSecondaires>& AFournisseurUrls)
    : TParametresDelegationAvecMetadata(TypeDelegationAuthentification::daWsFed, AId, ANom, AIdSourceIdentifiant,
                                        AAccesseur, ADossier, AGestionnaire, AFournisseurUrls) {}

// Touches only the login URL and claims inside FParam; the configured options, attribute names and
// group filters are kept.
void TParametresDelegationWsFed::LireMetadata() {
  const TInterpreteurMetadataWsFed::TResultatInterpretation Resultat =
      TInterpreteurMetadataWsFed::Interpreter(CheminMetadata(), FParam.URLMetadataServeur);
  FParam.UrlLogin = Resultat.ParamAuthWsFed.UrlLogin;
  FParam.Claims = Resultat.ParamAuthWsFed.Claims;
  FStatut = Resultat.ServeurWsFedContacte;
  FCertificats = Resultat.CertificatsSignature;
}

void TParametresDelegationWsFed::SetParamAuthWsFed(const TypeParamAuthWsFed& AParam) {
  // The comparison needs the old URL, so it must precede the assignment below. Changing only a
  // login flag therefore starts no new request.
  if (AParam.URLMetadataServeur != FParam.URLMetadataServeur) DemanderMetadata(AParam.URLMetadataServeur);
  // Replaces the whole structure, including UrlLogin and Claims, with the caller's values.
  FParam = AParam;
  OublierMetadataSansUrl(FParam.URLMetadataServeur);
}

String TParametresDelegationWsFed::GetClaimIdentifiant() {
  // The identifying claim is one slot of the attribute table, so changing it also changes what
  // AlimenterMetadata() requests and what EstEgal() compares.
  return FParam.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfIdentifiantUnique];
}

void TParametresDelegationWsFed::SetClaimIdentifiant(const String& AClaim) {
  FParam.NamespacesAttributs[TypeAttributUtilisateurWsFed::auwfIdentifiantUnique] = AClaim;
}

void TParametresDelegationWsFed::AlimenterMetadata(const IDOMNode& ANoeudPere, ICertificat* ACertificat) {
  const String Metadata = QString::fromUtf16(CEspaceNomsMetadataSaml);
  const String Federation = QString::fromUtf16(CEspaceNomsWsFederation);
  const String SchemaInstance = QString::fromUtf16(CEspaceNomsSchemaInstance);
  const String Adressage = QString::fromUtf16(CEspaceNomsWsAddressing);
  const String Autorisation = QString::fromUtf16(CEspaceNomsWsFedAutorisation);
  const IDOMNode Role = TXMLUtils::AjouterNoeudFilsNS(ANoeudPere, Metadata, u"RoleDescriptor"_s);
  // RoleDescriptor is an abstract type in SAML metadata, so the concrete type has to be named
  // through xsi:type.
  TXMLUtils::AffecterAttributNS(Role, SchemaInstance, u"xsi:type"_s, u"fed:ApplicationServiceType"_s);
  // The "fed" prefix is used inside an attribute's value, where a DOM does not look for prefixes,
  // so it is declared by hand. Without the declaration a reader could not resolve the type name.
  TXMLUtils::AffecterAttribut(Role, u"xmlns:fed"_s, Federation);
  TXMLUtils::AffecterAttribut(Role, u"protocolSupportEnumeration"_s, Federation);
  TXMLUtils::AffecterAttribut(Role, u"xmlns:xsi"_s, SchemaInstance);
  for (const String& Url : UrlsService()) {
    const IDOMNode Point = TXMLUtils::AjouterNoeudFilsNS(Role, Federation, u"fed:PassiveRequestorEndpoint"_s);
    // The DOM declares "xmlns:a" on the reference, as it does "xmlns:auth" on each claim type below.
    const IDOMNode Reference = TXMLUtils::AjouterNoeudFilsNS(Point, Adressage, u"a:EndpointReference"_s);
    TXMLUtils::AffecterTexte(TXMLUtils::AjouterNoeudFilsNS(Reference, Adressage, u"a:Address"_s), Url);
  }
  if (ACertificat) AjouterCleChiffrement(Role, *ACertificat);
  const IDOMNode Demandes = TXMLUtils::AjouterNoeudFilsNS(Role, Federation, u"fed:ClaimTypesRequested"_s);
  // Goes through the table by number, which relies on the enumeration running from 0 to Nombre - 1
  // without gaps. Unset attributes are skipped: for the values "x", empty and "y", two claim types
  // are written. If all are empty, the enclosing element is still there, with no children.
  for (int I = 0; I < static_cast<int>(TypeNamespacesAttributs::Nombre); ++I) {
    const String& Uri = FParam.NamespacesAttributs[static_cast<TypeAttributUtilisateurWsFed>(I)];
    if (Uri.isEmpty()) continue;
    const IDOMNode Type = TXMLUtils::AjouterNoeudFilsNS(Demandes, Autorisation, u"auth:ClaimType"_s);
    TXMLUtils::AffecterAttribut(Type, u"Uri"_s, Uri);
    // Marks the claim as one the provider may leave out.
    TXMLUtils::AffecterAttribut(Type, u"Optional"_s, u"true"_s);
  }
}

void TParametresDelegationWsFed::Supprimer() {
  TParametresDelegationAuthentification::Supprimer();
  RetirerMetadata();
}

bool TParametresDelegationWsFed::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) {
  if (!TParametresDelegationAuthentification::EstMemeFournisseur(AAutre)) return false;
  const IRef<IParametresDelegationAuthentificationWsFed> Autre =
      Interroger<IParametresDelegationAuthentificationWsFed>(AAutre);
  // Looser than EstEgal(): beyond the common test only the metadata URL counts, so two settings
  // with different login flags can still be the same provider. Two empty URLs also match.
  return Autre && Autre->GetParamAuthWsFed().URLMetadataServeur == FParam.URLMetadataServeur;
}

bool TParametresDelegationWsFed::EstEgal(IParametresDelegationAuthentification* AAutre) {
  VerifierMemeProtocole(AAutre);
  const IRef<IParametresDelegationAuthentificationWsFed> Autre =
      Interroger<IParametresDelegationAuthentificationWsFed>(AAutre);
  if (!Autre) return false;
  // One copy serves all the comparisons. UrlLogin and Claims are left out of them, so having read
  // the metadata or not does not by itself make two settings differ.
  const TypeParamAuthWsFed P = Autre->GetParamAuthWsFed();
  if (P.RechercheParIdentite != FParam.RechercheParIdentite || P.LoginDirect != FParam.LoginDirect ||
      P.DirectToutLeTemps != FParam.DirectToutLeTemps || P.DirectPasDeReponse != FParam.DirectPasDeReponse ||
      P.AccesInviteSansWsFed != FParam.AccesInviteSansWsFed || P.URLMetadataServeur != FParam.URLMetadataServeur ||
      !(P.NamespacesAttributs == FParam.NamespacesAttributs))
    return false;
  // Filters are matched by position, and only the values within one position may come in another
  // order.
  for (std::size_t I = 0; I < TypeFiltresGroupes::Nombre; ++I)
    if (!MemesValeurs(FParam.FiltresGroupes.Elements[I].Valeurs, P.FiltresGroupes.Elements[I].Valeurs)) return false;
  return true;
}

void TParametresDelegationWsFed::CopierDepuis(IParametresDelegationAuthentification* ASource) {
  TParametresDelegationAuthentification::CopierDepuis(ASource);
  const IRef<IParametresDelegationAuthentificationWsFed> Source =
      Interroger<IParametresDelegationAuthentificationWsFed>(ASource);
  if (!Source) return;
  DeclarerMetadata();
  // Takes the source's login URL and claims along with the configuration, until the metadata is
  // read again.
  FParam = Source->GetParamAuthWsFed();
  RechargerMetadata(FParam.URLMetadataServeur);
}

void TParametresDelegationWsFed::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
  if (AComplet) FParam.EcrireXML(ANoeud);
}

bool TParametresDelegationWsFed::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  // Starts from the current values, so whatever the structure's own reading does not set is kept.
  // Working on a copy also means that an exception during that reading leaves FParam as it was.
  TypeParamAuthWsFed Param = FParam;
  Param.LireXML(ANoeud);
  const bool Resultat = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
  FParam = Param;
  // Version 2 takes the active flag from this node, false if missing, overriding what the common
  // part has set. For other versions the common part's result stands.
  if (AVersion == 2) SetActif(TXMLUtils::ValeurBool(ANoeud, u"Actif"_s, false));
  // The entity identifier is exposed as a decoration only when there is one.
  if (!FParam.FEntityId.isEmpty())
    AjouterDecoration(IDecorationParametresAvecEntityId::IID,
                      ::Creer<TDecorationParametresAvecEntityId>(FParam.FEntityId)->CommeInterface());
  AffecterUrlMetadata(FParam.URLMetadataServeur);
  return Resultat;
}

void TParametresDelegationWsFed::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
  // FParam travels as a single string holding an XML document, so a change to its EcrireXML
  // affects stored settings and streamed ones alike. The root name is free, as Deserialiser()
  // takes the document element without checking it.
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"WsFed"_s);
  FParam.EcrireXML(Document.documentElement());
  AFormateur.EcrireString(TXMLUtils::DocumentEnChaine(Document, false));
}

void TParametresDelegationWsFed::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
  // As in LireXML, fields that the text does not set keep their current values. Unlike LireXML,
  // this neither passes the URL to the metadata file nor adds the entity decoration.
  TypeParamAuthWsFed Param = FParam;
  Param.LireXML(IDOMDocument::DepuisTexte(AFormateur.LireString()).documentElement());
  FParam = Param;
}

void DeclarerMetaInfosParametresDelegationWsFed() { TParametresDelegationWsFed::DeclarerMetaInfoClasse(); }
