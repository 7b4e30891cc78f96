/*
 * Holds the HTTP client settings as one value with a revision that rises with its changes, so that
 * holders of copies can compare numbers instead of contents. The setters share a few helpers that
 * trim texts, keep lists sorted without duplicates and count the change. Setting a proxy, an
 * exception or a configuration address also makes it known, and removing a known one clears it
 * from the Norvik settings. LireXml and EcrireXml exchange the settings with the Version1 node,
 * and TryGetProxyEffectif works out the proxy for a host. There is no locking here: whoever shares
 * an object has to guard it.
 */
#include "http/configuration/Type_ConfigClientsHttp.h"

#include "http/proxy/Type_ProxiesHttp.h"
#include "noyau/texte/Chaine.h"
#include "objets/xml/XMLUtils.h"
#include "plateforme/Locale.h"
#include "plateforme/Nombres.h"

#include <QRegularExpression>

namespace {

// Indexed by the value of TypeGenreConfigProxyClientsHttp, so the order must follow the
// enumeration. The file stores these texts: after a change to one, existing files would no longer
// be recognised.
constexpr QStringView NomsGenres[] = {u"gcpConfigSysteme", u"gcpConfigNorvik", u"gcpUrlConfig", u"gcpWpad"};

// Walks the list from its start: true at an equal text, false at the first greater one (the insertion place).
bool Chercher(const QStringList& AListe, const String& ATexte, qsizetype& APosition) {
  // The list must be sorted by the same comparison, which ignores case. In "alpha", "delta",
  // "kilo", the text "DELTA" gives true at 1, "golf" gives false at 2, and "zulu" gives false at
  // 3, the end of the list.
  for (APosition = 0; APosition < AListe.size(); ++APosition) {
    const int Comparaison = AnsiCompareText(AListe.at(APosition), ATexte);
    if (Comparaison == 0) return true;
    if (Comparaison > 0) return false;
  }
  return false;
}

bool Contient(const QStringList& AListe, const String& ATexte) {
  qsizetype Position;
  return Chercher(AListe, ATexte, Position);
}

// Proxy of a server under one set of settings; exceptions are plain host names, "<local>" those without a dot.
String ProxyPourServeur(const String& AProxyHttp, const String& AProxyHttps, const QStringList& AExceptions,
                        const String& ANomServeur, bool AHttps) {
  const String& Proxy = AHttps ? AProxyHttps : AProxyHttp;
  // An empty result means a direct connection, whether no proxy is set for the protocol or an
  // exception matches.
  if (Proxy.isEmpty()) return {};
  for (const String& Exception : AExceptions)
    if (AnsiSameText(Exception, ANomServeur) || (Exception == u"<local>"_s && !ANomServeur.contains(u'.'))) return {};
  return Proxy;
}

// Gives the stored entry bytes of its own, which MemeEntree relies on: credentials entered by a
// caller never share theirs with the stored entry.
TypeInfoAuthHttp CopieProfonde(const TypeInfoAuthHttp& AInfoAuth) {
  return {AInfoAuth.Schema, AInfoAuth.Identifiant.Dupliquer(), AInfoAuth.MotDePasse.Dupliquer()};
}

// The same entry as handed out: the copies share their bytes.
bool MemeEntree(const TypeInfoAuthHttp& A, const TypeInfoAuthHttp& B) {
  // Compares addresses, not contents. The same password typed again has other bytes and therefore
  // counts as a new entry.
  return A.Schema == B.Schema &&
         A.Identifiant.ValeurOffusquee.constData() == B.Identifiant.ValeurOffusquee.constData() &&
         A.MotDePasse.ValeurOffusquee.constData() == B.MotDePasse.ValeurOffusquee.constData();
}

QStringList LireListe(const IDOMNode& AVersion, const String& AConteneur, const String& AElement) {
  QStringList Resultat;
  const IDOMNode Conteneur = TXMLUtils::SelectionnerNoeud(AVersion, AConteneur);
  // A missing container reads as an empty list.
  if (!Conteneur) return Resultat;
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Conteneur, AElement))
    Resultat.append(TXMLUtils::ValeurTexte(Noeud, {}, {}));
  return Resultat;
}

void EcrireListe(const IDOMNode& AVersion, const String& AConteneur, const String& AElement,
                 const QStringList& AListe) {
  // The container is created even when the list is empty.
  const IDOMNode Conteneur = TXMLUtils::AjouterNoeudFils(AVersion, AConteneur);
  for (const String& Texte : AListe)
    TXMLUtils::AjouterNoeudTexte(Conteneur, AElement, Texte);
}

}  // namespace

String UrlTestBuiltIn() {
  // Read at each call; a variable that is set but empty counts as absent.
  const String Url = qEnvironmentVariable("NORVIK_URL_TEST_HTTP");
  return Url.isEmpty() ? UrlTestBuiltInParDefaut.toString() : Url;
}

// Stores the trimmed text at the place found by Chercher, which keeps the list sorted. " Proxy1 "
// goes in as "Proxy1"; a later "PROXY1" is a duplicate and is refused, so the first spelling
// stays. Blank texts are refused too, and a refusal leaves the revision alone.
bool TypeConfigClientsHttp::AjouterDansListe(QStringList& AListe, const String& ATexte) {
  const String Texte = Rogner(ATexte);
  qsizetype Position;
  if (Texte.isEmpty() || Chercher(AListe, Texte, Position)) return false;
  AListe.insert(Position, Texte);
  IncRevision();
  return true;
}

// Trims as AjouterDansListe does, so that a text with blanks around it still finds its entry.
bool TypeConfigClientsHttp::SupprimerDeListe(QStringList& AListe, const String& ATexte) {
  qsizetype Position;
  if (!Chercher(AListe, Rogner(ATexte), Position)) return false;
  AListe.removeAt(Position);
  IncRevision();
  return true;
}

void TypeConfigClientsHttp::RemplacerListe(QStringList& AListe, const QStringList& ANouvelle) {
  // Clearing the list would otherwise empty the source as well.
  if (&AListe == &ANouvelle) return;
  const QStringList Nouvelle = ANouvelle;
  AListe.clear();
  // Counted even when the new list equals the old one. Replacing a list by three distinct texts
  // calls IncRevision four times, once here and once for each insertion.
  IncRevision();
  for (const String& Texte : Nouvelle)
    AjouterDansListe(AListe, Texte);
}

void TypeConfigClientsHttp::AffecterTexte(String& AChamp, const String& ATexte) {
  const String Texte = Rogner(ATexte);
  // An exact comparison, unlike that of the lists: a change of case alone is stored and counted.
  if (Texte == AChamp) return;
  AChamp = Texte;
  IncRevision();
}

void TypeConfigClientsHttp::AffecterProxy(String& AChamp, const String& AProxy) {
  AffecterTexte(AChamp, AProxy);
  // Uses the field, which is already trimmed, and runs even when the field did not change, so a
  // proxy in use that is missing from the known list gets back into it.
  AjouterProxyConnu(AChamp);
}

void TypeConfigClientsHttp::SetUserAgent(const String& AUserAgent) { AffecterTexte(FUserAgent, AUserAgent); }

void TypeConfigClientsHttp::SetUtiliserVersionsTLSDuSysteme(bool AValeur) {
  AffecterValeur(FUtiliserVersionsTLSDuSysteme, AValeur);
}
void TypeConfigClientsHttp::SetSansSupportTls1_3(bool AValeur) { AffecterValeur(FSansSupportTls1_3, AValeur); }
void TypeConfigClientsHttp::SetAnciennesVersionsTLS(bool AValeur) { AffecterValeur(FAnciennesVersionsTLS, AValeur); }
void TypeConfigClientsHttp::SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AGenre) {
  AffecterValeur(FGenreConfigProxy, AGenre);
}

// The previous system proxy is not taken out of the known list; once no system field names it, it
// becomes removable there.
void TypeConfigClientsHttp::SetProxyHttpSysteme(const String& AProxy) { AffecterProxy(FProxyHttpSysteme, AProxy); }
void TypeConfigClientsHttp::SetProxyHttpsSysteme(const String& AProxy) { AffecterProxy(FProxyHttpsSysteme, AProxy); }
void TypeConfigClientsHttp::SetProxyHttpNorvik(const String& AProxy) { AffecterProxy(FProxyHttpNorvik, AProxy); }
void TypeConfigClientsHttp::SetProxyHttpsNorvik(const String& AProxy) { AffecterProxy(FProxyHttpsNorvik, AProxy); }

void TypeConfigClientsHttp::SetTabExceptionsProxiesSysteme(const QStringList& ATab) {
  RemplacerListe(FTabExceptionsProxiesSysteme, ATab);
  // Goes through the field rather than ATab, and so over texts already trimmed and without
  // duplicates.
  for (const String& Exception : FTabExceptionsProxiesSysteme)
    AjouterExceptionProxiesConnue(Exception);
}

void TypeConfigClientsHttp::SetTabExceptionsProxiesNorvik(const QStringList& ATab) {
  RemplacerListe(FTabExceptionsProxiesNorvik, ATab);
  for (const String& Exception : FTabExceptionsProxiesNorvik)
    AjouterExceptionProxiesConnue(Exception);
}

void TypeConfigClientsHttp::SetUrlConfigProxies(const String& AUrl) {
  AffecterTexte(FUrlConfigProxies, AUrl);
  AjouterUrlConfigProxiesConnue(FUrlConfigProxies);
}

// A proxy that the system settings name cannot be removed or renamed by the user, as it belongs to
// the machine and not to this configuration.
bool TypeConfigClientsHttp::ProxyConnuModifiable(const String& AProxy) const {
  return !AProxy.isEmpty() && !AnsiSameText(AProxy, FProxyHttpSysteme) && !AnsiSameText(AProxy, FProxyHttpsSysteme);
}

// Removes the proxy wherever this object may drop it, so that no Norvik field or stored credential
// refers to a proxy that is no longer known. One that is used for both protocols and has
// credentials raises the revision four times: list, two fields, credentials.
void TypeConfigClientsHttp::SupprimerProxyConnu(const String& AProxy) {
  if (!ProxyConnuModifiable(AProxy)) return;
  SupprimerDeListe(FTabProxiesConnus, AProxy);
  for (String* Champ : {&FProxyHttpNorvik, &FProxyHttpsNorvik})
    if (!Champ->isEmpty() && AnsiSameText(*Champ, AProxy)) {
      Champ->clear();
      IncRevision();
    }
  SupprimerInfoAuthDeProxy(AProxy);
}

bool TypeConfigClientsHttp::ExceptionProxiesConnueModifiable(const String& AException) const {
  return !Contient(FTabExceptionsProxiesSysteme, AException);
}

void TypeConfigClientsHttp::SupprimerExceptionProxiesConnue(const String& AException) {
  // An exception in force on the machine stays known; this returns before either list is touched.
  if (!ExceptionProxiesConnueModifiable(AException)) return;
  SupprimerDeListe(FTabExceptionsProxiesConnues, AException);
  // An exception that is no longer known must not stay active in Norvik's own list.
  SupprimerDeListe(FTabExceptionsProxiesNorvik, AException);
}

void TypeConfigClientsHttp::SupprimerUrlConfigProxiesConnue(const String& AUrl) {
  SupprimerDeListe(FTabUrlConfigProxiesConnues, AUrl);
  // The field was trimmed when it was set, so only the argument needs trimming here.
  if (!FUrlConfigProxies.isEmpty() && AnsiSameText(FUrlConfigProxies, Rogner(AUrl))) {
    FUrlConfigProxies.clear();
    IncRevision();
  }
}

// The built-in test address is added by GetTabUrlTestPlusBuiltIn and does not come from this list,
// so its presence in the displayed list does not make it modifiable.
bool TypeConfigClientsHttp::UrlTestModifiable(const String& AUrl) const { return Contient(FTabUrlTest, AUrl); }

QStringList TypeConfigClientsHttp::GetTabUrlTestPlusBuiltIn() const {
  return QStringList{UrlTestBuiltIn()} + FTabUrlTest;
}

// Chooses a scheme, then tells whether the stored credentials are worth trying. On entry AInfoAuth
// is what the caller already has, on a true result it is the stored entry. This is a lookup that
// can modify the object, because the stored scheme follows the one the proxy asks for.
bool TypeConfigClientsHttp::TryGetInfoAuthProxy(const String& AProxy, Cardinal ASchemas, Cardinal APremierSchema,
                                                Cardinal& ASchemaRetenu, TypeInfoAuthHttp& AInfoAuth) {
  ASchemaRetenu = 0;
  // The proxy's first scheme wins if it is Digest or Basic; otherwise Digest is preferred to Basic
  // among those offered. With Basic and Digest offered and NTLM first, Digest is kept. With
  // neither offered the scheme stays 0. It is filled in even when the result is false.
  if (APremierSchema == WINHTTP_AUTH_SCHEME_DIGEST || APremierSchema == WINHTTP_AUTH_SCHEME_BASIC)
    ASchemaRetenu = APremierSchema;
  else if (ASchemas & WINHTTP_AUTH_SCHEME_DIGEST)
    ASchemaRetenu = WINHTTP_AUTH_SCHEME_DIGEST;
  else if (ASchemas & WINHTTP_AUTH_SCHEME_BASIC)
    ASchemaRetenu = WINHTTP_AUTH_SCHEME_BASIC;
  qsizetype Position;
  if (!Chercher(FTabProxiesAvecInfoAuth, AProxy, Position)) return false;
  // The two lists run in parallel: the index found among the proxies is also that of the
  // credentials.
  TypeInfoAuthHttp& Stockee = FTabInfoAuth[Position];
  bool Resultat;
  if (ASchemaRetenu != 0) {
    // The same name and password may work under the new scheme, so they are offered again whatever
    // the caller already had.
    if (Stockee.Schema != ASchemaRetenu) {
      Stockee.Schema = ASchemaRetenu;
      IncRevision();
      Resultat = true;
    } else {
      // False when the caller came with this very entry: giving it back would only repeat the same
      // attempt. An entry replaced since then has other bytes and is offered.
      Resultat = !MemeEntree(AInfoAuth, Stockee);
    }
  } else {
    // Without a usable scheme from the proxy, the stored one decides, provided that it is Digest
    // or Basic.
    Resultat = Stockee.Schema == WINHTTP_AUTH_SCHEME_DIGEST || Stockee.Schema == WINHTTP_AUTH_SCHEME_BASIC;
    if (Resultat) ASchemaRetenu = Stockee.Schema;
  }
  // A plain copy that shares its bytes with the stored entry, which lets MemeEntree recognise it
  // at the next call. On a false result the caller's entry is left as it was.
  if (Resultat) AInfoAuth = Stockee;
  return Resultat;
}

void TypeConfigClientsHttp::SetInfoAuthProxy(const String& AProxy, const TypeInfoAuthHttp& AInfoAuth) {
  qsizetype Position;
  if (Chercher(FTabProxiesAvecInfoAuth, AProxy, Position)) {
    FTabInfoAuth[Position] = CopieProfonde(AInfoAuth);
  } else {
    // Both lists take the entry at the same index, the one that keeps the proxies sorted;
    // inserting in one alone would give each later proxy the credentials of another.
    FTabProxiesAvecInfoAuth.insert(Position, AProxy);
    FTabInfoAuth.insert(Position, CopieProfonde(AInfoAuth));
  }
  IncRevision();
}

void TypeConfigClientsHttp::SupprimerInfoAuthDeProxy(const String& AProxy) {
  qsizetype Position;
  if (!Chercher(FTabProxiesAvecInfoAuth, AProxy, Position)) return;
  // Both removals use the one index found above, which keeps the lists in step.
  FTabProxiesAvecInfoAuth.removeAt(Position);
  FTabInfoAuth.removeAt(Position);
  IncRevision();
}

// Clears the credentials directly, without IncRevision: the copy must keep its source's revision,
// or RafraichirCopie would take it for a stale one.
TypeConfigClientsHttp TypeConfigClientsHttp::Dupliquer() const {
  TypeConfigClientsHttp Copie = *this;
  Copie.FTabProxiesAvecInfoAuth.clear();
  Copie.FTabInfoAuth.clear();
  return Copie;
}

void TypeConfigClientsHttp::LireXml(const IDOMElement& ANoeudRacine) {
  const IDOMNode Version = TXMLUtils::SelectionnerNoeud(ANoeudRacine, u"Version1"_s);
  if (!Version) return;
  // The known lists come before the values in use, because the setters further down add their
  // proxy, exceptions and address to them. Read afterwards, the lists from the file would replace
  // those additions.
  SetTabProxiesConnus(LireListe(Version, u"ProxiesConnus"_s, u"Proxy"_s));
  SetTabExceptionsProxiesConnues(LireListe(Version, u"ExceptionsProxiesConnues"_s, u"Exception"_s));
  SetTabUrlConfigProxiesConnues(LireListe(Version, u"UrlConfigProxiesConnues"_s, u"Url"_s));
  // Under this element name the file holds the flag for the old TLS versions, as EcrireXml writes
  // it, and not FUtiliserVersionsTLSDuSysteme. An absent or empty element leaves the flag as it
  // is.
  const String Tls = TXMLUtils::ValeurTexte(Version, u"UtiliserVersionsTLSDuSysteme"_s, {});
  if (!Tls.isEmpty()) SetAnciennesVersionsTLS(LireBooleenXml(Tls));
  const String Genre = TXMLUtils::ValeurTexte(Version, u"GenreConfigProxy"_s, {});
  // A name missing from the table, or no name at all, falls back on the system settings.
  TypeGenreConfigProxyClientsHttp NouveauGenre = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
  for (Byte I = 0; I < std::size(NomsGenres); ++I)
    if (Genre == NomsGenres[I]) NouveauGenre = static_cast<TypeGenreConfigProxyClientsHttp>(I);
  SetGenreConfigProxy(NouveauGenre);
  SetProxyHttpNorvik(TXMLUtils::ValeurTexte(Version, u"ProxyHttpNorvik"_s, {}));
  SetProxyHttpsNorvik(TXMLUtils::ValeurTexte(Version, u"ProxyHttpsNorvik"_s, {}));
  SetTabExceptionsProxiesNorvik(LireListe(Version, u"ExceptionsProxiesNorvik"_s, u"Exception"_s));
  SetUrlConfigProxies(TXMLUtils::ValeurTexte(Version, u"UrlConfigProxies"_s, {}));
  SetTabUrlTest(LireListe(Version, u"UrlTest"_s, u"Url"_s));
  // The file's credentials replace those in memory instead of being merged with them. The revision
  // is raised here even if the file has none, so a reading that finds Version1 always counts as a
  // change.
  FTabProxiesAvecInfoAuth.clear();
  FTabInfoAuth.clear();
  IncRevision();
  for (const IDOMNode& Noeud : TXMLUtils::SelectionnerNoeuds(Version, u"InfoAuthProxies/InfoAuthProxy"_s)) {
    // An entry the writer would never produce is skipped.
    const String Proxy = TXMLUtils::ValeurAttribut(Noeud, u"Proxy"_s);
    const String Schema = TXMLUtils::ValeurTexte(Noeud, u"Schema"_s, {});
    const String Identifiant = TXMLUtils::ValeurTexte(Noeud, u"Identifiant"_s, {});
    const String MotDePasse = TXMLUtils::ValeurTexte(Noeud, u"MotDePasse"_s, {});
    if (Proxy.isEmpty() || Schema.isEmpty() || Identifiant.isEmpty() || MotDePasse.isEmpty()) continue;
    TypeInfoAuthHttp InfoAuth;
    InfoAuth.Schema = static_cast<Cardinal>(StrToInt(Schema));
    InfoAuth.Identifiant.SetValeurHexa(Identifiant);
    InfoAuth.MotDePasse.SetValeurHexa(MotDePasse);
    SetInfoAuthProxy(Proxy, InfoAuth);
  }
}

void TypeConfigClientsHttp::EcrireXml(const IDOMElement& ANoeudRacine) const {
  // The former node is removed first, otherwise each write would add one more Version1. The other
  // children of the root are left alone.
  if (const IDOMNode Ancienne = TXMLUtils::SelectionnerNoeud(ANoeudRacine, u"Version1"_s))
    ANoeudRacine.removeChild(Ancienne);
  const IDOMNode Version = TXMLUtils::AjouterNoeudFils(ANoeudRacine, u"Version1"_s);
  TXMLUtils::AjouterNoeudBool(Version, u"UtiliserVersionsTLSDuSysteme"_s, FAnciennesVersionsTLS);
  // The remainder keeps the index inside the table: with four names, a value of 5 would give index
  // 1.
  TXMLUtils::AjouterNoeudTexte(Version, u"GenreConfigProxy"_s,
                               NomsGenres[static_cast<Byte>(FGenreConfigProxy) % std::size(NomsGenres)].toString());
  // Norvik's own proxies and exceptions are written, but not the system ones, which are read from
  // the machine.
  TXMLUtils::AjouterNoeudTexte(Version, u"ProxyHttpNorvik"_s, FProxyHttpNorvik);
  TXMLUtils::AjouterNoeudTexte(Version, u"ProxyHttpsNorvik"_s, FProxyHttpsNorvik);
  EcrireListe(Version, u"ExceptionsProxiesNorvik"_s, u"Exception"_s, FTabExceptionsProxiesNorvik);
  TXMLUtils::AjouterNoeudTexte(Version, u"UrlConfigProxies"_s, FUrlConfigProxies);
  EcrireListe(Version, u"ProxiesConnus"_s, u"Proxy"_s, FTabProxiesConnus);
  EcrireListe(Version, u"ExceptionsProxiesConnues"_s, u"Exception"_s, FTabExceptionsProxiesConnues);
  EcrireListe(Version, u"UrlConfigProxiesConnues"_s, u"Url"_s, FTabUrlConfigProxiesConnues);
  EcrireListe(Version, u"UrlTest"_s, u"Url"_s, FTabUrlTest);
  const IDOMNode InfoAuths = TXMLUtils::AjouterNoeudFils(Version, u"InfoAuthProxies"_s);
  for (qsizetype I = 0; I < FTabProxiesAvecInfoAuth.size(); ++I) {
    const IDOMNode Noeud = TXMLUtils::AjouterNoeudFils(InfoAuths, u"InfoAuthProxy"_s);
    TXMLUtils::AffecterAttribut(Noeud, u"Proxy"_s, FTabProxiesAvecInfoAuth.at(I));
    const TypeInfoAuthHttp& InfoAuth = FTabInfoAuth.at(I);
    TXMLUtils::AjouterNoeudCard(Noeud, u"Schema"_s, InfoAuth.Schema);
    // Written as the hexadecimal form that LireXml gives back to SetValeurHexa, for the name as
    // well as for the password.
    TXMLUtils::AjouterNoeudTexte(Noeud, u"Identifiant"_s, InfoAuth.Identifiant.ValeurHexa());
    TXMLUtils::AjouterNoeudTexte(Noeud, u"MotDePasse"_s, InfoAuth.MotDePasse.ValeurHexa());
  }
}

TypeInfoProxyHttp TypeConfigClientsHttp::ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenre) const {
  TypeTabProxiesHttp Liste;
  QStringList Exceptions;
  if (AGenre == TypeGenreConfigProxyClientsHttp::gcpConfigSysteme) {
    Liste = CreerListeProxies(FProxyHttpSysteme, FProxyHttpsSysteme);
    Exceptions = FTabExceptionsProxiesSysteme;
  } else if (AGenre == TypeGenreConfigProxyClientsHttp::gcpConfigNorvik) {
    Liste = CreerListeProxies(FProxyHttpNorvik, FProxyHttpsNorvik);
    Exceptions = FTabExceptionsProxiesNorvik;
  }
  // The list is also empty for gcpUrlConfig and gcpWpad: their proxy depends on the address
  // requested, so no fixed one can be named here. The exceptions are dropped with it, as they mean
  // nothing without a proxy.
  if (Liste.isEmpty()) return {WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}};
  return {WINHTTP_ACCESS_TYPE_NAMED_PROXY, ListeProxiesVersTexte(Liste), Exceptions.join(u';')};
}

TypeInfoCreationSessionClientsHttp TypeConfigClientsHttp::ConstruireInfoCreation(bool AAnciennesVersionsTLS) const {
  // The flag comes from the parameter and not from FAnciennesVersionsTLS, so a caller can obtain
  // either variant without altering the object.
  return {FUserAgent, ConstruireInfoProxy(), FUtiliserVersionsTLSDuSysteme, FSansSupportTls1_3, AAnciennesVersionsTLS};
}

void TypeConfigClientsHttp::AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy) {
  // The machine has no proxy: the system fields are emptied, while the proxies and exceptions
  // already known remain known.
  if (AInfoProxy.GenreConfig == WINHTTP_ACCESS_TYPE_NO_PROXY) {
    SetProxyHttpSysteme({});
    SetProxyHttpsSysteme({});
    SetTabExceptionsProxiesSysteme({});
    return;
  }
  const TypeTabProxiesHttp Liste = DecomposerListeProxies(AInfoProxy.ServeurProxy);
  // Each proxy of the list becomes known, including those for protocols other than the two kept
  // below.
  for (const TypeProxyHttp& Proxy : Liste)
    AjouterProxyConnu(Proxy.Adresse);
  SetProxyHttpSysteme(GetProxyPourProtocole(Liste, u"http"_s));
  SetProxyHttpsSysteme(GetProxyPourProtocole(Liste, u"https"_s));
  static const QRegularExpression Separateurs(u"[; ]"_s);
  // "localhost; <local>" splits into "localhost", an empty text and "<local>"; the empty one is
  // refused when the list is filled.
  SetTabExceptionsProxiesSysteme(AInfoProxy.PasDeProxyPour.split(Separateurs));
}

// The proposed genre decides which other fields are taken. Those of the other genres keep their
// values, so going back to one finds its settings again.
void TypeConfigClientsHttp::AppliquerPropositionModif(const TypePropositionModifConfigClientsHttp& AProposition) {
  SetGenreConfigProxy(AProposition.GenreConfigProxy);
  if (AProposition.GenreConfigProxy == TypeGenreConfigProxyClientsHttp::gcpConfigNorvik) {
    SetProxyHttpNorvik(AProposition.ProxyHttpNorvik);
    SetProxyHttpsNorvik(AProposition.ProxyHttpsNorvik);
    SetTabExceptionsProxiesNorvik(AProposition.TabExceptionsProxiesNorvik);
  } else if (AProposition.GenreConfigProxy == TypeGenreConfigProxyClientsHttp::gcpUrlConfig) {
    SetUrlConfigProxies(AProposition.UrlConfigProxies);
  }
}

// True means that AProxy is the final answer, empty for a direct connection. False means that the
// proxy has to be found by automatic configuration, from AUrlAutoProxy or, when that is empty, by
// WPAD discovery.
bool TypeConfigClientsHttp::TryGetProxyEffectif(const String& ANomServeur, bool AHttps, String& AProxy,
                                                String& AUrlAutoProxy) const {
  AProxy.clear();
  AUrlAutoProxy.clear();
  switch (FGenreConfigProxy) {
  case TypeGenreConfigProxyClientsHttp::gcpConfigSysteme:
    AProxy = GetProxyEffectifConfigSysteme(ANomServeur, AHttps);
    return true;
  case TypeGenreConfigProxyClientsHttp::gcpConfigNorvik:
    AProxy = ProxyPourServeur(FProxyHttpNorvik, FProxyHttpsNorvik, FTabExceptionsProxiesNorvik, ANomServeur, AHttps);
    return true;
  case TypeGenreConfigProxyClientsHttp::gcpUrlConfig:
    // Without an address there is nothing to evaluate, so the connection is direct.
    if (FUrlConfigProxies.isEmpty()) return true;
    AUrlAutoProxy = FUrlConfigProxies;
    return false;
  case TypeGenreConfigProxyClientsHttp::gcpWpad: return false;
  }
  // Reached only with a value outside the enumeration, which is treated as a direct connection.
  return true;
}

// Answers from the system settings whatever the genre in force, so it can be asked while another
// one is selected.
String TypeConfigClientsHttp::GetProxyEffectifConfigSysteme(const String& ANomServeur, bool AHttps) const {
  return ProxyPourServeur(FProxyHttpSysteme, FProxyHttpsSysteme, FTabExceptionsProxiesSysteme, ANomServeur, AHttps);
}

void TypeConfigClientsHttp::InsererDansTabExceptions(const String& AException, QStringList& ATabExceptions) {
  qsizetype Position;
  // Works on a list of the caller's, which must already be sorted: the text goes in untrimmed and
  // this object's revision does not move.
  if (!Chercher(ATabExceptions, AException, Position)) ATabExceptions.insert(Position, AException);
}
