/*
 * Obtains OAuth2 tokens in three ways: an authorisation code relayed by a gateway, a device code,
 * or a refresh token. The two interactive ways post a first request, let the window poll for the
 * outcome and then read its last reply; the refresh is a single POST without a window. Each sets
 * ARecuperationOk to false, passes its addresses through UrlSecurisee before sending anything, and
 * finishes in Stocker, the only place that sets the flag to true. A cancelled window returns
 * normally with the flag false, whereas a refused address or an expired wait throws, so callers
 * must handle both.
 */
#include "messagerie/oauth/RecuperateurJetonOAuth2ClientGraphique.h"

#include "messagerie/oauth/FicheLancementAuthNavigateur.h"
#include "courrier/oauth/LectureReponsesOAuth.h"

#include "http/client/ClientHttp.h"
#include "http/url/Type_UrlDecomposee.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/texte/Chaine.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/chiffrement/OctetsAleatoires.h"
#include "securite/identifiants/ControlePasserelle.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const String EnteteFormulaire = u"Content-Type: application/x-www-form-urlencoded"_s;
const String EnteteJson = u"Content-Type: application/json; charset=utf-8"_s;
const String GenrePeripherique = u"urn:ietf:params:oauth:grant-type:device_code"_s;
// 16 bytes make 22 characters once encoded without padding.
constexpr Integer OctetsEtat = 16;
// RFC 7636: 32 random bytes make a 43-character verifier.
constexpr Integer OctetsVerificateur = 32;
// Fixed for the gateway; the device grant takes its interval from the server's reply instead.
constexpr Cardinal IntervallePasserelleMs = 5000;

// "&name=value" form-encoded; nothing when the value is empty.
String Parametre(const String& ANom, const String& AValeur) {
  // The leading "&" means that the result can only follow another parameter. The name is written
  // as it is; only the value is encoded.
  return AValeur.isEmpty() ? String() : u'&' + ANom + u'=' + EncoderFormulaireUrl(AValeur);
}

String Base64Url(const TBytes& AOctets) {
  // This alphabet has no "+", "/" or "=", so the result goes into addresses and form bodies
  // without further encoding.
  return String::fromLatin1(AOctets.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TypeUrlDecomposee UrlSecurisee(const String& AUrl) {
  TypeUrlDecomposee Url;
  // Parsing and scheme are tested together, so a caller that gets a result holds an https address.
  if (!Url.TrySetUrlComplete(AUrl) || !Url.Https)
    // Not quoted: an address may hold credentials.
    throw Exception(RecuperateurJetonOAuth2_RS_AdresseNonSecurisee.Chaine());
  return Url;
}

TPossede<TClientHttp> Client(TSessionClientsHttp* ASession, const TypeUrlDecomposee& AUrl) {
  // The caller owns the client; the polling window only borrows its pointer.
  return TPossede<TClientHttp>(new TClientHttp(ASession, AUrl.NomServeur, AUrl.PortTcp));
}

// Holds copies, because the request that received the reply is destroyed when Poster returns.
struct TReponse {
  String Statut;
  String TexteStatut;
  String TypeContenu;
  TBytes Corps;
};

// Always posts over https. The status is not judged here: the "/init" call compares it with 200,
// token and device replies are handed to their readers with it, and the reply to "/cancel" is
// ignored.
TReponse Poster(TClientHttp* AClient, IAttente* AAttente, const String& AChemin, const TBytes& ACorps,
                const String& AEntetes) {
  const TPossede<TRequeteHttp> Requete(
      new TRequeteHttp(AClient, AAttente, u"POST"_s, AChemin, true, false, u"HTTP/1.1"_s));
  Requete->Executer(ACorps, AEntetes, true);
  return {Requete->GetStatutReponse(), Requete->GetStrStatutReponse(), Requete->GetTypeMimeReponse(),
          Requete->GetReponse()};
}

TBytes Json(std::initializer_list<std::pair<QString, String>> AMembres) {
  // QJsonObject sorts its members: the gateway expects them in this order, so they are written by hand.
  QByteArray Resultat = "{";
  for (const auto& [Nom, Valeur] : AMembres) {
    // A size above 1 means that a member already follows the opening brace.
    if (Resultat.size() > 1) Resultat += ',';
    // Each member passes through an object of its own so that Qt escapes it, then the braces are
    // cut off: {"code":"a"} leaves "code":"a".
    Resultat += QJsonDocument(QJsonObject{{Nom, Valeur}}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
  }
  return Resultat + '}';
}

// The items of a query string, split at "&".
String Element(const String& ARequete, const String& ADebut) {
  // The first match is returned whole, name included and not decoded: "code=" in
  // "code=abc&state=x" gives "code=abc".
  for (const String& Item : ARequete.split(u'&'))
    if (Item.startsWith(ADebut)) return Item;
  return {};
}

void Stocker(const TypeJetonsOAuth& AJetons, bool AActualisationObligatoire, bool& ARecuperationOk, bool& AAvecJetons,
             TypeMotDePasseOffusque& AJetonAcces, TypeMotDePasseOffusque& AJetonActualisation,
             Int64& AExpirationJetonAcces) {
  AJetonAcces.SetValeur(AJetons.JetonAcces);
  // The clock counts in milliseconds: a lifetime of 3600 seconds adds 3600000.
  AExpirationJetonAcces = THorlogeApplication::Maintenant() + AJetons.DureeSecondes * 1000;
  // A reply may omit the refresh token, as servers often do on a refresh; the one already held
  // then stays valid for the caller.
  if (!AJetons.JetonActualisation.isEmpty()) AJetonActualisation.SetValeur(AJetons.JetonActualisation);
  // Set by the two interactive grants only; a refresh leaves the caller's value unchanged.
  if (AActualisationObligatoire) AAvecJetons = true;
  // Set last, so an exception in the steps above leaves the flag false.
  ARecuperationOk = true;
}

}  // namespace

// No address is checked here. Each method tests those that it uses, so the endpoint of a grant
// that is not called may stay empty.
TRecuperateurJetonsOAuth2ClientGraphique::TRecuperateurJetonsOAuth2ClientGraphique(
    IAttente* AAttente, TSessionClientsHttp* ASessionHttp, TypeScenarioOAuth AScenario, const String& AUrlPasserelle,
    const String& APointTermAutorisation, const String& APointTermPeripherique, const String& APointTermJeton,
    const TypeLoginOffusque& AIdClient, const TypeMotDePasseOffusque& ASecretClient, const String& AEtendue,
    const String& ALoginHint, bool AAvecPkce, const String& AHtmlExplications, bool AUtiliserBasicAuth)
    : FAttente(AAttente),
      FSessionHttp(ASessionHttp),
      FScenario(AScenario),
      FUrlPasserelle(AUrlPasserelle),
      FPointTermAutorisation(APointTermAutorisation),
      FPointTermPeripherique(APointTermPeripherique),
      FPointTermJeton(APointTermJeton),
      FIdClient(AIdClient.Dupliquer()),
      FSecretClient(ASecretClient.Dupliquer()),
      FEtendue(AEtendue),
      FLoginHint(ALoginHint),
      FAvecPKCE(AAvecPkce),
      FHtmlExplications(AHtmlExplications),
      FUtiliserBasicAuth(AUtiliserBasicAuth) {}

// Registers the authorisation address at the gateway with "/init", polls "/pull" through the
// window until the gateway hands over the code, then exchanges that code at the token endpoint.
void TRecuperateurJetonsOAuth2ClientGraphique::DemanderJetonsCodeGrant(
    TCustomForm* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk, bool& AAvecJetons,
    TypeMotDePasseOffusque& AJetonAcces, TypeMotDePasseOffusque& AJetonActualisation, Int64& AExpirationJetonAcces) {
  ARecuperationOk = false;
  const TypeUrlDecomposee Passerelle = UrlSecurisee(FUrlPasserelle);
  const TypeUrlDecomposee Jeton = UrlSecurisee(FPointTermJeton);
  // Only checked, so the result is dropped: the address below is built from the full text.
  UrlSecurisee(FPointTermAutorisation);
  const String IdClient = FIdClient.EnClairOuVide();
  const String PId = Parametre(u"client_id"_s, IdClient);
  // Built once for both uses, because the token request must repeat the redirect address of the
  // authorisation request exactly.
  const String PRedirection = Parametre(u"redirect_uri"_s, FUrlPasserelle + u"/callback"_s);
  // Keeps its "state=" prefix, so that it can be compared directly with what Element returns from
  // the reply.
  const String ParamRetour = u"state="_s + Base64Url(OctetsAleatoires(OctetsEtat));
  String PPkce;
  String PVerificateur;
  // The address carries only the SHA-256 of the verifier; the verifier itself is kept for the
  // token request, which proves that both come from the same client.
  if (FAvecPKCE) {
    const String Verificateur = Base64Url(OctetsAleatoires(OctetsVerificateur));
    PPkce = u"&code_challenge_method=S256&code_challenge="_s + Base64Url(HacherSha256Chaine(Verificateur));
    PVerificateur = u"&code_verifier="_s + Verificateur;
  }
  // The secret is never part of the address that the browser opens.
  const String Adresse = FPointTermAutorisation + (FPointTermAutorisation.contains(u'?') ? u"&"_s : u"?"_s) +
                         u"response_type=code"_s + PId + PRedirection + Parametre(u"scope"_s, FEtendue) + u'&' +
                         ParamRetour + PPkce + Parametre(u"login_hint"_s, FLoginHint);
  // Computed from the finished address and the state, and sent again unchanged with each "/pull"
  // and with "/cancel".
  const String Controle = ControlePasserelle(Adresse, ParamRetour);

  // Declared before the window, hence destroyed after it: the polls and the "/cancel" request both
  // use this client.
  const TPossede<TClientHttp> ClientPasserelle = Client(FSessionHttp, Passerelle);
  const TReponse Init = Poster(
      ClientPasserelle.Get(), FAttente, Passerelle.ParamUrl + u"/init"_s,
      Json({{u"urlredirect"_s, Adresse}, {u"paramcallback"_s, ParamRetour}, {u"control"_s, Controle}}), EnteteJson);
  if (Init.Statut != u"200"_s)
    throw Exception(Format(LectureReponsesOAuth_RS_Rejet.Chaine(), {Init.Statut, Init.TexteStatut}) + u"\r\n"_s +
                    QString::fromUtf8(Init.Corps));
  // The reply is the bare request code; trimming removes a line end that would otherwise get into
  // the address and the JSON.
  const String CodeDemande = QString::fromUtf8(Init.Corps).trimmed();
  const TBytes CorpsInterrogation = Json({{u"code"_s, CodeDemande}, {u"control"_s, Controle}});

  TypeInterrogationAutorisation Interrogation;
  Interrogation.Client = ClientPasserelle.Get();
  Interrogation.Chemin = Passerelle.ParamUrl + u"/pull"_s;
  Interrogation.Https = true;
  Interrogation.Entetes = EnteteJson;
  Interrogation.Corps = CorpsInterrogation;
  // DureeMaxMs stays at 0, so this window has no time limit and does not end with mrAbort.
  Interrogation.IntervalleMs = IntervallePasserelleMs;
  // The user gets the gateway's address with the request code; the authorisation address itself
  // was only sent to the gateway.
  const TPossede<TFicheLancementAuthNavigateur> Fiche(
      new TFicheLancementAuthNavigateur(AOwnerForm, CodeDemande, FUrlPasserelle + u"?code="_s + CodeDemande, FAttente,
                                        Interrogation, ATraceur, FHtmlExplications));
  // Tells the gateway that the request is given up, then returns without an exception,
  // ARecuperationOk still being false.
  if (Fiche->ShowModal() != mrOk) {
    Poster(ClientPasserelle.Get(), FAttente, Passerelle.ParamUrl + u"/cancel"_s, CorpsInterrogation, EnteteJson);
    return;
  }
  const String Retour = QString::fromUtf8(Fiche->GetReponse());
  // Keeps the "code=" prefix and the encoding it came with, so it is appended to the token request
  // as it stands. A reply without a code, such as a refusal, throws on the next line.
  const String Code = Element(Retour, u"code="_s);
  if (Code.isEmpty()) throw Exception(RecuperateurJetonOAuth2_RS_CodeAbsent.Chaine());
  // A reply for another request (or forged) is refused.
  if (Element(Retour, u"state="_s) != ParamRetour) throw Exception(RecuperateurJetonOAuth2_RS_EtatIncorrect.Chaine());

  const String Debut = u"grant_type=authorization_code"_s;
  String Corps;
  String Entetes = EnteteFormulaire;
  // The client is identified in one place only: with Basic, neither client_id nor client_secret
  // goes into the body.
  if (FUtiliserBasicAuth) {
    Corps = Debut + PRedirection + u'&' + Code + PVerificateur;
    Entetes += u"\r\nAuthorization: Basic "_s + EncoderBase64Ansi(IdClient + u':' + FSecretClient.EnClairOuVide());
  } else {
    // Parametre drops client_secret when it is empty, which suits a public client.
    Corps = Debut + PId + Parametre(u"client_secret"_s, FSecretClient.EnClairOuVide()) + PRedirection + u'&' + Code +
            PVerificateur;
  }
  const TPossede<TClientHttp> ClientJeton = Client(FSessionHttp, Jeton);
  const TReponse Reponse =
      Poster(ClientJeton.Get(), FAttente, Jeton.ParamUrl + Jeton.ExtraInfo, Corps.toUtf8(), Entetes);
  Stocker(LireReponseJetons(Reponse.Statut, Reponse.TexteStatut, Reponse.TypeContenu, Reponse.Corps, true), true,
          ARecuperationOk, AAvecJetons, AJetonAcces, AJetonActualisation, AExpirationJetonAcces);
}

// Asks the device endpoint for a pair of codes, shows the user's one with the verification
// address, and polls the token endpoint itself, whose last reply already holds the tokens.
void TRecuperateurJetonsOAuth2ClientGraphique::DemanderJetonsDeviceGrant(
    TCustomForm* AOwnerForm, TCustomTraceur* ATraceur, bool& ARecuperationOk, bool& AAvecJetons,
    TypeMotDePasseOffusque& AJetonAcces, TypeMotDePasseOffusque& AJetonActualisation, Int64& AExpirationJetonAcces) {
  ARecuperationOk = false;
  const TypeUrlDecomposee Peripherique = UrlSecurisee(FPointTermPeripherique);
  const TypeUrlDecomposee Jeton = UrlSecurisee(FPointTermJeton);
  const String IdClient = FIdClient.EnClairOuVide();
  // Has no leading "&", unlike in the code grant, because it opens the body.
  const String PId = u"client_id="_s + EncoderFormulaireUrl(IdClient);
  const TPossede<TClientHttp> ClientPeripherique = Client(FSessionHttp, Peripherique);
  const TReponse Demande = Poster(
      ClientPeripherique.Get(), FAttente, Peripherique.ParamUrl + Peripherique.ExtraInfo,
      (PId + Parametre(u"scope"_s, FEtendue) + Parametre(u"login_hint"_s, FLoginHint)).toUtf8(), EnteteFormulaire);
  const TypeReponsePeripherique Reponse =
      LireReponsePeripherique(Demande.Statut, Demande.TexteStatut, Demande.TypeContenu, Demande.Corps);

  // Declared outside the condition so that it outlives the window. It stays empty when both
  // endpoints share host and port, in which case the first client is used again.
  TPossede<TClientHttp> ClientJeton;
  TypeInterrogationAutorisation Interrogation;
  if (Jeton.NomServeur == Peripherique.NomServeur && Jeton.PortTcp == Peripherique.PortTcp) {
    Interrogation.Client = ClientPeripherique.Get();
  } else {
    ClientJeton = Client(FSessionHttp, Jeton);
    Interrogation.Client = ClientJeton.Get();
  }
  Interrogation.Chemin = Jeton.ParamUrl + Jeton.ExtraInfo;
  Interrogation.Https = true;
  Interrogation.Entetes = EnteteFormulaire;
  // Built once and sent unchanged at each poll, so the client secret and the device code stay in
  // memory as long as the window exists.
  Interrogation.Corps = (PId + Parametre(u"client_secret"_s, FSecretClient.EnClairOuVide()) + u"&device_code="_s +
                         EncoderFormulaireUrl(Reponse.CodeAppareil) + u"&grant_type="_s +
                         EncoderFormulaireUrl(GenrePeripherique))
                            .toUtf8();
  // The starting interval; each "slow_down" reply lengthens it in the window.
  Interrogation.IntervalleMs = Cardinal(Reponse.IntervalleMs);
  // From seconds to milliseconds: 900 becomes 900000, after which the window gives up with
  // mrAbort.
  Interrogation.DureeMaxMs = Reponse.DureeSecondes * 1000;
  // Without a complete address the user types the code at the plain one.
  const String Adresse = Reponse.UrlVerificationComplete.isEmpty() ? Reponse.UrlVerification
                                                                   : Reponse.UrlVerificationComplete;
  const TPossede<TFicheLancementAuthNavigateur> Fiche(new TFicheLancementAuthNavigateur(
      AOwnerForm, Reponse.CodeUtilisateur, Adresse, FAttente, Interrogation, ATraceur, FHtmlExplications));
  const TModalResult Resultat = Fiche->ShowModal();
  // An expired wait is reported as an error, while a cancel by the user returns quietly below.
  if (Resultat == mrAbort) throw Exception(RecuperateurJetonOAuth2_RS_DelaiDepasse.Chaine());
  if (Resultat != mrOk) return;
  // mrOk also covers a refusal such as "access_denied", so the status is passed to the reader
  // along with the body.
  Stocker(LireReponseJetons(Fiche->GetStatut(), Fiche->GetTexteStatut(), Fiche->GetTypeContenu(), Fiche->GetReponse(),
                            true),
          true, ARecuperationOk, AAvecJetons, AJetonAcces, AJetonActualisation, AExpirationJetonAcces);
}

// AJetonActualisation is both input and output: it is read into the body first, and Stocker
// replaces it only if the reply brings a new one.
void TRecuperateurJetonsOAuth2ClientGraphique::ActualiserJetons(bool& ARecuperationOk, bool& AAvecJetons,
                                                                TypeMotDePasseOffusque& AJetonAcces,
                                                                TypeMotDePasseOffusque& AJetonActualisation,
                                                                Int64& AExpirationJetonAcces) {
  ARecuperationOk = false;
  const TypeUrlDecomposee Jeton = UrlSecurisee(FPointTermJeton);
  const String Corps = u"grant_type=refresh_token"_s + Parametre(u"client_id"_s, FIdClient.EnClairOuVide()) +
                       Parametre(u"client_secret"_s, FSecretClient.EnClairOuVide()) +
                       Parametre(u"refresh_token"_s, AJetonActualisation.EnClairOuVide());
  const TPossede<TClientHttp> ClientJeton = Client(FSessionHttp, Jeton);
  const TReponse Reponse =
      Poster(ClientJeton.Get(), FAttente, Jeton.ParamUrl + Jeton.ExtraInfo, Corps.toUtf8(), EnteteFormulaire);
  // The last false keeps Stocker from touching AAvecJetons.
  Stocker(LireReponseJetons(Reponse.Statut, Reponse.TexteStatut, Reponse.TypeContenu, Reponse.Corps, false), false,
          ARecuperationOk, AAvecJetons, AJetonAcces, AJetonActualisation, AExpirationJetonAcces);
}
