/*
 * Checks proxy lists parsed from text, the choice of an entry by scheme, and lists built from two
 * addresses and written back as text.
 */
#include "http/proxy/Type_ProxiesHttp.h"

#include <gtest/gtest.h>

TEST(Type_ProxiesHttp, DecomposerListe) {
  // Semicolons and spaces both separate entries, and empty pieces are dropped. Only the first '='
  // splits: "http=a=b" gives the scheme "http" and the address "a=b".
  const struct {
    const char* Texte;
    TypeTabProxiesHttp Attendu;
  } Cas[] = {
      {"http=p1:8080;https=p2:3128", {{u"http"_s, u"p1:8080"_s}, {u"https"_s, u"p2:3128"_s}}},
      {"; p:80 ;", {{String(), u"p:80"_s}}},
      {"", {}},
      {"http=a=b", {{u"http"_s, u"a=b"_s}}},
      {"p0 http=p1", {{String(), u"p0"_s}, {u"http"_s, u"p1"_s}}},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(DecomposerListeProxies(QString::fromUtf8(LCas.Texte)), LCas.Attendu) << LCas.Texte;
}

TEST(Type_ProxiesHttp, ProxyPourProtocole) {
  const TypeTabProxiesHttp Liste = DecomposerListeProxies(u"http=p1:8080;https=p2:3128"_s);
  EXPECT_EQ(GetProxyPourProtocole(Liste, u"HTTPS"_s), u"p2:3128"_s);
  // No entry names this scheme and none lacks a scheme, so the answer is empty.
  EXPECT_EQ(GetProxyPourProtocole(Liste, u"ftp"_s), String());
  // An entry without scheme first serves every scheme, even with an "http" entry after it.
  EXPECT_EQ(GetProxyPourProtocole(DecomposerListeProxies(u"p0 http=p1"_s), u"http"_s), u"p0"_s);
}

TEST(Type_ProxiesHttp, CreerListe) {
  EXPECT_TRUE(CreerListeProxies({}, {}).isEmpty());
  // One address given twice folds into a single entry without scheme; a lone address keeps its
  // scheme, so it does not serve the other.
  EXPECT_EQ(ListeProxiesVersTexte(CreerListeProxies(u"p:1"_s, u"p:1"_s)), u"p:1"_s);
  EXPECT_EQ(ListeProxiesVersTexte(CreerListeProxies(u"p:1"_s, u"q:2"_s)), u"http=p:1;https=q:2"_s);
  EXPECT_EQ(ListeProxiesVersTexte(CreerListeProxies({}, u"q:2"_s)), u"https=q:2"_s);
  EXPECT_EQ(ListeProxiesVersTexte(CreerListeProxies(u"p:1"_s, {})), u"http=p:1"_s);
}
