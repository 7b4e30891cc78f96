#include "http/detection/TraitementRechercheParamProxyNavigateurs.h"

#include "http/detection/TraitementWpad.h"

#include <gtest/gtest.h>

TEST(TraitementRechercheParamProxyNavigateurs, PrefsFirefox) {
  const struct {
    const char* Texte;
    QStringList Proxies;
    QStringList Exceptions;
  } Cas[] = {
      {"user_pref(\"network.proxy.http\", \"p\");\nuser_pref(\"network.proxy.http_port\", 3128);\n"
       "user_pref(\"network.proxy.no_proxies_on\", \"intra, local.fr\");\n"
       "user_pref(\"network.proxy.ssl\", \"s\");\nuser_pref(\"network.proxy.ssl_port\", 443);\n",
       {u"p:3128"_s, u"s:443"_s},
       {u"intra"_s, u"local.fr"_s}},
      // A host without its port adds nothing.
      {"user_pref(\"network.proxy.http\", \"p\");\n", {}, {}},
      {"user_pref(\"network.proxy.ssl\", \"s\");\nuser_pref(\"network.proxy.ssl_port\", 8443);\n", {u"s:8443"_s}, {}},
      {"", {}, {}},
  };
  for (const auto& LCas : Cas) {
    TypeConfigClientsHttp Config;
    LirePrefsFirefox(QString::fromUtf8(LCas.Texte), Config);
    EXPECT_EQ(Config.GetTabProxiesConnus(), LCas.Proxies) << LCas.Texte;
    EXPECT_EQ(Config.GetTabExceptionsProxiesConnues(), LCas.Exceptions) << LCas.Texte;
  }
  TypeConfigClientsHttp Config;
  LirePrefsFirefox(u"user_pref(\"network.proxy.autoconfig_url\", \"http://wpad/p.pac\");"_s, Config);
  EXPECT_EQ(Config.GetTabUrlConfigProxiesConnues(), QStringList{u"http://wpad/p.pac"_s});
}

TEST(TraitementRechercheParamProxyNavigateurs, KdeEtAdresses) {
  TypeConfigClientsHttp Config;
  LireKioslaverc(u"[Autre]\nhttpProxy=http://ignore:1\n[Proxy Settings]\nProxy Config Script=http://a/p.pac\n"
                 u"httpProxy=http://alice:secret@p:8080/\nhttpsProxy=s 443\nNoProxyFor=intra,.local\n"_s,
                 Config);
  EXPECT_EQ(Config.GetTabProxiesConnus(), (QStringList{u"p:8080"_s, u"s:443"_s}));
  EXPECT_EQ(Config.GetTabExceptionsProxiesConnues(), (QStringList{u".local"_s, u"intra"_s}));
  EXPECT_EQ(Config.GetTabUrlConfigProxiesConnues(), QStringList{u"http://a/p.pac"_s});
  EXPECT_EQ(AdresseDeProxyUrl(u"socks5://:1080"_s), String());
}

TEST(TraitementWpad, Candidats) {
  EXPECT_EQ(CandidatsWpad(u"a.b.exemple.fr"_s),
            (QStringList{u"wpad.a.b.exemple.fr"_s, u"wpad.b.exemple.fr"_s, u"wpad.exemple.fr"_s}));
  // Never under a top-level domain alone.
  EXPECT_TRUE(CandidatsWpad(u"fr"_s).isEmpty());
  EXPECT_TRUE(CandidatsWpad({}).isEmpty());
}
