#pragma once
// The HTTP client configuration: where requests find their proxy, which TLS versions they may use, the lists
// of every proxy, exception and script URL known so far, the test URLs and the proxy credentials. A value:
// copies are compared by their revision alone, which every change increments.
//
// Every list of texts is a sorted set: case-insensitive order and membership of the user's language, texts
// added trimmed of the characters up to U+0020, empty and present texts ignored. Credentials stay
// obfuscated and never leave the owner's record: Dupliquer drops them.

#include "http/client/ClientHttp.h"
#include "noyau/types/Type_GenreConfigProxyClientsHttp.h"
#include "http/configuration/Type_PropositionModifConfigClientsHttp.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "objets/xml/DomXml.h"

#include <QList>
#include <QStringList>

// The page that every configuration test asks first, on the maker's web server; the environment variable
// NORVIK_URL_TEST_HTTP names another (a local server, for the tests).
inline constexpr QStringView UrlTestBuiltInParDefaut = u"https://www.norvik.fr/trs.html";
String UrlTestBuiltIn();
// The name of the configuration's parameter file and its version.
inline constexpr QStringView NomFichierConfigClientsHttp = u"ConfigClientsHttp.xcfg";
inline constexpr QStringView VersionFichierConfigClientsHttp = u"1";

class TypeConfigClientsHttp {
public:
  Integer GetRevision() const { return FRevision; }
  void IncRevision() { ++FRevision; }

  const String& GetUserAgent() const { return FUserAgent; }
  void SetUserAgent(const String& AUserAgent);
  bool GetUtiliserVersionsTLSDuSysteme() const { return FUtiliserVersionsTLSDuSysteme; }
  void SetUtiliserVersionsTLSDuSysteme(bool AValeur);
  bool GetSansSupportTls1_3() const { return FSansSupportTls1_3; }
  void SetSansSupportTls1_3(bool AValeur);
  bool GetAnciennesVersionsTLS() const { return FAnciennesVersionsTLS; }
  void SetAnciennesVersionsTLS(bool AValeur);
  TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() const { return FGenreConfigProxy; }
  void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre);

  // The four proxies add their new value to the known proxies; the two exception lists add theirs to the
  // known exceptions; the script URL to the known script URLs.
  const String& GetProxyHttpSysteme() const { return FProxyHttpSysteme; }
  void SetProxyHttpSysteme(const String& AProxy);
  const String& GetProxyHttpsSysteme() const { return FProxyHttpsSysteme; }
  void SetProxyHttpsSysteme(const String& AProxy);
  const QStringList& GetTabExceptionsProxiesSysteme() const { return FTabExceptionsProxiesSysteme; }
  void SetTabExceptionsProxiesSysteme(const QStringList& ATab);
  const String& GetProxyHttpNorvik() const { return FProxyHttpNorvik; }
  void SetProxyHttpNorvik(const String& AProxy);
  const String& GetProxyHttpsNorvik() const { return FProxyHttpsNorvik; }
  void SetProxyHttpsNorvik(const String& AProxy);
  const QStringList& GetTabExceptionsProxiesNorvik() const { return FTabExceptionsProxiesNorvik; }
  void SetTabExceptionsProxiesNorvik(const QStringList& ATab);
  const String& GetUrlConfigProxies() const { return FUrlConfigProxies; }
  void SetUrlConfigProxies(const String& AUrl);

  const QStringList& GetTabProxiesConnus() const { return FTabProxiesConnus; }
  void SetTabProxiesConnus(const QStringList& ATab) { RemplacerListe(FTabProxiesConnus, ATab); }
  const QStringList& GetTabExceptionsProxiesConnues() const { return FTabExceptionsProxiesConnues; }
  void SetTabExceptionsProxiesConnues(const QStringList& ATab) { RemplacerListe(FTabExceptionsProxiesConnues, ATab); }
  const QStringList& GetTabUrlConfigProxiesConnues() const { return FTabUrlConfigProxiesConnues; }
  void SetTabUrlConfigProxiesConnues(const QStringList& ATab) { RemplacerListe(FTabUrlConfigProxiesConnues, ATab); }
  const QStringList& GetTabUrlTest() const { return FTabUrlTest; }
  void SetTabUrlTest(const QStringList& ATab) { RemplacerListe(FTabUrlTest, ATab); }

  void AjouterProxyConnu(const String& AProxy) { AjouterDansListe(FTabProxiesConnus, AProxy); }
  // False for an empty text or a proxy of the system settings: those can be neither replaced nor removed.
  bool ProxyConnuModifiable(const String& AProxy) const;
  // Only when modifiable; also clears the own settings' proxies equal to it and forgets its credentials.
  void SupprimerProxyConnu(const String& AProxy);
  void AjouterExceptionProxiesConnue(const String& AException) {
    AjouterDansListe(FTabExceptionsProxiesConnues, AException);
  }
  // False for an exception of the system settings.
  bool ExceptionProxiesConnueModifiable(const String& AException) const;
  void SupprimerExceptionProxiesConnue(const String& AException);
  void AjouterUrlConfigProxiesConnue(const String& AUrl) { AjouterDansListe(FTabUrlConfigProxiesConnues, AUrl); }
  // Also clears the script URL when it is this one.
  void SupprimerUrlConfigProxiesConnue(const String& AUrl);
  void AjouterUrlTest(const String& AUrl) { AjouterDansListe(FTabUrlTest, AUrl); }
  // True for a URL of the list (the built-in one is not).
  bool UrlTestModifiable(const String& AUrl) const;
  void SupprimerUrlTest(const String& AUrl) { SupprimerDeListe(FTabUrlTest, AUrl); }
  // The built-in test URL first.
  QStringList GetTabUrlTestPlusBuiltIn() const;

  // Credentials to answer AProxy's authentication request; Digest, then Basic. ASchemas: the schemes it
  // offers, APremierSchema the one it prefers, both 0 at the request's creation. True when AInfoAuth
  // receives stored credentials that the caller has not already tried.
  bool TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema, Cardinal& ASchemaRetenu,
                           TypeInfoAuthHttp& AInfoAuth);
  void SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth);
  QStringList GetTabProxiesAvecInfoAuth() const { return FTabProxiesAvecInfoAuth; }
  void SupprimerInfoAuthDeProxy(const String& AProxy);

  // A deep copy without credentials, of the same revision.
  TypeConfigClientsHttp Dupliquer() const;

  // The record under the parameter file's root, as the element "Version1". Reading without that element
  // changes nothing; a malformed Boolean or scheme raises EConvertError, the fields read before it kept.
  void LireXml(const IDOMElement& ANoeudRacine);
  void EcrireXml(const IDOMElement& ANoeudRacine) const;

  // The session settings of a kind: the system or own settings; no settings for the script kinds.
  TypeInfoProxyHttp ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenreConfigProxy) const;
  TypeInfoProxyHttp ConstruireInfoProxy() const { return ConstruireInfoProxyDeGenre(FGenreConfigProxy); }
  TypeInfoCreationSessionClientsHttp ConstruireInfoCreation(bool AAnciennesVersionsTLS) const;
  // The machine's default settings into the system fields.
  void AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy);
  void AppliquerPropositionModif(const TypePropositionModifConfigClientsHttp& AProposition);

  // True: AProxy is the request's proxy ("" for direct). False: a script must decide, the one at
  // AUrlAutoProxy, or WPAD's when it is empty.
  bool TryGetProxyEffectif(const String& ANomServeur, bool AHttps, String& AProxy, String& AUrlAutoProxy) const;
  String GetProxyEffectifConfigSysteme(const String& ANomServeur, bool AHttps) const;

  // Inserts AException at its sorted place when absent; no trimming, no revision.
  static void InsererDansTabExceptions(const String& AException, QStringList& ATabExceptions);

private:
  bool AjouterDansListe(QStringList& AListe, const String& ATexte);
  bool SupprimerDeListe(QStringList& AListe, const String& ATexte);
  void RemplacerListe(QStringList& AListe, const QStringList& ANouvelle);
  void AffecterTexte(String& AChamp, const String& ATexte);
  void AffecterProxy(String& AChamp, const String& AProxy);
  template <class T>
  void AffecterValeur(T& AChamp, T AValeur) {
    if (AChamp == AValeur) return;
    AChamp = AValeur;
    IncRevision();
  }

  Integer FRevision = 0;
  String FUserAgent;
  bool FUtiliserVersionsTLSDuSysteme = false;
  bool FSansSupportTls1_3 = false;
  bool FAnciennesVersionsTLS = false;
  TypeGenreConfigProxyClientsHttp FGenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
  String FProxyHttpSysteme;
  String FProxyHttpsSysteme;
  QStringList FTabExceptionsProxiesSysteme;
  String FProxyHttpNorvik;
  String FProxyHttpsNorvik;
  QStringList FTabExceptionsProxiesNorvik;
  String FUrlConfigProxies;
  QStringList FTabProxiesConnus;
  QStringList FTabExceptionsProxiesConnues;
  QStringList FTabUrlConfigProxiesConnues;
  QStringList FTabUrlTest;
  QStringList FTabProxiesAvecInfoAuth;
  QList<TypeInfoAuthHttp> FTabInfoAuth;
};
