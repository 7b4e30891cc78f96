#pragma once
// The HTTP engine: a session holds the proxy and TLS settings and the transfers' worker (MoteurCurl.h), a
// client names one server and port, a request sends once and collects the whole answer while the calling
// thread waits through its wait service. The session's subclass decides, per request, the proxy and the
// proxy credentials. The cookies that answers set go with the session's next requests, and with no other
// session's; they live in memory only.
//
// TLS trusts exactly the roots of the TLS context (ConfianceCertificats.h) and always checks the server's
// certificate and name. A proxy password stays obfuscated until the request is handed to the engine.

#include "http/client/Type_InfoProxyHttp.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"
#include "plateforme/Types.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <atomic>
#include <functional>
#include <memory>

class TMoteurCurl;
struct TTransfertCurl;

inline constexpr TChaineRessource ClientHttp_RS_RequeteInterrompue{u"La requête HTTP a été interrompue.",
                                                                   u"ClientHttp_RS_RequeteInterrompue"};
inline constexpr TChaineRessource ClientHttp_RS_DelaiTotalDepasse_D{
    u"La réponse du serveur HTTP n'est pas arrivée entière dans le délai total de %d s.",
    u"ClientHttp_RS_DelaiTotalDepasse_D"};
inline constexpr TChaineRessource ClientHttp_RS_SquidVersion{
    u"L'authentification Windows a échoué car vous utilisez la version %0:s de Squid qui ne gère pas HTTP "
    u"version 1.1\r\nEntêtes HTTP :\r\n%1:s",
    u"ClientHttp_RS_SquidVersion"};
inline constexpr TChaineRessource ClientHttp_RS_ProxyHttp10{
    u"L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP version 1.1\r\n"
    u"Entêtes HTTP :\r\n%s",
    u"ClientHttp_RS_ProxyHttp10"};
inline constexpr TChaineRessource ClientHttp_RS_DonneesIncompletes{
    u"Le corps de la requête HTTP est incomplet : %0:d octets fournis sur les %1:d annoncés.",
    u"ClientHttp_RS_DonneesIncompletes"};

// Authentication schemes.
inline constexpr Cardinal WINHTTP_AUTH_SCHEME_BASIC = 1;
inline constexpr Cardinal WINHTTP_AUTH_SCHEME_NTLM = 2;
inline constexpr Cardinal WINHTTP_AUTH_SCHEME_PASSPORT = 4;
inline constexpr Cardinal WINHTTP_AUTH_SCHEME_DIGEST = 8;
inline constexpr Cardinal WINHTTP_AUTH_SCHEME_NEGOTIATE = 16;

// Levels of GetEnteteHttpParNiveau.
inline constexpr Cardinal WINHTTP_QUERY_CONTENT_TYPE = 1;
inline constexpr Cardinal WINHTTP_QUERY_LAST_MODIFIED = 11;
inline constexpr Cardinal WINHTTP_QUERY_VERSION = 18;
inline constexpr Cardinal WINHTTP_QUERY_STATUS_CODE = 19;
inline constexpr Cardinal WINHTTP_QUERY_STATUS_TEXT = 20;
inline constexpr Cardinal WINHTTP_QUERY_RAW_HEADERS_CRLF = 22;
inline constexpr Cardinal WINHTTP_QUERY_CONTENT_ENCODING = 29;
inline constexpr Cardinal WINHTTP_QUERY_LOCATION = 33;
inline constexpr Cardinal WINHTTP_QUERY_SET_COOKIE = 43;
inline constexpr Cardinal WINHTTP_QUERY_CONTENT_RANGE = 53;
inline constexpr Cardinal WINHTTP_QUERY_RANGE = 62;

// A proxy that keeps answering 407 to the credentials it is given ends the request with its 407 after
// this many new sends.
inline constexpr Integer NombreMaxRenvoisAuthProxy = 3;

struct TypeInfoCreationSessionClientsHttp {
  String UserAgent;
  TypeInfoProxyHttp InfoProxy;
  // Leave the TLS versions to the system; the two next fields are then ignored.
  bool UtiliserVersionsTLSDuSysteme = false;
  bool SansSupportTls1_3 = false;
  // Also offer TLS 1.0 and 1.1.
  bool AnciennesVersionsTLS = false;
};

struct TypeInfoAuthHttp {
  // One scheme bit.
  Cardinal Schema = 0;
  TypeLoginOffusque Identifiant;
  TypeMotDePasseOffusque MotDePasse;
};

class TSessionClientsHttp : public TObject {
  NORVIK_CLASSE(TSessionClientsHttp, TObject);

  // A session of access type 0 reads the machine's default proxy here and at each Reconfigurer.
  explicit TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation);

  const TypeInfoCreationSessionClientsHttp& GetInfoCreation() const { return FInfoCreation; }
  // Applies to the requests created afterwards.
  void Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS);

  // A request created on a connection of this session, and its destruction.
  virtual void DebuterRequete() {}
  virtual void TerminerRequete() {}
  // True: send this request through AProxy. AProxy, even with False, names the proxy whose credentials
  // TryGetInfoAuthProxy is asked for.
  virtual bool TryGetProxy(const String& ANomServeur, Word APortTcp, bool AHttps, IAttente* AAttente, String& AProxy);
  // True: use AInfoAuth for AProxy. The schemes are 0 at the request's creation, those the proxy offers
  // after a 407 answer.
  virtual bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                                   TypeInfoAuthHttp& AInfoAuth);

  TMoteurCurl& Moteur() { return *FMoteur; }
  // The proxy of the session's settings for that server: a URL for the engine, "" for none, or a null
  // text when the proxy is the environment's (access type 4).
  QByteArray ProxyPour(const String& ANomServeur, bool AHttps) const;

protected:
  ~TSessionClientsHttp() override;

private:
  void AppliquerInfoProxy(const TypeInfoProxyHttp& AInfoProxy);

  TypeInfoCreationSessionClientsHttp FInfoCreation;
  // What the settings resolve to (the machine's default in place of access type 0).
  TypeInfoProxyHttp FInfoProxyEffectif;
  std::unique_ptr<TMoteurCurl> FMoteur;
};

class TClientHttp : public TObject {
  NORVIK_CLASSE(TClientHttp, TObject);

  // ASession must outlive the client.
  TClientHttp(TSessionClientsHttp* ASession, const String& ANomServeur, Word APortTcp)
      : FSession(ASession), FNomServeur(ANomServeur), FPortTcp(APortTcp) {}

  TSessionClientsHttp* GetSession() const { return FSession; }
  const String& GetNomServeur() const { return FNomServeur; }
  Word GetPortTcp() const { return FPortTcp; }

protected:
  ~TClientHttp() override = default;

private:
  TSessionClientsHttp* FSession;
  String FNomServeur;
  Word FPortTcp;
};

// Gives the next block of the body, AEcrits bytes having been taken already.
using TGetDonneesAEnvoyer = std::function<TBytes(Cardinal AEcrits)>;

class TRequeteHttp : public TObject {
  NORVIK_CLASSE(TRequeteHttp, TObject);

  // AClient and AAttente (the calling thread's wait) must outlive the request. AParamUrl is the path with
  // its query; AVersionHttp "HTTP/1.1" or "HTTP/1.0".
  TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const String& AMethode, const String& AParamUrl, bool AHttps,
               bool APragmaNoCache, const String& AVersionHttp);

  // Sends the request and returns once the whole answer is read, the body in GetReponse. Redirects are
  // followed; a 407 is answered with the credentials that the session gives, the body of the 407 being
  // dropped. ATailleTotale 0 means the size of ADonnees; with ADonneesAEnvoyerCallback the body is taken
  // from it, block by block, up to ATailleTotale. A failure raises EExceptionWinhttp with the engine's code
  // and text; an interruption EAbort ClientHttp_RS_RequeteInterrompue; the application's stop EAbort
  // RS_ArretApplication. Any answer, 4xx and 5xx included, is not an error: read GetStatutReponse.
  void Executer(const TBytes& ADonnees, const String& AEntetesSupplementaires, bool AVerifierVersionHttp,
                Cardinal ATailleTotale = 0, const TGetDonneesAEnvoyer& ADonneesAEnvoyerCallback = {});
  // From any thread, or from the caller's own wait: ends Executer's wait.
  void Interrompre();
  // Milliseconds, 0 for no limit; resolving and connecting share one limit, the two others are the
  // longest time without any byte sent or received (rounded up to the second). A wait of the main thread
  // also ends, with ClientHttp_RS_DelaiTotalDepasse_D, past the connection's limit and four times the
  // longest of the two others, however the bytes trickle in.
  void AffecterTimeOuts(Integer AnResolveTimeout, Integer AnConnectTimeout, Integer AnSendTimeout,
                        Integer AnReceiveTimeout);
  void SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy);
  // Before Executer: the session's cookies neither go with this request nor take those its answer sets, for
  // a caller that carries its cookie itself in its headers.
  void DesactiverCookies() { FAvecCookies = false; }

  const TBytes& GetReponse() const { return FReponse; }
  const String& GetProxy() const { return FProxy; }
  // A header of the final answer by level, or by name with GetEnteteHttpParNom; empty when absent or of
  // 500 characters or more.
  String GetEnteteHttpParNiveau(Cardinal ANiveau) const;
  String GetEnteteHttpParNom(const String& ANom) const;
  String GetTypeMimeReponse() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_CONTENT_TYPE); }
  String GetLastModified() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_LAST_MODIFIED); }
  String GetVersionReponse() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_VERSION); }
  String GetStatutReponse() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_STATUS_CODE); }
  String GetStrStatutReponse() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_STATUS_TEXT); }
  String GetTousLesEntetesReponse() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_RAW_HEADERS_CRLF); }
  String GetEncodageContenu() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_CONTENT_ENCODING); }
  String GetLocation() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_LOCATION); }
  String GetSetCookie() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_SET_COOKIE); }
  String GetContentRange() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_CONTENT_RANGE); }
  String GetRange() const { return GetEnteteHttpParNiveau(WINHTTP_QUERY_RANGE); }

  // Called by the engine, on any thread, when a send ends.
  void SignalerFin();

protected:
  // Takes the transfer back from the engine first, so that nothing reaches the request afterwards.
  ~TRequeteHttp() override;

private:
  // True when this thread drives the transfer (MoteurCurl.h).
  bool Envoyer(const TBytes& ADonnees);
  void AttendreFin(bool APilote);
  bool Reessayer407(Integer& ARenvois);
  void VerifierVersionHttp() const;

  TClientHttp* FClient;
  IAttente* FAttente;
  String FVersionHttpAttendue;
  bool FPragmaNoCache;
  // The method sends a body (not GET nor HEAD).
  bool FAvecCorps = false;
  String FProxy;
  std::atomic<bool> FNotificationEnAttente{false};
  std::atomic<bool> FInterrompue{false};
  bool FAvecInfoAuth = false;
  bool FAvecCookies = true;
  TypeInfoAuthHttp FInfoAuthProxy;
  // 0 for none.
  Int64 FDelaiTotalThreadPrincipal = 0;
  TBytes FReponse;
  // The header block of the final answer, status line first.
  String FEntetes;
  std::unique_ptr<TTransfertCurl> FTransfert;
};
