// The pairing rules of the search for other configurations, on what answered through each proxy.
#include "http/verification/TraitementRechercheAutresConfigClientsHttp.h"

#include <gtest/gtest.h>

namespace {

TypeUrlDecomposee UrlRecherche(const String& AUrl) {
  TypeUrlDecomposee Resultat;
  EXPECT_TRUE(Resultat.TrySetUrlComplete(AUrl)) << AUrl.toStdString();
  return Resultat;
}

// "http proxy | https proxy | exceptions" for each suggestion, all of kind gcpConfigNorvik.
QStringList Paires(const TypeTabPropositionsModifConfigClientsHttp& APropositions) {
  QStringList Resultat;
  for (const TypePropositionModifConfigClientsHttp& Proposition : APropositions) {
    EXPECT_EQ(Proposition.GenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpConfigNorvik);
    Resultat << Proposition.ProxyHttpNorvik + u" | "_s + Proposition.ProxyHttpsNorvik + u" | "_s +
                    Proposition.TabExceptionsProxiesNorvik.join(u',');
  }
  return Resultat;
}

}  // namespace

// A proxy goes with itself, or with a proxy for the other scheme when neither serves both; the pair of the
// system's proxies is left out when the system settings work; a server that answers only directly is an
// exception of the suggestion.
TEST(PropositionsConfigNorvik, Appariement) {
  const TypeUrlDecomposee Http = UrlRecherche(u"http://web.exemple.fr/"_s);
  const TypeUrlDecomposee Https = UrlRecherche(u"https://securise.exemple.fr/"_s);
  const TypeUrlDecomposee Intranet = UrlRecherche(u"http://intranet.lycee/"_s);
  const String A = u"proxy-a:3128"_s;
  const String B = u"proxy-b:8080"_s;
  const struct {
    const char* Nom;
    QStringList Proxies;
    QList<TypeUrlDecomposee> Urls;
    QList<QList<bool>> Fonctionne;
    bool Systeme;
    QStringList Attendues;
  } Cas[] = {
      {"http par A seulement, https par B seulement",
       {String(), A, B},
       {Http, Https},
       {{false, false}, {true, false}, {false, true}},
       false,
       {A + u" | "_s + B + u" | "_s}},
      {"https seul, en direct", {String()}, {Https}, {{true}}, true, {}},
      {"tout en direct comme le système", {String()}, {Http, Https}, {{true, true}}, true, {}},
      {"tout en direct, le système en échec", {String()}, {Http, Https}, {{true, true}}, false, {u" |  | "_s}},
      {"A pour les deux schémas, B pour https, un intranet direct",
       {String(), A, B},
       {Http, Https, Intranet},
       {{true, false, true}, {true, true, false}, {false, true, false}},
       false,
       {u" | "_s + B + u" | "_s, A + u" | "_s + A + u" | intranet.lycee"_s}},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(
        Paires(PropositionsConfigNorvik(LCas.Proxies, LCas.Urls, LCas.Fonctionne, LCas.Systeme, String(), String())),
        LCas.Attendues)
        << LCas.Nom;
}
