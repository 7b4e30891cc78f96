/*
 * Tests the configuration object on its own, without the thread. Setters clean their input, feed
 * the lists of known proxies and exceptions, and raise a revision number when something really
 * changes. From that state the object works out the proxy for a server, builds the system form of
 * the proxy settings, hands out proxy credentials and goes to and from XML.
 */
#include "http/configuration/Type_ConfigClientsHttp.h"

#include "objets/xml/XMLUtils.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreConfigProxyClientsHttp;

TypeInfoAuthHttp InfoAuth(Cardinal ASchema, const String& AIdentifiant, const String& AMotDePasse) {
  return {ASchema, TypeLoginOffusque::Create(AIdentifiant), TypeMotDePasseOffusque::Create(AMotDePasse)};
}

}  // namespace

TEST(Type_ConfigClientsHttp, TextesEtListes) {
  TypeConfigClientsHttp Config;
  // The outer spaces and the tab are trimmed, and the cleaned name also joins the known proxies.
  Config.SetProxyHttpNorvik(u" proxy:8080 \t"_s);
  EXPECT_EQ(Config.GetProxyHttpNorvik(), u"proxy:8080"_s);
  EXPECT_EQ(Config.GetTabProxiesConnus(), QStringList{u"proxy:8080"_s});
  EXPECT_EQ(Config.GetRevision(), 2);
  // An equal value must leave the revision alone, as it is what tells a real change from a
  // repeated one.
  Config.SetProxyHttpNorvik(u"proxy:8080"_s);
  EXPECT_EQ(Config.GetRevision(), 2);
  // Exact comparison for the field, case-insensitive membership for the list.
  Config.SetProxyHttpNorvik(u"PROXY:8080"_s);
  // Up by one: only the field changed, since the list already holds the name in another case.
  EXPECT_EQ(Config.GetRevision(), 3);
  EXPECT_EQ(Config.GetTabProxiesConnus(), QStringList{u"proxy:8080"_s});

  // Each text is trimmed, the empty one is dropped, " a " becomes a duplicate of "A" when case is
  // ignored, and the rest is sorted: A, b.
  Config.SetTabUrlTest({u"b"_s, u"A"_s, u" a "_s, String()});
  EXPECT_EQ(Config.GetTabUrlTest(), (QStringList{u"A"_s, u"b"_s}));
  // The built-in address heads the combined list only. It is not among the user's own addresses
  // and cannot be modified.
  EXPECT_EQ(Config.GetTabUrlTestPlusBuiltIn().first(), UrlTestBuiltIn());
  EXPECT_TRUE(Config.UrlTestModifiable(u"a"_s));
  EXPECT_FALSE(Config.UrlTestModifiable(UrlTestBuiltIn()));

  // Proxies and exceptions of the system settings are kept.
  Config.AffecterInfoProxySysteme({WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=sys:1;https=syss:2"_s, u"<local>; intra"_s});
  // The server text is split by scheme, and the exceptions at each semicolon, with the space
  // before "intra" trimmed.
  EXPECT_EQ(Config.GetProxyHttpSysteme(), u"sys:1"_s);
  EXPECT_EQ(Config.GetProxyHttpsSysteme(), u"syss:2"_s);
  EXPECT_EQ(Config.GetTabExceptionsProxiesSysteme(), (QStringList{u"<local>"_s, u"intra"_s}));
  // The name matches sys:1 apart from case, but it is in use by the system settings, so the
  // removal has no effect.
  Config.SupprimerProxyConnu(u"SYS:1"_s);
  Config.SupprimerExceptionProxiesConnue(u"intra"_s);
  EXPECT_TRUE(Config.GetTabProxiesConnus().contains(u"sys:1"_s));
  EXPECT_TRUE(Config.GetTabExceptionsProxiesConnues().contains(u"intra"_s));
  Config.SupprimerProxyConnu(u"proxy:8080"_s);
  // Removing a known proxy also clears the field that uses it, here PROXY:8080, matched without
  // regard to case.
  EXPECT_EQ(Config.GetProxyHttpNorvik(), String());
  // A system without a proxy clears both the proxy and the exceptions taken from the earlier
  // settings.
  Config.AffecterInfoProxySysteme({WINHTTP_ACCESS_TYPE_NO_PROXY, {}, {}});
  EXPECT_EQ(Config.GetProxyHttpSysteme(), String());
  EXPECT_TRUE(Config.GetTabExceptionsProxiesSysteme().isEmpty());
}

// TryGetProxyEffectif returns true when the configuration alone settles the matter, an empty proxy
// then meaning a direct connection. It returns false when the proxy has to be found by script or
// discovery, with the script address in Url if there is one.
TEST(Type_ConfigClientsHttp, ProxyEffectif) {
  TypeConfigClientsHttp Config;
  Config.SetGenreConfigProxy(gcpConfigNorvik);
  Config.SetProxyHttpNorvik(u"p:1"_s);
  Config.SetTabExceptionsProxiesNorvik({u"<local>"_s});
  const struct {
    const char* Serveur;
    bool Https;
    // Three outcomes: the HTTP proxy applies; "intranet" has no dot and falls under <local>; HTTPS
    // has no proxy set, and the HTTP one is not used in its place.
    const char* Proxy;
  } Cas[] = {{"www.exemple.fr", false, "p:1"}, {"intranet", false, ""}, {"www.exemple.fr", true, ""}};
  for (const auto& LCas : Cas) {
    String Proxy, Url;
    EXPECT_TRUE(Config.TryGetProxyEffectif(QString::fromUtf8(LCas.Serveur), LCas.Https, Proxy, Url));
    EXPECT_EQ(Proxy, QString::fromUtf8(LCas.Proxy)) << LCas.Serveur;
  }
  String Proxy, Url;
  Config.SetGenreConfigProxy(gcpUrlConfig);
  // The kind asks for a script but no address is set yet, so the question counts as settled and
  // the answer is true.
  EXPECT_TRUE(Config.TryGetProxyEffectif(u"a.b"_s, false, Proxy, Url));
  Config.SetUrlConfigProxies(u"http://127.0.0.1/proxy.pac"_s);
  EXPECT_FALSE(Config.TryGetProxyEffectif(u"a.b"_s, false, Proxy, Url));
  EXPECT_EQ(Url, u"http://127.0.0.1/proxy.pac"_s);
  Config.SetGenreConfigProxy(gcpWpad);
  EXPECT_FALSE(Config.TryGetProxyEffectif(u"a.b"_s, false, Proxy, Url));
  // Discovery has no address to give, and the script address left in Url by the previous call must
  // be cleared.
  EXPECT_TRUE(Proxy.isEmpty() && Url.isEmpty());

  // The current kind is gcpWpad, which has no named proxy to express. The calls below name the
  // kind themselves and so ignore the current one.
  EXPECT_EQ(Config.ConstruireInfoProxy().GenreConfig, WINHTTP_ACCESS_TYPE_NO_PROXY);
  Config.SetProxyHttpsNorvik(u"p:1"_s);
  // The same proxy for both schemes is written once without a prefix; different ones give the
  // http=...;https=... form checked next.
  EXPECT_EQ(Config.ConstruireInfoProxyDeGenre(gcpConfigNorvik).ServeurProxy, u"p:1"_s);
  Config.SetProxyHttpsNorvik(u"q:2"_s);
  EXPECT_EQ(Config.ConstruireInfoProxyDeGenre(gcpConfigNorvik),
            (TypeInfoProxyHttp{WINHTTP_ACCESS_TYPE_NAMED_PROXY, u"http=p:1;https=q:2"_s, u"<local>"_s}));
}

TEST(Type_ConfigClientsHttp, InfoAuth) {
  TypeConfigClientsHttp Config;
  // Stored under p:1 and asked for as P:1 below, so the lookup ignores case.
  Config.SetInfoAuthProxy(u"p:1"_s, InfoAuth(WINHTTP_AUTH_SCHEME_BASIC, u"alice"_s, u"secret"_s));
  TypeInfoAuthHttp Recue;
  Cardinal Schema = 0;
  // NTLM preferred but Basic offered: Basic is chosen.
  EXPECT_TRUE(Config.TryGetInfoAuthProxy(u"P:1"_s, WINHTTP_AUTH_SCHEME_BASIC | WINHTTP_AUTH_SCHEME_NTLM,
                                         WINHTTP_AUTH_SCHEME_NTLM, Schema, Recue));
  EXPECT_EQ(Schema, WINHTTP_AUTH_SCHEME_BASIC);
  EXPECT_EQ(Recue.MotDePasse.EnClair(), u"secret"_s);
  // The entry just handed out was tried: not again.
  EXPECT_FALSE(Config.TryGetInfoAuthProxy(u"p:1"_s, WINHTTP_AUTH_SCHEME_BASIC, 0, Schema, Recue));
  // NTLM alone: no scheme chosen, the stored Basic credentials are given.
  EXPECT_TRUE(Config.TryGetInfoAuthProxy(u"p:1"_s, WINHTTP_AUTH_SCHEME_NTLM, WINHTTP_AUTH_SCHEME_NTLM, Schema, Recue));
  EXPECT_EQ(Schema, WINHTTP_AUTH_SCHEME_BASIC);
  // A proxy without stored credentials gives false, whatever the schemes.
  EXPECT_FALSE(Config.TryGetInfoAuthProxy(u"autre:1"_s, 0, 0, Schema, Recue));
  // A duplicate loses the credentials but keeps the revision, so the number alone does not show
  // that they are missing.
  EXPECT_TRUE(Config.Dupliquer().GetTabProxiesAvecInfoAuth().isEmpty());
  EXPECT_EQ(Config.Dupliquer().GetRevision(), Config.GetRevision());
}

TEST(Type_ConfigClientsHttp, Fichier) {
  TypeConfigClientsHttp Config;
  Config.SetAnciennesVersionsTLS(true);
  Config.SetUtiliserVersionsTLSDuSysteme(true);
  Config.SetUserAgent(u"Agent"_s);
  Config.SetGenreConfigProxy(gcpUrlConfig);
  Config.SetProxyHttpNorvik(u"p:1"_s);
  Config.SetProxyHttpsNorvik(u"q:2"_s);
  Config.SetTabExceptionsProxiesNorvik({u"intra"_s});
  Config.SetUrlConfigProxies(u"http://127.0.0.1/p.pac"_s);
  Config.AjouterProxyConnu(u"r:3"_s);
  Config.AjouterUrlTest(u"https://www.exemple.fr/"_s);
  Config.SetInfoAuthProxy(u"p:1"_s, InfoAuth(WINHTTP_AUTH_SCHEME_DIGEST, u"alice"_s, u"secret"_s));
  const IDOMDocument Document = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT"_s);
  Config.EcrireXml(Document.documentElement());
  // Written twice on purpose: the second call must replace the first Version1 element, not add
  // another.
  Config.EcrireXml(Document.documentElement());
  const String Xml = Document.xml();
  EXPECT_EQ(Xml.count(u"<Version1>"_s), 1);
  // The password must not appear as plain text, yet it is recovered when the document is read back
  // below.
  EXPECT_FALSE(Xml.contains(u"secret"_s));
  // The user agent is not part of the saved settings.
  EXPECT_FALSE(Xml.contains(u"Agent"_s));

  TypeConfigClientsHttp Relue;
  Relue.LireXml(Document.documentElement());
  EXPECT_TRUE(Relue.GetAnciennesVersionsTLS());
  // Set to true before writing, but false after this round trip, in which the flag for old TLS
  // versions was set as well and did survive.
  EXPECT_FALSE(Relue.GetUtiliserVersionsTLSDuSysteme());
  EXPECT_EQ(Relue.GetGenreConfigProxy(), gcpUrlConfig);
  EXPECT_EQ(Relue.GetProxyHttpsNorvik(), u"q:2"_s);
  EXPECT_EQ(Relue.GetTabExceptionsProxiesNorvik(), QStringList{u"intra"_s});
  EXPECT_EQ(Relue.GetUrlConfigProxies(), u"http://127.0.0.1/p.pac"_s);
  EXPECT_EQ(Relue.GetTabProxiesConnus(), Config.GetTabProxiesConnus());
  EXPECT_EQ(Relue.GetTabUrlTest(), Config.GetTabUrlTest());
  TypeInfoAuthHttp Recue;
  Cardinal Schema;
  // With no scheme offered or preferred, the entry still comes back, with the scheme it was stored
  // under.
  ASSERT_TRUE(Relue.TryGetInfoAuthProxy(u"p:1"_s, 0, 0, Schema, Recue));
  EXPECT_EQ(Schema, WINHTTP_AUTH_SCHEME_DIGEST);
  EXPECT_EQ(Recue.MotDePasse.EnClair(), u"secret"_s);

  // Without "Version1" nothing is read; without "ProxiesConnus" the known proxies empty.
  TypeConfigClientsHttp Vide;
  Vide.AjouterProxyConnu(u"x:1"_s);
  Vide.LireXml(IDOMDocument::DepuisTexte(u"<ROOT/>"_s).documentElement());
  EXPECT_EQ(Vide.GetTabProxiesConnus(), QStringList{u"x:1"_s});
  Vide.LireXml(IDOMDocument::DepuisTexte(u"<ROOT><Version1/></ROOT>"_s).documentElement());
  EXPECT_TRUE(Vide.GetTabProxiesConnus().isEmpty());
  // A malformed boolean throws and is not taken as false.
  EXPECT_LEVE(Vide.LireXml(IDOMDocument::DepuisTexte(
                               u"<ROOT><Version1><UtiliserVersionsTLSDuSysteme>oui</UtiliserVersionsTLSDuSysteme>"
                               u"</Version1></ROOT>"_s)
                               .documentElement()),
              EConvertError, u"oui n'est pas une valeur correcte pour un type xsd:boolean."_s);
}

TEST(Type_ConfigClientsHttp, Proposition) {
  TypeConfigClientsHttp Config;
  // The last field is a script address. The proposed kind is gcpConfigNorvik, which does not use
  // one, so it is left out and the stored address stays empty.
  Config.AppliquerPropositionModif({gcpConfigNorvik, u"p:1"_s, u"q:2"_s, {u"intra"_s}, u"ignoree"_s});
  EXPECT_EQ(Config.GetGenreConfigProxy(), gcpConfigNorvik);
  EXPECT_EQ(Config.GetProxyHttpsNorvik(), u"q:2"_s);
  EXPECT_EQ(Config.GetUrlConfigProxies(), String());
  QStringList Exceptions{u"b"_s};
  // Insertion keeps the list sorted, so "a" goes before "b", and "B" is refused as a duplicate of
  // "b" when case is ignored.
  TypeConfigClientsHttp::InsererDansTabExceptions(u"a"_s, Exceptions);
  TypeConfigClientsHttp::InsererDansTabExceptions(u"B"_s, Exceptions);
  EXPECT_EQ(Exceptions, (QStringList{u"a"_s, u"b"_s}));
}
