/*
 * Turns a target URL into proxies on a worker thread and hands them to the configuration by
 * polling. The treatment's constructor starts the thread, which picks the script's address,
 * downloads the script, loads it, then asks it about the URL. Traiter does nothing until the
 * thread has finished, then copies its results once and signals the end. The thread's fields carry
 * no lock: they are read only after Finished() has returned true.
 */
#include "http/detection/TraitementAutoProxy.h"

#include "http/client/ExceptionWinhttp.h"
#include "http/configuration/ThreadConfigClientsHttp.h"
#include "http/detection/TraitementWpad.h"
#include "http/detection/ExecuteurScriptPac.h"
#include "http/url/Type_UrlDecomposee.h"
#include "noyau/threads/AttenteBloquante.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Possession.h"

#include <QRegularExpression>

namespace {

// The URL as traces may show it: without the credentials it may carry.
String UrlSansIdentifiants(const String& AUrl) {
  static const QRegularExpression Identifiants(u"(://)[^/@]*@"_s);
  return String(AUrl).replace(Identifiants, u"\\1"_s);
}

}  // namespace

QByteArray TelechargerScriptAutoProxy(const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                      const String& AUrlConfig) {
  const String UrlTrace = UrlSansIdentifiants(AUrlConfig);
  try {
    const TypeUrlDecomposee Url = TypeUrlDecomposee::Create(AUrlConfig);
    const IRef<IAttente> Attente(new TAttenteBloquante);
    const TPossede<TSessionClientsHttp> Session(new TSessionClientsHttp(AInfoCreation));
    // Each object is given the previous ones, so the declaration order matters: the request is
    // destroyed first, then the client, the session and the wait.
    const TPossede<TClientHttp> Client(new TClientHttp(Session.Get(), Url.NomServeur, Url.PortTcp));
    const TPossede<TRequeteHttp> Requete(new TRequeteHttp(
        Client.Get(), Attente.Get(), u"GET"_s, Url.ParamUrl + Url.ExtraInfo, Url.Https, false, u"HTTP/1.1"_s));
    Requete->AffecterTimeOuts(DelaiTelechargementScriptMs, DelaiTelechargementScriptMs, DelaiTelechargementScriptMs,
                              DelaiTelechargementScriptMs);
    Requete->Executer({}, {}, false);
    const String Statut = Requete->GetStatutReponse();
    // Other 2xx answers are refused too. The message joins code and text, as in "404 Not Found".
    if (Statut != u"200"_s)
      throw Exception(AutoProxy_RS_Telechargement_SS, {UrlTrace, Statut + u" "_s + Requete->GetStrStatutReponse()});
    if (Requete->GetReponse().size() > TailleMaxScriptAutoProxy)
      throw Exception(AutoProxy_RS_TropGros_SD, {UrlTrace, static_cast<Integer>(TailleMaxScriptAutoProxy)});
    return Requete->GetReponse();
  } catch (const EExceptionWinhttp& E) {
    // Rewrapped so that the message names the script's URL. The two exceptions thrown above are
    // plain Exception objects and pass this handler unchanged.
    throw Exception(AutoProxy_RS_Telechargement_SS, {UrlTrace, E.Message()});
  }
}

TThreadAutoProxy::TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig,
                                   const TypeInfoCreationSessionClientsHttp& AInfoCreation, const String& AUrlConfig,
                                   const String& AUrl)
    : TThreadTraitementConfigClientsHttp(AThreadConfig),
      FInfoCreation(AInfoCreation),
      FUrl(AUrl),
      FUrlConfig(AUrlConfig),
      FDelaiMaxScriptMs(OptionsLibrairies().reseau.DelaiMaxScriptProxy) {}

// Waits here, while the fields that Execute uses still exist; they are destroyed just after this
// body.
TThreadAutoProxy::~TThreadAutoProxy() { WaitFor(); }

void TThreadAutoProxy::Execute() {
  try {
    String UrlConfig = FUrlConfig;
    if (UrlConfig.isEmpty()) {
      Tracer(AutoProxy_RS_AppelAuto);
      UrlConfig = DetecterUrlWpadParDns(FDelaiMaxScriptMs);
      if (UrlConfig.isEmpty()) throw Exception(AutoProxy_RS_AucunScript);
    } else {
      Tracer(Format(AutoProxy_RS_AppelUrl_S, {UrlSansIdentifiants(UrlConfig)}));
    }
    Tracer(Format(AutoProxy_RS_AdresseEvaluee_S, {UrlSansIdentifiants(FUrl)}));
    const QByteArray Script = TelechargerScriptAutoProxy(FInfoCreation, UrlConfig);
    const TypeUrlDecomposee Url = TypeUrlDecomposee::Create(FUrl);
    TExecuteurScriptPac Executeur(FDelaiMaxScriptMs);
    // Loading and calling are separate evaluations, each with the full limit: with 5000 ms, the
    // two can take up to 10000 ms.
    Executeur.Charger(Script);
    FProxies = ProxiesDeResultatPac(Executeur.TrouverProxy(FUrl, Url.NomServeur));
    Tracer(Format(AutoProxy_RS_ServeursObtenus_S, {FProxies}));
    // Set last, since an empty FProxies is also a valid answer (direct connection): only this flag
    // tells it from a failure.
    FSucces = true;
  } catch (const Exception& E) {
    // A failure ends as the last trace line and does not leave the thread.
    Tracer(E.Message());
  }
}

TTraitementAutoProxy::TTraitementAutoProxy(const IRef<IReveilThread>& AReveilThread,
                                           TThreadConfigClientsHttp* AThreadConfig,
                                           const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                           const String& AUrlConfig, const String& AUrl)
    : TTraitementConfigClientsHttp(AReveilThread),
      FThread(std::make_unique<TThreadAutoProxy>(AThreadConfig, AInfoCreation, AUrlConfig, AUrl)),
      FUrl(AUrl) {
  // Started once the thread object is fully built, so Execute finds its fields initialised.
  FThread->Start();
}

IRef<TTraitementAutoProxy> TTraitementAutoProxy::CreateCompUrl(const IRef<IReveilThread>& AReveilThread,
                                                               TThreadConfigClientsHttp* AThreadConfig,
                                                               const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                                               const String& AUrlConfig, const String& ANomServeur,
                                                               Word APortTcp, bool AHttps) {
  TypeUrlDecomposee Url;
  Url.Https = AHttps;
  Url.Protocole = AHttps ? u"https"_s : u"http"_s;
  Url.NomServeur = ANomServeur;
  Url.PortTcp = APortTcp;
  // The URL is composed before the constructor runs, so a failure there starts no thread.
  return IRef<TTraitementAutoProxy>(
      new TTraitementAutoProxy(AReveilThread, AThreadConfig, AInfoCreation, AUrlConfig, Url.GetUrlComplete()));
}

TTraitementAutoProxy::~TTraitementAutoProxy() = default;

void TTraitementAutoProxy::Traiter(TypeConfigClientsHttp& AConfig) {
  if (EstAcheve() || !FThread->Finished()) return;
  FSucces = FThread->GetSucces();
  // Splitting an empty text would give one empty entry, which would be added as a known proxy.
  // With "a:8080;b:3128", both are added and FProxy is "a:8080".
  if (!FThread->GetProxies().isEmpty()) {
    const QStringList Proxies = FThread->GetProxies().split(u';');
    for (const String& Proxy : Proxies)
      AConfig.AjouterProxyConnu(Proxy);
    FProxy = Proxies.first().trimmed();
  }
  FTraces = FThread->GetTraces();
  // Comes after the copies, so the results are in place once the treatment counts as ended; later
  // calls then return at the first test.
  SignalerAcheve();
}
