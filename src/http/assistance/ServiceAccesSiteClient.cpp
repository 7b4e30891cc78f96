/*
 * Asks a web service for the address that opens the customer area or the forum. Demander fills a
 * request, then Envoyer writes it as XML, adds a token computed from those bytes and posts both on
 * a secondary thread. When the request ends, SurFinRequete reads the XML answer and gives
 * FExploitant an address to open or an error to show. The hosts and the token's secret are read
 * from the machine hive at each request; only the secret has a built-in replacement.
 */
#include "http/assistance/ServiceAccesSiteClient.h"

#include "objets/options/OptionsCommunProduits.h"
#include "objets/xml/VersionXml.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Flux.h"
#include "plateforme/Format.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"

#include <QUrl>

namespace {

// The built-in byte string of X-Token, in the obfuscated form of Offusquer.
constexpr Byte SecretJetonOffusqueParDefaut[] = {
    0x4C, 0x61, 0xF3, 0x6B, 0x51, 0x9E, 0x27, 0x32, 0x10, 0x59, 0xFE, 0x59, 0x83, 0x02, 0xBE, 0x41, 0x67, 0x5F,
    0x14, 0x11, 0x99, 0x71, 0x05, 0xD4, 0x4F, 0x99, 0x68, 0x5B, 0xBE, 0xDF, 0x5D, 0x13, 0x45, 0xC9, 0x00, 0xF1,
    0x6D, 0x95, 0x88, 0x0D, 0x65, 0x64, 0x7B, 0xFA, 0x83, 0x84, 0xD1, 0xA5, 0xE8, 0xEC, 0xA0, 0x85,
};

// The four delays are passed to TThreadRequeteHttp by position, in this order. They share one
// type, so the compiler would not notice a swap.
constexpr Integer DelaiResolution = 0;
constexpr Integer DelaiConnexion = 60000;
constexpr Integer DelaiEnvoi = 30000;
constexpr Integer DelaiReception = 30000;

const String CheminEspaceClient = u"/spr-connect.php"_s;
const String CheminForum = u"/token/"_s;

// A value of the configuration key; empty when absent or of another kind.
TValeurRegistre ValeurConfiguration(const String& ANom) {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  // The value is read only once the key is open. Either failure gives a default value, so callers
  // test Type or the data before using it.
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresAccesSiteClient, false, false) != 0 ||
      Cle.LireValeur(ANom, Valeur) != 0)
    return {};
  return Valeur;
}

// The https address of a configured host and a path; empty when the host is not configured.
String UrlHote(const String& AValeurHote, const String& AChemin) {
  const TValeurRegistre Valeur = ValeurConfiguration(AValeurHote);
  if (Valeur.Type != TypeValeurRegistre::REG_SZ || Valeur.Donnees.isEmpty()) return {};
  // The data are UTF-16, two bytes a character: 24 bytes make a host of 12 characters.
  const String Hote(reinterpret_cast<const QChar*>(Valeur.Donnees.constData()), Valeur.Donnees.size() / 2);
  return u"https://"_s + Hote + AChemin;
}

String TexteElement(const IDOMElement& ARacine, const String& ANom) {
  return TXMLUtils::ValeurTexte(ARacine, ANom, {});
}

}  // namespace

// Writes the request as the bytes that are both hashed and posted. Optional elements are left out
// altogether rather than written empty, so the service can tell "not given" from a value.
TBytes ConstruireDemandeAccesSiteClient(const TypeDemandeAccesSiteClient& ADemande) {
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"connection"_s);
  const IDOMElement Racine = Document.documentElement();
  Racine.setAttribute(u"version"_s, u"1.0"_s);
  // The date is in UTC. As it is part of the body, it also enters the token, which therefore
  // changes with the time of the request.
  TXMLUtils::AjouterNoeudTexte(Racine, u"date"_s, DateTimeEnXsd(NowUTC(), false));
  TXMLUtils::AjouterNoeudTexte(Racine, u"idclient"_s, ADemande.NumeroClient);
  TXMLUtils::AjouterNoeudTexte(Racine, u"distribution"_s, ADemande.CodePays);
  TXMLUtils::AjouterNoeudTexte(Racine, u"langue"_s, ServiceAccesSiteClient_RS_CodeLangueIetf);
  TXMLUtils::AjouterNoeudTexte(Racine, u"produit"_s, ADemande.NomProduit);
  EcrireVersionXml(ADemande.Version, TXMLUtils::AjouterNoeudFils(Racine, u"release"_s));
  // EstAdmin has three states: true, false, or not set. Only the forum request sets it, so the
  // customer area request carries no such element.
  if (ADemande.EstAdmin) TXMLUtils::AjouterNoeudBool(Racine, u"estadmin"_s, *ADemande.EstAdmin);
  if (!ADemande.PageCible.isEmpty()) TXMLUtils::AjouterNoeudTexte(Racine, u"pagecible"_s, ADemande.PageCible);
  // Name, first name and e-mail leave the machine only under this flag, whatever the request's
  // fields hold.
  if (ADemande.AvecInfosNominatives) {
    TXMLUtils::AjouterNoeudTexte(Racine, u"nom"_s, ADemande.Nom);
    TXMLUtils::AjouterNoeudTexte(Racine, u"prenom"_s, ADemande.Prenom);
    TXMLUtils::AjouterNoeudTexte(Racine, u"email"_s, ADemande.Email);
  }
  TBytesStream Flux;
  TXMLUtils::SauverDocument(Document, Flux, false);
  return Flux.Bytes();
}

// The token is the SHA-256 of the body followed by the secret, as 64 lowercase hexadecimal digits.
// It holds for these exact bytes: a body changed or serialized again after this call would no
// longer match its header.
String JetonAccesSiteClient(const TBytes& ACorps) {
  const TValeurRegistre Configure = ValeurConfiguration(ValeurSecretJetonAccesSiteClient);
  TBytes Secret = DesoffusquerOctets(
      Configure.Type == TypeValeurRegistre::REG_BINARY
          ? Configure.Donnees
          : TBytes(reinterpret_cast<const char*>(SecretJetonOffusqueParDefaut), sizeof SecretJetonOffusqueParDefaut));
  TBytes Signe = ACorps + Secret;
  // The secret now exists a second time at the end of Signe, which is why that buffer is erased
  // too once it is hashed.
  EffacerOctets(Secret);
  const String Resultat = String::fromLatin1(HacherSha256(Signe).toHex());
  EffacerOctets(Signe);
  return Resultat;
}

// Turns the answer into an address or an error text. It raises when the answer cannot be used: no
// root element, a login without an address, or an error whose code is not an integer.
TypeReponseAccesSiteClient LireReponseAccesSiteClient(const TBytes& AReponse) {
  TypeReponseAccesSiteClient Reponse;
  const IDOMElement Racine = IDOMDocument::DepuisOctets(AReponse).documentElement();
  if (!Racine) throw Exception(ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient);
  if (Racine.nodeName() == u"login") {
    const String Url = TexteElement(Racine, u"url"_s).trimmed();
    if (Url.isEmpty()) throw Exception(ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient);
    // The address comes from outside: only a secure web page is opened.
    if (QUrl(Url).scheme() != u"https")
      Reponse.Erreur = Format(ServiceAccesSiteClient_RS_AdresseNonSecurisee_S, {Url});
    else
      Reponse.UrlAOuvrir = Url;
  } else if (Racine.nodeName() == u"erreur") {
    const String TexteCode = TexteElement(Racine, u"code"_s).trimmed();
    // toInt clears the flag for an empty text as well as for one such as "12a", so neither is
    // mistaken for code 0.
    bool Entier = false;
    const Integer Code = TexteCode.toInt(&Entier);
    if (!Entier) throw Exception(ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient);
    const String Message = TexteElement(Racine, u"message"_s);
    // The code decides how much is shown: 150 gives the service's message alone, 404 gives the
    // message and the code, and 42 gives the code without the message.
    if (Code >= 101 && Code <= 199)
      Reponse.Erreur = Message;
    else if (Code > 200)
      Reponse.Erreur = Format(ServiceAccesSiteClient_RS_ErreurServeurAvecExplication_SS, {Message, TexteCode});
    else
      Reponse.Erreur = Format(ServiceAccesSiteClient_RS_ErreurServeur_S, {TexteCode});
  }
  return Reponse;
}

TServiceAccesSiteClient_Base::TServiceAccesSiteClient_Base(ISessionsClientsHttp* ASessionsHttp,
                                                           const IRef<IExploitantReponseAccesSiteClient>& AExploitant)
    : TServiceRequeteHttpThreadSecondaire(true), FSessionsHttp(ASessionsHttp), FExploitant(AExploitant) {}

// Starts the request and returns without waiting for the answer. An Exception raised while
// preparing it does not reach the caller: it is reported to FExploitant, as a failure of the
// request itself is.
void TServiceAccesSiteClient_Base::Envoyer(const String& AUrl, const TypeDemandeAccesSiteClient& ADemande) {
  try {
    if (AUrl.isEmpty()) throw Exception(ServiceAccesSiteClient_RS_AdresseNonConfiguree);
    // Built once and kept, because the token in the headers must be computed from the very bytes
    // that are posted.
    const TBytes Corps = ConstruireDemandeAccesSiteClient(ADemande);
    const String Entetes = u"Content-Type: application/xml; charset=\"utf-8\"\r\n"_s +
                           Format(u"%s: %s"_s, {u"X-Token"_s, JetonAccesSiteClient(Corps)});
    auto Thread = std::make_unique<TThreadRequeteHttp>(FSessionsHttp.Get(), AUrl, u"POST"_s, Entetes, Corps,
                                                       QStringList(), DelaiResolution, DelaiConnexion, DelaiEnvoi,
                                                       DelaiReception);
    // Started while Thread still owns the object: the move into SetThread leaves this pointer
    // null.
    Thread->Start();
    SetThread(std::move(Thread));
    InscrireServiceIdle();
  } catch (const Exception& E) {
    FExploitant->SignalerErreur(
        Titre(), ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient.Chaine() + u"\r\n\r\n"_s + E.Message());
  }
}

// Receives the end of the request. A transport failure comes as AException, in which case AReponse
// is not read.
void TServiceAccesSiteClient_Base::SurFinRequete(const TBytes& AReponse, const String&, const TypeTabEntetesReponse&,
                                                 std::unique_ptr<Exception> AException) {
  if (AException) {
    FExploitant->SignalerErreur(
        Titre(), ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient.Chaine() + u"\r\n\r\n"_s + AException->Message());
    return;
  }
  try {
    const TypeReponseAccesSiteClient Reponse = LireReponseAccesSiteClient(AReponse);
    // An answer carries an address or an error, not both; the address is tested first.
    if (!Reponse.UrlAOuvrir.isEmpty())
      FExploitant->OuvrirUrl(Reponse.UrlAOuvrir);
    else if (Reponse.Erreur)
      FExploitant->SignalerErreur(Titre(), *Reponse.Erreur);
  } catch (const Exception&) {
    // An unreadable answer gives the general message without its details. The try also covers the
    // calls to FExploitant, so an Exception raised while opening the address is reported here too.
    FExploitant->SignalerErreur(Titre(), ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient);
  }
}

TServiceAccesSiteClient::TServiceAccesSiteClient(ISessionsClientsHttp* ASessionsHttp,
                                                 const IRef<IExploitantReponseAccesSiteClient>& AExploitant)
    : TServiceAccesSiteClient_Base(ASessionsHttp, AExploitant) {}

// Prepares the customer area request. The personal fields are copied in every case;
// ConstruireDemandeAccesSiteClient leaves them out when AAvecInfosNominatives is false.
void TServiceAccesSiteClient::Demander(const String& ANumeroClient, const String& ACodePays, const String& ANomProduit,
                                       const TypeVersion& AVersion, const String& APageCible,
                                       bool AAvecInfosNominatives, const String& ANom, const String& APrenom,
                                       const String& AEmail) {
  const TypeOptionsCPUrl& Test = OptionsCommunProduits().EspaceClientTest;
  TypeDemandeAccesSiteClient Demande;
  Demande.NumeroClient = ANumeroClient;
  Demande.CodePays = ACodePays;
  Demande.NomProduit = ANomProduit;
  Demande.Version = AVersion;
  Demande.PageCible = APageCible;
  Demande.AvecInfosNominatives = AAvecInfosNominatives;
  Demande.Nom = ANom;
  Demande.Prenom = APrenom;
  Demande.Email = AEmail;
  // An active test option replaces the whole address, path included, and the configured host is
  // then not read.
  Envoyer(Test.urlactive ? Test.url : UrlHote(ValeurHoteEspaceClient, CheminEspaceClient), Demande);
}

// Used by the base class as the title of each error it reports.
String TServiceAccesSiteClient::Titre() const { return ServiceAccesSiteClient_RS_ExceptionMessageStandard; }

TServiceDemandeAccesForum::TServiceDemandeAccesForum(ISessionsClientsHttp* ASessionsHttp,
                                                     const IRef<IExploitantReponseAccesSiteClient>& AExploitant)
    : TServiceAccesSiteClient_Base(ASessionsHttp, AExploitant) {}

// Prepares the forum request, which says whether the user is an administrator and passes no name
// or e-mail.
void TServiceDemandeAccesForum::Demander(const String& ANumeroClient, const String& ACodePays,
                                         const String& ANomProduit, const TypeVersion& AVersion, bool AEstAdmin) {
  const TypeOptionsCPDemandeAcces& Test = OptionsCommunProduits().DemandeAccesForum;
  // Italy has a forum host of its own. The comparison is exact: "IT" selects it, "it" or another
  // code selects the general one.
  const String Hote = ACodePays == u"IT" ? ValeurHoteForumItalie : ValeurHoteForum;
  TypeDemandeAccesSiteClient Demande;
  Demande.NumeroClient = ANumeroClient;
  Demande.CodePays = ACodePays;
  Demande.NomProduit = ANomProduit;
  Demande.Version = AVersion;
  Demande.EstAdmin = AEstAdmin;
  Envoyer(Test.urlactive ? Test.url : UrlHote(Hote, CheminForum), Demande);
}

String TServiceDemandeAccesForum::Titre() const { return ServiceAccesSiteClient_RS_TitreEchecDemandeAccesForum; }
