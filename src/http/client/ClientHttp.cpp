/*
 * Runs blocking HTTP requests on libcurl behind an interface that keeps WinHTTP's constants. A
 * request's constructor sets up an easy handle from its client and session; Executer then builds
 * the body and headers and loops over Envoyer, which gives the handle to the session's engine, and
 * AttendreFin, which sleeps until the end is signalled or drives the engine's sockets meanwhile.
 * The curl callbacks fill the transfer's buffers, and the atomic notification flag hands them to
 * the waiting thread, which must not read them earlier. A 407 answer may fetch credentials from
 * the session and start another round. Status and headers are cut on demand from the kept header
 * text, so they mean something only once a wait has succeeded.
 */
#include "http/client/ClientHttp.h"

#include "http/client/ExceptionWinhttp.h"
#include "http/client/HandlesCurl.h"
#include "http/client/MoteurCurl.h"
#include "http/proxy/Type_ProxiesHttp.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/threads/AttenteBloquante.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "securite/certificats/ConfianceCertificats.h"
#include "securite/chiffrement/Effacement.h"

#include <openssl/ssl.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>

#include <cmath>
#include <thread>

// Holds what libcurl points to during a transfer: error buffer, header list, body and receiving
// buffers. It must therefore outlive the handle's stay in the engine; the request's destructor
// withdraws the handle before this object is destroyed.
struct TTransfertCurl final : IFinTransfertCurl {
  explicit TTransfertCurl(TRequeteHttp* ARequete) : Requete(ARequete), Easy(curl_easy_init()) {}

  void TransfertTermine(int ACodeCurl) override {
    // Stored before the signal, because the waiting thread reads the code as soon as it sees the
    // flag.
    Code = static_cast<CURLcode>(ACodeCurl);
    Requete->SignalerFin();
  }

  TRequeteHttp* Requete;
  PCURL Easy;
  // CURLOPT_HTTPHEADER keeps the pointer without copying the list, so the list stays here for each
  // resend as well.
  PCurlSlist Entetes;
  // Filled by the worker thread while the transfer runs, read by the request's thread after its end.
  TBytes Corps;
  TBytes EntetesRecues;
  CURLcode Code = CURLE_OK;
  char TamponErreur[CURL_ERROR_SIZE] = {};
  // The body given to the engine, which does not copy it.
  TBytes Donnees;
  // The thread that waits for the transfer: an end told on it wakes nobody.
  std::atomic<std::thread::id> ThreadAttente;
};

namespace {

// Defaults of the engine's limits, in milliseconds.
constexpr long DelaiConnexionParDefaut = 60000;
constexpr long DelaiInactiviteParDefaut = 30000;
// Past this number libcurl ends the transfer with an error instead of following on.
constexpr long NombreMaxRedirections = 10;
// How often a wait bounded in total looks at the clock, in milliseconds.
constexpr Int64 DelaiVerificationDelaiTotal = 200;
// Headers read as empty from this length on.
constexpr qsizetype LongueurMaxEntete = 500;
// A wait of the main thread lasts at most the connection's limit and this many times the silence's: a server
// that trickles a byte now and then keeps the silence's limit from ever coming.
constexpr Int64 FacteurDelaiTotalThreadPrincipal = 4;

// Without an application object the answer is false, and the wait then has no total limit.
bool SurThreadPrincipal() {
  const QCoreApplication* const Application = QCoreApplication::instance();
  return Application && QThread::currentThread() == Application->thread();
}

// AMoteur: the engine whose sockets the waiting thread drives, or none.
class TConditionFinDAttenteRequeteHttp final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionFinDAttenteRequeteHttp, TObjetInterfacable);

  // AEcheance: the instant (TickCountCourant) past which the wait gives up, 0 for none.
  TConditionFinDAttenteRequeteHttp(const std::atomic<bool>& AEnAttente, const std::atomic<bool>& AInterrompue,
                                   TMoteurCurl* AMoteur, Int64 AEcheance)
      : TImplemente(true), FEnAttente(AEnAttente), FInterrompue(AInterrompue), FMoteur(AMoteur), FEcheance(AEcheance) {}

  bool EstAtteinte(bool AArret, bool) override {
    // The first check comes right after the send: the answer is not there yet, and a sleep ends at once
    // when it is.
    if (FMoteur && !FEnAttente.load() && !std::exchange(FPremiereVerification, false)) FMoteur->Avancer();
    // The end is tested before the clock, so an answer that arrives just past the deadline is
    // still accepted and FDepasse stays false. The caller tells the causes apart by reading the
    // flags, then Depasse.
    if (FEnAttente.load() || FInterrompue.load() || AArret) return true;
    FDepasse = FEcheance != 0 && TickCountCourant() > FEcheance;
    return FDepasse;
  }
  bool Depasse() const { return FDepasse; }

private:
  // References to the request's own flags: the request must outlive the condition.
  const std::atomic<bool>& FEnAttente;
  const std::atomic<bool>& FInterrompue;
  TMoteurCurl* FMoteur;
  const Int64 FEcheance;
  bool FPremiereVerification = true;
  bool FDepasse = false;
};

// A blocking wait may drive its transfer (MoteurCurl.h); APilote: the engine let it. The waits nested in
// this one sleep off the engine's sockets.
class TPilotageTransfert final {
public:
  TPilotageTransfert(IAttente* AAttente, TMoteurCurl& AMoteur, bool APilote)
      : FAttente(dynamic_cast<TAttenteBloquante*>(AAttente)), FMoteur(AMoteur), FPilote(APilote) {
    if (!FAttente) return;
    // Registers the engine's sockets, or -1 to hide those of an enclosing wait, and keeps the
    // previous descriptor in FAncien for the destructor.
    if (FAttente->SurveillerDescripteur(FPilote ? FMoteur.DescripteurSockets() : -1, FAncien)) return;
    // The wait refused the descriptor: driving is handed back to the engine, and FAttente is
    // cleared so that the destructor neither restores a descriptor nor hands back a second time.
    if (FPilote) FMoteur.RendreLaMain();
    FPilote = false;
    FAttente = nullptr;
  }
  // Also runs when the wait throws, so an enclosing wait finds its own descriptor again.
  ~TPilotageTransfert() {
    if (!FAttente) return;
    int Ignore = -1;
    FAttente->SurveillerDescripteur(FAncien, Ignore);
    if (FPilote) FMoteur.RendreLaMain();
  }
  TPilotageTransfert(const TPilotageTransfert&) = delete;
  TPilotageTransfert& operator=(const TPilotageTransfert&) = delete;

  // Null when this thread does not drive; the condition then just watches the flags and the clock.
  TMoteurCurl* Moteur() { return FPilote ? &FMoteur : nullptr; }

private:
  TAttenteBloquante* FAttente;
  TMoteurCurl& FMoteur;
  bool FPilote;
  int FAncien = -1;
};

// libcurl takes a returned count other than the one it passed as a write failure and aborts the
// transfer, hence the full product.
size_t EcrireCorps(char* AOctets, size_t ATaille, size_t ANombre, void* ATransfert) {
  static_cast<TTransfertCurl*>(ATransfert)->Corps.append(AOctets, static_cast<qsizetype>(ATaille * ANombre));
  return ATaille * ANombre;
}

// Only the last answer's headers and body are kept: a status line starts an answer (redirects, a proxy's
// answer to CONNECT, interim answers).
size_t EcrireEntete(char* AOctets, size_t ATaille, size_t ANombre, void* ATransfert) {
  auto* Transfert = static_cast<TTransfertCurl*>(ATransfert);
  const QByteArrayView Ligne(AOctets, static_cast<qsizetype>(ATaille * ANombre));
  if (Ligne.startsWith("HTTP/")) {
    // With a 302 followed by a 200, the second status line drops the headers and body of the 302.
    Transfert->EntetesRecues.clear();
    Transfert->Corps.clear();
  }
  // The status line is kept too: GetEnteteHttpParNiveau expects it as the first line.
  Transfert->EntetesRecues.append(Ligne);
  return ATaille * ANombre;
}

// Every TLS connection trusts exactly the TLS context's roots.
CURLcode PreparerContexteSsl(CURL*, void* AContexte, void*) {
  try {
    // The context takes ownership of the store and frees it with itself, so each context is given
    // a store through its own call.
    SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(AContexte), CreerMagasinConfiance());
    return CURLE_OK;
  } catch (...) {
    // Nothing may cross libcurl's frames: the connection fails instead.
    return CURLE_SSL_CACERT_BADFILE;
  }
}

// ADetail is the transfer's error buffer, which libcurl may leave empty; the general text of the
// code then stands alone.
[[noreturn]] void LeverErreurCurl(CURLcode ACode, const char* ADetail) {
  String Texte = QString::fromUtf8(curl_easy_strerror(ACode));
  if (*ADetail != '\0') Texte += u" : "_s + QString::fromUtf8(ADetail).trimmed();
  throw EExceptionWinhttp(static_cast<Cardinal>(ACode), u"curl_multi_perform"_s, Texte);
}

// curl_easy_setopt is variadic and converts nothing: the type deduced here must be exactly the one
// the option reads, which is why numeric options are passed as long (1L, not 1). A refused option
// throws.
template <class T>
void Option(CURL* AEasy, CURLoption AOption, T AValeur) {
  const CURLcode Code = curl_easy_setopt(AEasy, AOption, AValeur);
  if (Code != CURLE_OK)
    throw EExceptionWinhttp(static_cast<Cardinal>(Code), u"curl_easy_setopt, "_s + String::number(AOption),
                            QString::fromUtf8(curl_easy_strerror(Code)));
}

// A proxy of a list ("server[:port]", 80 by default) as the engine writes it.
QByteArray UrlProxy(const String& AProxy) {
  if (AProxy.contains(u"://"_s)) return AProxy.toUtf8();
  const bool AvecPort = AProxy.lastIndexOf(u':') > AProxy.lastIndexOf(u']');
  return (u"http://"_s + AProxy + (AvecPort ? String() : u":80"_s)).toUtf8();
}

// "<local>" stands for the names without a dot; the other entries are patterns where "*" stands for any text.
bool EstHorsProxy(const String& APasDeProxyPour, const String& ANomServeur) {
  static const QRegularExpression Separateurs(u"[ ;]+"_s);
  for (const String& Entree : APasDeProxyPour.split(Separateurs, Qt::SkipEmptyParts)) {
    if (Entree.compare(u"<local>"_s, Qt::CaseInsensitive) == 0) {
      // An IPv6 address has no dot either; the colon test keeps it from passing for a local name.
      if (!ANomServeur.contains(u'.') && !ANomServeur.contains(u':')) return true;
      continue;
    }
    // The expression is anchored at both ends: "*.lan" matches "srv.lan" but neither "lan" nor
    // "srv.lan.fr".
    const QRegularExpression Motif(QRegularExpression::wildcardToRegularExpression(Entree),
                                   QRegularExpression::CaseInsensitiveOption);
    if (Motif.match(ANomServeur).hasMatch()) return true;
  }
  return false;
}

// libcurl takes the lowest and highest versions in one value, the highest in the upper bits, hence
// the "or". With AnciennesVersionsTLS and SansSupportTls1_3 both set the range is 1.0 to 1.2; with
// neither, 1.2 to 1.3. UtiliserVersionsTLSDuSysteme overrides both.
long VersionsTls(const TypeInfoCreationSessionClientsHttp& AInfo) {
  if (AInfo.UtiliserVersionsTLSDuSysteme) return CURL_SSLVERSION_DEFAULT;
  const long Minimum = AInfo.AnciennesVersionsTLS ? CURL_SSLVERSION_TLSv1_0 : CURL_SSLVERSION_TLSv1_2;
  return Minimum | (AInfo.SansSupportTls1_3 ? CURL_SSLVERSION_MAX_TLSv1_2 : CURL_SSLVERSION_MAX_TLSv1_3);
}

long SchemaCurl(Cardinal ASchema) {
  switch (ASchema) {
  case WINHTTP_AUTH_SCHEME_BASIC: return CURLAUTH_BASIC;
  case WINHTTP_AUTH_SCHEME_NTLM: return CURLAUTH_NTLM;
  case WINHTTP_AUTH_SCHEME_DIGEST: return CURLAUTH_DIGEST;
  case WINHTTP_AUTH_SCHEME_NEGOTIATE: return static_cast<long>(CURLAUTH_NEGOTIATE);
  // Also reached for 0 and for a mask of several schemes: libcurl then chooses among those the
  // proxy offers.
  default: return static_cast<long>(CURLAUTH_ANY);
  }
}

Cardinal SchemaWinHttp(QStringView ANom) {
  static constexpr std::pair<const char16_t*, Cardinal> Schemas[] = {{u"Basic", WINHTTP_AUTH_SCHEME_BASIC},
                                                                     {u"NTLM", WINHTTP_AUTH_SCHEME_NTLM},
                                                                     {u"Passport1.4", WINHTTP_AUTH_SCHEME_PASSPORT},
                                                                     {u"Digest", WINHTTP_AUTH_SCHEME_DIGEST},
                                                                     {u"Negotiate", WINHTTP_AUTH_SCHEME_NEGOTIATE}};
  for (const auto& [Nom, Schema] : Schemas)
    if (ANom.compare(QStringView(Nom), Qt::CaseInsensitive) == 0) return Schema;
  // An unknown name gives 0, which adds nothing to the mask built by Reessayer407 and cannot
  // become its first scheme.
  return 0;
}

String NomEnteteDeNiveau(Cardinal ANiveau) {
  switch (ANiveau) {
  case WINHTTP_QUERY_CONTENT_TYPE: return u"Content-Type"_s;
  case WINHTTP_QUERY_LAST_MODIFIED: return u"Last-Modified"_s;
  case WINHTTP_QUERY_CONTENT_ENCODING: return u"Content-Encoding"_s;
  case WINHTTP_QUERY_LOCATION: return u"Location"_s;
  case WINHTTP_QUERY_SET_COOKIE: return u"Set-Cookie"_s;
  case WINHTTP_QUERY_CONTENT_RANGE: return u"Content-Range"_s;
  case WINHTTP_QUERY_RANGE: return u"Range"_s;
  // GetEnteteHttpParNom answers an empty name with an empty value, so an unsupported level reads
  // as a missing header.
  default: return {};
  }
}

}  // namespace

// --- TSessionClientsHttp

TSessionClientsHttp::TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation)
    : FInfoCreation(AInfoCreation), FMoteur(std::make_unique<TMoteurCurl>()) {
  AppliquerInfoProxy(AInfoCreation.InfoProxy);
}

// Defined here because deleting the engine needs its complete type.
TSessionClientsHttp::~TSessionClientsHttp() = default;

// The default proxy is resolved at this moment and kept, not looked up again for each request.
void TSessionClientsHttp::AppliquerInfoProxy(const TypeInfoProxyHttp& AInfoProxy) {
  FInfoProxyEffectif = AInfoProxy.GenreConfig == WINHTTP_ACCESS_TYPE_DEFAULT_PROXY
                           ? TypeInfoProxyHttp::GetConfigProxyParDefaut()
                           : AInfoProxy;
}

void TSessionClientsHttp::Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS) {
  // Compares with the setting as it was given, not as resolved: passing the same "default proxy"
  // setting again does not resolve it anew.
  if (!(AInfoProxy == FInfoCreation.InfoProxy)) {
    AppliquerInfoProxy(AInfoProxy);
    FInfoCreation.InfoProxy = AInfoProxy;
  }
  // Read when a request is constructed; requests that already exist keep their TLS range.
  FInfoCreation.AnciennesVersionsTLS = AAnciennesVersionsTLS;
}

// False sends the request's constructor to ProxyPour, which uses the session's configuration.
bool TSessionClientsHttp::TryGetProxy(const String&, Word, bool, IAttente*, String&) { return false; }

// False makes Reessayer407 give up, and the 407 is then the request's answer.
bool TSessionClientsHttp::TryGetInfoAuthProxy(const String&, Cardinal, Cardinal, TypeInfoAuthHttp&) { return false; }

// The result has three meanings for the constructor: a URL names the proxy; an empty but non-null
// value turns proxies off; a null value leaves the option unset, and libcurl then consults its
// environment variables.
QByteArray TSessionClientsHttp::ProxyPour(const String& ANomServeur, bool AHttps) const {
  switch (FInfoProxyEffectif.GenreConfig) {
  case WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY: return {};
  case WINHTTP_ACCESS_TYPE_NAMED_PROXY: {
    const String Proxy =
        GetProxyPourProtocole(DecomposerListeProxies(FInfoProxyEffectif.ServeurProxy), AHttps ? u"https"_s : u"http"_s);
    if (!Proxy.isEmpty() && !EstHorsProxy(FInfoProxyEffectif.PasDeProxyPour, ANomServeur)) return UrlProxy(Proxy);
    break;
  }
  default: break;
  }
  // Built from "" so as not to be null: a null value would let the environment's proxy in.
  return QByteArray("");
}

// --- TRequeteHttp

TRequeteHttp::TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const String& AMethode, const String& AParamUrl,
                           bool AHttps, bool APragmaNoCache, const String& AVersionHttp)
    : FClient(AClient), FAttente(AAttente), FVersionHttpAttendue(AVersionHttp), FPragmaNoCache(APragmaNoCache) {
  TSessionClientsHttp* Session = FClient->GetSession();
  Session->DebuterRequete();
  // The destructor does not run when a constructor throws, so this guard balances DebuterRequete
  // until the last step has succeeded.
  TALaSortie Echec([Session] { Session->TerminerRequete(); });
  FTransfert = std::make_unique<TTransfertCurl>(this);
  CURL* Easy = FTransfert->Easy.get();
  if (Easy == nullptr) throw EExceptionWinhttp(CURLE_OUT_OF_MEMORY, u"curl_easy_init"_s);

  String Serveur = FClient->GetNomServeur();
  // An IPv6 address needs brackets, or its colons would mix with the port's: "::1" and port 8080
  // give "[::1]:8080".
  if (Serveur.contains(u':') && !Serveur.startsWith(u'[')) Serveur = u'[' + Serveur + u']';
  const String Url = (AHttps ? u"https://"_s : u"http://"_s) + Serveur + u':' + String::number(FClient->GetPortTcp()) +
                     AParamUrl;
  // libcurl copies this string, as it does the other text options here, so a temporary is enough;
  // the body in Envoyer is the exception.
  Option(Easy, CURLOPT_URL, Url.toUtf8().constData());
  // Keeps libcurl from using signals for its timeouts, which does not suit a process with several
  // threads.
  Option(Easy, CURLOPT_NOSIGNAL, 1L);
  Option(Easy, CURLOPT_ERRORBUFFER, FTransfert->TamponErreur);
  Option(Easy, CURLOPT_WRITEFUNCTION, EcrireCorps);
  Option(Easy, CURLOPT_WRITEDATA, FTransfert.get());
  Option(Easy, CURLOPT_HEADERFUNCTION, EcrireEntete);
  Option(Easy, CURLOPT_HEADERDATA, FTransfert.get());
  Option(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Limits redirects as well, so an answer cannot lead the transfer to another protocol such as
  // file.
  Option(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Option(Easy, CURLOPT_FOLLOWLOCATION, 1L);
  Option(Easy, CURLOPT_MAXREDIRS, NombreMaxRedirections);
  Option(Easy, CURLOPT_HTTP_VERSION,
         AVersionHttp == u"HTTP/1.0" ? static_cast<long>(CURL_HTTP_VERSION_1_0)
                                     : static_cast<long>(CURL_HTTP_VERSION_1_1));
  const TypeInfoCreationSessionClientsHttp& Info = Session->GetInfoCreation();
  Option(Easy, CURLOPT_USERAGENT, Info.UserAgent.toUtf8().constData());
  Option(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Option(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Clears the CA file and directory libcurl may have been built with, so that the store set by
  // PreparerContexteSsl alone decides.
  Option(Easy, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  Option(Easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  Option(Easy, CURLOPT_SSL_CTX_FUNCTION, PreparerContexteSsl);
  Option(Easy, CURLOPT_SSLVERSION, VersionsTls(Info));
  AffecterTimeOuts(0, DelaiConnexionParDefaut, DelaiInactiviteParDefaut, DelaiInactiviteParDefaut);

  // A body passed with GET or HEAD is not sent.
  FAvecCorps = AMethode != u"GET" && AMethode != u"HEAD";
  if (AMethode == u"POST")
    Option(Easy, CURLOPT_POST, 1L);
  else if (AMethode == u"HEAD")
    Option(Easy, CURLOPT_NOBODY, 1L);
  else if (AMethode != u"GET")
    Option(Easy, CURLOPT_CUSTOMREQUEST, AMethode.toUtf8().constData());

  const bool ProxyPropre =
      Session->TryGetProxy(FClient->GetNomServeur(), FClient->GetPortTcp(), AHttps, AAttente, FProxy);
  const QByteArray Proxy = ProxyPropre ? UrlProxy(FProxy) : Session->ProxyPour(FClient->GetNomServeur(), AHttps);
  // The null test matters: an empty value must still reach libcurl, where it disables proxies.
  if (!Proxy.isNull()) Option(Easy, CURLOPT_PROXY, Proxy.constData());
  if (!FProxy.isEmpty()) {
    TypeInfoAuthHttp InfoAuth;
    // No challenge has been received yet, hence the two zeros for the schemes; credentials known
    // in advance spare a 407 round.
    if (Session->TryGetInfoAuthProxy(FProxy, 0, 0, InfoAuth)) SetInfoAuthProxy(InfoAuth);
  }
  // From here on the destructor is responsible for TerminerRequete.
  Echec.Annuler();
}

TRequeteHttp::~TRequeteHttp() {
  // An ended transfer's too: the engine may still be inside SignalerFin, which the waiter has already seen,
  // and Retirer waits until it has left.
  FClient->GetSession()->Moteur().Retirer(FTransfert->Easy.get());
  FClient->GetSession()->TerminerRequete();
}

void TRequeteHttp::SignalerFin() {
  // The waiter may end as soon as the flag is set: nothing of the request is read after it. On the waiting
  // thread itself (its send, or its own driving), the waiter is awake and checks the flag next.
  IAttente* const Attente = FAttente;
  const bool Eveille = FTransfert->ThreadAttente.load() == std::this_thread::get_id();
  // This store publishes Corps, EntetesRecues and Code, written just before, to the thread that
  // reads the flag.
  FNotificationEnAttente.store(true);
  if (!Eveille) Attente->Reveiller(nullptr);
}

void TRequeteHttp::Interrompre() {
  // The flag comes before the wake-up, otherwise the waiter could look, find nothing and sleep
  // again. Envoyer does not clear it, so an interruption between two sends still ends the next
  // wait.
  FInterrompue.store(true);
  FAttente->Reveiller(nullptr);
}

void TRequeteHttp::AffecterTimeOuts(Integer AnResolveTimeout, Integer AnConnectTimeout, Integer AnSendTimeout,
                                    Integer AnReceiveTimeout) {
  CURL* Easy = FTransfert->Easy.get();
  // libcurl's connection limit includes name resolution, so the two are added: 5000 and 60000 give
  // 65000. If either is zero or negative, the connection's limit alone is used. A result of 0
  // means libcurl's own default, not an unlimited wait.
  const long Connexion = AnResolveTimeout > 0 && AnConnectTimeout > 0 ? AnResolveTimeout + AnConnectTimeout
                                                                      : std::max(AnConnectTimeout, 0);
  Option(Easy, CURLOPT_CONNECTTIMEOUT_MS, Connexion);
  const Integer Inactivite = std::max({AnSendTimeout, AnReceiveTimeout, 0});
  Option(Easy, CURLOPT_LOW_SPEED_LIMIT, Inactivite > 0 ? 1L : 0L);
  // The silence limit is "less than 1 byte per second during this many seconds". Rounding up
  // matters: 1500 ms gives 2, and 300 ms gives 1, where truncation would give 0 and switch the
  // limit off.
  Option(Easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::ceil(Inactivite / 1000.0)));
  // With the defaults: 60000 + 4 * 30000 = 180000 ms. If both limits are 0, the main thread waits
  // without a total limit too.
  FDelaiTotalThreadPrincipal = Connexion + FacteurDelaiTotalThreadPrincipal * Inactivite;
}

void TRequeteHttp::SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy) {
  // Only kept here; the next Envoyer gives them to libcurl, so a resend picks up what Reessayer407
  // has just obtained.
  FInfoAuthProxy = AInfoAuthProxy;
  FAvecInfoAuth = true;
}

// Starts, or restarts after a 407, the transfer on the same handle. The result says whether the
// calling thread has to drive the engine, and must be passed to AttendreFin.
bool TRequeteHttp::Envoyer(const TBytes& ADonnees) {
  CURL* Easy = FTransfert->Easy.get();
  FTransfert->ThreadAttente.store(std::this_thread::get_id());
  FTransfert->Corps.clear();
  FTransfert->EntetesRecues.clear();
  FTransfert->TamponErreur[0] = '\0';
  FTransfert->Code = CURLE_OK;
  // Must precede Ajouter: the transfer may end at once, and a later reset would erase its signal.
  FNotificationEnAttente.store(false);
  if (FAvecCookies) {
    // The session's cookies, in memory: "" reads no file, and no jar is ever written.
    Option(Easy, CURLOPT_SHARE, FClient->GetSession()->Moteur().PartageCookies());
    Option(Easy, CURLOPT_COOKIEFILE, "");
  }
  if (FAvecInfoAuth) {
    String Identifiant = FInfoAuthProxy.Identifiant.EnClair();
    String MotDePasse = FInfoAuthProxy.MotDePasse.EnClair();
    // The erasers are declared after the strings they cover, so they run first on leaving the
    // block, exceptions included. libcurl keeps its own copies of the credentials.
    const TChaineEffacee EffacerIdentifiant(Identifiant);
    const TChaineEffacee EffacerMotDePasse(MotDePasse);
    TBytes IdentifiantUtf8 = Identifiant.toUtf8();
    TBytes MotDePasseUtf8 = MotDePasse.toUtf8();
    const TOctetsEffaces EffacerIdentifiantUtf8(IdentifiantUtf8);
    const TOctetsEffaces EffacerMotDePasseUtf8(MotDePasseUtf8);
    Option(Easy, CURLOPT_PROXYUSERNAME, IdentifiantUtf8.constData());
    Option(Easy, CURLOPT_PROXYPASSWORD, MotDePasseUtf8.constData());
    Option(Easy, CURLOPT_PROXYAUTH, SchemaCurl(FInfoAuthProxy.Schema));
  }
  // Kept in the transfer because CURLOPT_POSTFIELDS stores just the pointer and the bytes are read
  // while the transfer runs.
  FTransfert->Donnees = ADonnees;
  if (FAvecCorps) {
    // The explicit size lets the body contain zero bytes; without it libcurl would measure the
    // body as a C string.
    Option(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FTransfert->Donnees.size()));
    Option(Easy, CURLOPT_POSTFIELDS, FTransfert->Donnees.constData());
  }
  // The last argument tells the engine whether this wait could watch its sockets, which takes a
  // TAttenteBloquante.
  return FClient->GetSession()->Moteur().Ajouter(Easy, FTransfert.get(),
                                                 dynamic_cast<TAttenteBloquante*>(FAttente) != nullptr);
}

void TRequeteHttp::AttendreFin(bool APilote) {
  TPilotageTransfert Pilotage(FAttente, FClient->GetSession()->Moteur(), APilote);
  // Just the main thread is bounded in total; elsewhere the connection and silence limits of
  // libcurl apply alone.
  const Int64 DelaiTotal = SurThreadPrincipal() ? FDelaiTotalThreadPrincipal : 0;
  // Created after Pilotage, which may have given up driving. The deadline starts here, so each
  // resend gets a fresh one.
  const IRef<TConditionFinDAttenteRequeteHttp> Condition(Creer<TConditionFinDAttenteRequeteHttp>(
      FNotificationEnAttente, FInterrompue, Pilotage.Moteur(), DelaiTotal > 0 ? TickCountCourant() + DelaiTotal : 0));
  // With a deadline the condition is checked periodically, since a transfer that trickles on may
  // wake nobody; without one, no period is asked for.
  FAttente->Attendre(Condition.Get(), DelaiTotal > 0 ? DelaiVerificationDelaiTotal : 0);
  // A finished transfer wins over an interruption or a deadline that came at the same time. On the
  // throwing paths the transfer is still in the engine, and the request's destructor withdraws it.
  if (!FNotificationEnAttente.load()) {
    if (FInterrompue.load()) throw EAbort(ClientHttp_RS_RequeteInterrompue);
    // The duration shown is rounded up to whole seconds: 1500 ms reads as 2.
    if (Condition->Depasse())
      throw EExceptionWinhttp(CURLE_OPERATION_TIMEDOUT, u"AttendreFin"_s,
                              Format(ClientHttp_RS_DelaiTotalDepasse_D, {Integer((DelaiTotal + 999) / 1000)}));
    throw CreerExceptionArretApplication();
  }
  FReponse = std::move(FTransfert->Corps);
  // Latin-1 maps each byte to one character, so no header byte is lost or rejected.
  FEntetes = QString::fromLatin1(FTransfert->EntetesRecues);
}

void TRequeteHttp::Executer(const TBytes& ADonnees, const String& AEntetesSupplementaires, bool AVerifierVersionHttp,
                            Cardinal ATailleTotale, const TGetDonneesAEnvoyer& ADonneesAEnvoyerCallback) {
  TBytes Donnees = ADonnees;
  // 0 means that ADonnees is the whole body.
  const Cardinal Total = ATailleTotale != 0 ? ATailleTotale : static_cast<Cardinal>(ADonnees.size());
  if (ADonneesAEnvoyerCallback) {
    // The callback receives the number of bytes already gathered: with 100 given out of 250, it is
    // first called with 100. The body is complete in memory before the send, which lets it be sent
    // again after a 407.
    while (static_cast<Cardinal>(Donnees.size()) < Total) {
      const TBytes Bloc = ADonneesAEnvoyerCallback(static_cast<Cardinal>(Donnees.size()));
      // An empty block would make this loop endless, so it counts as missing data.
      if (Bloc.isEmpty()) throw EExceptionWinhttp(0, Format(ClientHttp_RS_DonneesIncompletes, {Donnees.size(), Total}));
      Donnees += Bloc;
    }
    Donnees.truncate(Total);
  }
  PCurlSlist Entetes;
  const auto Ajouter = [&Entetes](const QByteArray& ALigne) {
    curl_slist* Liste = curl_slist_append(Entetes.get(), ALigne.constData());
    if (Liste == nullptr) throw EExceptionWinhttp(CURLE_OUT_OF_MEMORY, u"curl_slist_append"_s);
    // The old pointer is released only once the append has succeeded: on failure the list is
    // intact and still has to be freed. Without the release, reset would free the very list that
    // was just extended.
    Entetes.release();
    Entetes.reset(Liste);
  };
  for (const String& Ligne : AEntetesSupplementaires.split(u"\r\n"_s, Qt::SkipEmptyParts))
    Ajouter(Ligne.toUtf8());
  if (FPragmaNoCache) {
    Ajouter("Pragma: no-cache");
    Ajouter("Cache-Control: no-cache");
  }
  // The body goes at once, without waiting for an interim answer.
  Ajouter("Expect:");
  // The handle gets the new list before the move below frees any earlier one; the move leaves the
  // nodes where they are, so the pointer stays valid.
  Option(FTransfert->Easy.get(), CURLOPT_HTTPHEADER, Entetes.get());
  FTransfert->Entetes = std::move(Entetes);

  for (Integer Renvois = 0;;) {
    AttendreFin(Envoyer(Donnees));
    // A proxy asking for credentials may refuse the tunnel, or close the connection while the body is still
    // coming: its 407 is the answer all the same.
    if (FTransfert->Code != CURLE_OK && GetStatutReponse() != u"407")
      LeverErreurCurl(FTransfert->Code, FTransfert->TamponErreur);
    // A 407 that cannot be retried leaves the loop without an exception: the caller sees it as the
    // status.
    if (GetStatutReponse() != u"407" || !Reessayer407(Renvois)) break;
  }
  if (AVerifierVersionHttp) VerifierVersionHttp();
}

bool TRequeteHttp::Reessayer407(Integer& ARenvois) {
  // Bounds the loop of Executer when a proxy keeps refusing the credentials.
  if (ARenvois >= NombreMaxRenvoisAuthProxy) return false;
  Cardinal Schemas = 0;
  Cardinal Premier = 0;
  for (const String& Ligne : FEntetes.split(u"\r\n"_s)) {
    if (!Ligne.startsWith(u"Proxy-Authenticate:"_s, Qt::CaseInsensitive)) continue;
    // 19 is the length of "Proxy-Authenticate:". From "Proxy-Authenticate: Basic realm=x" this
    // takes "Basic".
    const Cardinal Schema = SchemaWinHttp(QStringView(Ligne).mid(19).trimmed().split(u' ').first());
    // A proxy may send one line per scheme: the session receives them all as a mask, plus the
    // first one recognised.
    Schemas |= Schema;
    if (Premier == 0) Premier = Schema;
  }
  TypeInfoAuthHttp InfoAuth;
  if (!FClient->GetSession()->TryGetInfoAuthProxy(FProxy, Schemas, Premier, InfoAuth)) return false;
  SetInfoAuthProxy(InfoAuth);
  ++ARenvois;
  return true;
}

void TRequeteHttp::VerifierVersionHttp() const {
  // Concerns only a proxy that still answers 407 in HTTP/1.0 to a 1.1 request. NTLM authenticates
  // the connection itself and so needs it kept open between messages; the errors below explain the
  // refusal instead of leaving a bare 407.
  if (GetStatutReponse() != u"407" || FVersionHttpAttendue != u"HTTP/1.1" || GetVersionReponse() != u"HTTP/1.0") return;
  const String Entetes = GetTousLesEntetesReponse();
  if (!Entetes.contains(u"Proxy-Authenticate: NTLM"_s)) return;
  for (const QStringView Version : {u"2.4", u"2.5", u"2.6", u"2.7", u"3.0", u"3.1"})
    if (Entetes.contains(u"(squid/"_s + Version.toString()))
      throw Exception(ClientHttp_RS_SquidVersion.Chaine(), {Version.toString(), Entetes});
  throw Exception(ClientHttp_RS_ProxyHttp10.Chaine(), {Entetes});
}

String TRequeteHttp::GetEnteteHttpParNiveau(Cardinal ANiveau) const {
  const qsizetype FinLigne = FEntetes.indexOf(u"\r\n"_s);
  const QStringView Statut = QStringView(FEntetes).left(FinLigne < 0 ? FEntetes.size() : FinLigne);
  // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12: the code is the 3 characters from 9,
  // and the text starts at 13.
  const qsizetype Espace1 = Statut.indexOf(u' ');
  const qsizetype Espace2 = Espace1 < 0 ? -1 : Statut.indexOf(u' ', Espace1 + 1);
  String Resultat;
  switch (ANiveau) {
  case WINHTTP_QUERY_VERSION: Resultat = Statut.left(Espace1).toString(); break;
  case WINHTTP_QUERY_STATUS_CODE:
    // The reason phrase may be missing, as in "HTTP/1.1 200": without a second space the code runs
    // to the end of the line.
    if (Espace1 >= 0) Resultat = Statut.mid(Espace1 + 1, Espace2 < 0 ? -1 : Espace2 - Espace1 - 1).toString();
    break;
  case WINHTTP_QUERY_STATUS_TEXT:
    if (Espace2 >= 0) Resultat = Statut.mid(Espace2 + 1).toString();
    break;
  case WINHTTP_QUERY_RAW_HEADERS_CRLF: Resultat = FEntetes; break;
  default: return GetEnteteHttpParNom(NomEnteteDeNiveau(ANiveau));
  }
  // A text of 499 characters is returned, one of 500 reads as empty.
  return Resultat.size() >= LongueurMaxEntete ? String() : Resultat;
}

String TRequeteHttp::GetEnteteHttpParNom(const String& ANom) const {
  if (ANom.isEmpty()) return {};
  // The first line is the status line, not a header.
  for (const String& Ligne : FEntetes.split(u"\r\n"_s).mid(1)) {
    const qsizetype DeuxPoints = Ligne.indexOf(u':');
    if (DeuxPoints < 0 || QStringView(Ligne).left(DeuxPoints).trimmed().compare(ANom, Qt::CaseInsensitive) != 0)
      continue;
    // Cuts at the first colon, so an address in the value keeps its own. The first header of that
    // name wins: of several Set-Cookie lines, the later ones are not returned.
    const String Valeur = Ligne.mid(DeuxPoints + 1).trimmed();
    return Valeur.size() >= LongueurMaxEntete ? String() : Valeur;
  }
  return {};
}
