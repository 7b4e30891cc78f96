/*
 * Turns a discovery URL into usable provider data through two chained files: reading the discovery
 * document yields the address of the key set, which is then requested in its turn. The two
 * document objects call back into the reading methods, while a new URL, a copy or an XML load can
 * also start the chain directly. Order matters: the discovery document is read before the keys,
 * because interpreting the keys takes the address it supplied. Streaming carries only the
 * configuration and leaves the values taken from the files as they were.
 */
#include "securite/delegation/ParametresDelegationOidc.h"

#include "objets/xml/XMLUtils.h"
#include "plateforme/Guid.h"

namespace {

constexpr char16_t CFormatDecouverte[] = u"oidc_%s.json";
// Named after the settings' Id as well, although declared under a GUID of its own.
constexpr char16_t CFormatJwks[] = u"oidc_jwks_%s.json";

}  // namespace

// Both documents receive lambdas that capture this, so identifiers are looked up when a lambda is
// called. That matters for the key set: FIdFichierJwks is declared after FDocumentJwks and so gets
// its GUID later, whatever the order of this list.
TParametresDelegationOidc::TParametresDelegationOidc(const TGUID& AId, const String& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     const IRef<IAccesseurEspacesModesDeLogin>& AAccesseur,
                                                     const IRef<IGestionnaireMiseAjourFichiers>& AGestionnaire,
                                                     const IRef<IDossierSpecial>& ADossier)
    : TParametresDelegationProtocole(AAccesseur),
      FDecouverte(
          AGestionnaire, ADossier, CFormatDecouverte, [this] { return GetId(); },
          [this](bool ALire) {
            // With ALire false nothing is parsed: only the status moves on, and the issuer, claims
            // and key address keep their last values.
            if (ALire)
              LireDecouverte();
            else
              FStatut = TypeStatutContactServeur::scs_Contacte;
          }),
      FDocumentJwks(
          AGestionnaire, ADossier, CFormatJwks, [this] { return FIdFichierJwks; },
          [this](bool ALire) {
            // A call with ALire false has no effect here, since FStatut follows the discovery
            // document alone.
            if (ALire) LireJwks();
          }),
      FIdFichierJwks(CreateGUID()),
      FReconnaissance(::Creer<TReconnaissancePremiereConnexion>()) {
  SetProtocole(TypeDelegationAuthentification::daOidc);
  TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
  // Comes after Initialiser has been given AId, because both declarations use GetId().
  DeclarerDocuments();
}

String TParametresDelegationOidc::GetIdSourceIdentifiantTexte() { return GUIDToString(GetIdSourceIdentifiant()); }

TParametresDelegationAuthentification* TParametresDelegationOidc::CreerVide() {
  return ::Creer<TParametresDelegationOidc>(TGUID{}, String(), TGUID{}, nullptr, nullptr, nullptr);
}

IRef<IParametresDelegationAuthentification> TParametresDelegationOidc::CreerParametres(
    const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) {
  // No manager is supplied, the case that the AvecGestionnaire() tests in CopierDepuis and LireXML
  // provide for.
  return ::Creer<TParametresDelegationOidc>(AId, ANom, AIdSourceIdentifiant, nullptr, nullptr, nullptr)
      ->CommeParametres();
}

void TParametresDelegationOidc::DeclarerDocuments() {
  FDecouverte.Declarer(GetId());
  FDocumentJwks.Declarer(GetId());
}

void TParametresDelegationOidc::LireDecouverte() {
  const TypeResultatInterpretationWellKnown Resultat =
      TInterpreteurOidc::InterpreterWellKnown(FDecouverte.Chemin(), FUrlWellKnown);
  FIssuer = Resultat.Issuer;
  FUserInfoEndPoint = Resultat.UserInfoEndPoint;
  FJwksUri = Resultat.JwksUri;
  FUrlLogout = Resultat.UrlLogout;
  FClaims = Resultat.Claims;
  FStatut = Resultat.ServeurContacte;
  // Must follow the assignment of FJwksUri. The keys are not read here but by the callback, or by
  // a caller that goes on to LireJwks().
  FDocumentJwks.DemanderUrl(FJwksUri);
}

void TParametresDelegationOidc::LireJwks() {
  FJwks = TInterpreteurOidc::InterpreterJwks(FDocumentJwks.Chemin(), FJwksUri);
}

void TParametresDelegationOidc::SetURLWellKnown(const String& AUrl) {
  if (AUrl == FUrlWellKnown) return;
  // The status becomes "in progress" only when DemanderUrl returns true; otherwise the former one
  // stands.
  if (FDecouverte.DemanderUrl(AUrl)) FStatut = TypeStatutContactServeur::scs_EnCours;
  FUrlWellKnown = AUrl;
  if (!AUrl.isEmpty()) return;
  // An empty URL drops both paths, then runs both readers so that the former provider's values are
  // replaced by what the interpreters return. LireDecouverte() goes first because LireJwks()
  // passes on the FJwksUri it has just set.
  FDecouverte.EffacerChemin();
  FDocumentJwks.EffacerChemin();
  LireDecouverte();
  LireJwks();
}

bool TParametresDelegationOidc::EstEgal(IParametresDelegationAuthentification* AAutre) {
  VerifierMemeProtocole(AAutre);
  const IRef<IParametresDelegationAuthentificationOidc> Autre =
      Interroger<IParametresDelegationAuthentificationOidc>(AAutre);
  // Two settings with model 4 are equal even if their URLs or login flags differ; 4 against 5 is
  // not. An object without this interface gives false.
  return Autre && Autre->GetIDModeleConfig() == FIDModeleConfig;
}

void TParametresDelegationOidc::CopierDepuis(IParametresDelegationAuthentification* ASource) {
  TParametresDelegationAuthentification::CopierDepuis(ASource);
  const IRef<IParametresDelegationAuthentificationOidc> Source =
      Interroger<IParametresDelegationAuthentificationOidc>(ASource);
  if (!Source) return;
  // Runs after the common copy, so the documents are declared under whatever GetId() returns by
  // then.
  DeclarerDocuments();
  FUrlWellKnown = Source->GetURLWellKnown();
  FIDModeleConfig = Source->GetIDModeleConfig();
  FLoginDirect = Source->GetLoginDirect();
  FLoginDirectToutLeTemps = Source->GetLoginDirectToutLeTemps();
  FLoginDirectPasDeReponse = Source->GetLoginDirectPasDeReponse();
  // Both settings now hold the same object, so LireXML or Deserialiser on one also rewrites the
  // rules seen through the other.
  FReconnaissance = Source->GetReconnaissancePremiereConnexion();
  FDecouverte.Recharger(FUrlWellKnown);
  // The key path is restored only with both a manager and a URL. The issuer, claims and keys are
  // not copied from the source but read again by the two calls below.
  FDocumentJwks.EffacerChemin();
  if (FDecouverte.AvecGestionnaire() && !FUrlWellKnown.isEmpty()) FDocumentJwks.ActualiserChemin();
  LireDecouverte();
  LireJwks();
}

void TParametresDelegationOidc::EcrireXML(const IDOMNode& ANoeud, bool AComplet) {
  TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
  if (!AComplet) return;
  TXMLUtils::AjouterNoeudCard(ANoeud, u"IDModeleConfig"_s, FIDModeleConfig);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"URLWellKnown"_s, FUrlWellKnown);
  FReconnaissance->EcrireXML(ANoeud);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirect"_s, FLoginDirect);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectToutLeTemps"_s, FLoginDirectToutLeTemps);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"LoginDirectPasDeReponse"_s, FLoginDirectPasDeReponse);
}

bool TParametresDelegationOidc::LireXML(const IDOMNode& ANoeud, Integer AVersion) {
  const bool Resultat = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
  FIDModeleConfig = TXMLUtils::ValeurCardinal(ANoeud, u"IDModeleConfig"_s, 0);
  FUrlWellKnown = TXMLUtils::ValeurTexte(ANoeud, u"URLWellKnown"_s, String());
  FReconnaissance->LireXML(ANoeud);
  FLoginDirect = TXMLUtils::ValeurBool(ANoeud, u"LoginDirect"_s, false);
  FLoginDirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectToutLeTemps"_s, false);
  FLoginDirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, u"LoginDirectPasDeReponse"_s, false);
  // Without a manager or a URL, the values taken from the files stay as they are. Otherwise each
  // file is read on its own condition: the discovery document when AffecterUrl returns true, the
  // keys when their path is not empty.
  if (FDecouverte.AvecGestionnaire() && !FUrlWellKnown.isEmpty()) {
    const bool AvecDecouverte = FDecouverte.AffecterUrl(FUrlWellKnown);
    FDocumentJwks.ActualiserChemin();
    if (AvecDecouverte) LireDecouverte();
    if (!FDocumentJwks.Chemin().isEmpty()) LireJwks();
  }
  return Resultat;
}

void TParametresDelegationOidc::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireString(FUrlWellKnown);
  AFormateur.EcrireUInt32(FIDModeleConfig);
  AFormateur.EcrireBoolean(FLoginDirect);
  AFormateur.EcrireBoolean(FLoginDirectToutLeTemps);
  AFormateur.EcrireBoolean(FLoginDirectPasDeReponse);
  TFSTout::Classe.Serialiser(FReconnaissance.Get(), AFormateur);
}

void TParametresDelegationOidc::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
  // The reads must keep the exact order and types of Serialiser, as the stream carries no field
  // names here.
  FUrlWellKnown = AFormateur.LireString();
  FIDModeleConfig = AFormateur.LireUInt32();
  FLoginDirect = AFormateur.LireBoolean();
  FLoginDirectToutLeTemps = AFormateur.LireBoolean();
  FLoginDirectPasDeReponse = AFormateur.LireBoolean();
  TFSTout::Classe.Deserialiser(FReconnaissance.Get(), AFormateur);
}

void DeclarerMetaInfosParametresDelegationOidc() { TParametresDelegationOidc::DeclarerMetaInfoClasse(); }
