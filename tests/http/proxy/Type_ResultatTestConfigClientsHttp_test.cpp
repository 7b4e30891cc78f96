/*
 * Checks the look-up of a test result by URL, the two verdicts drawn from a set of results, and
 * the state labels in their order.
 */
#include "http/proxy/Type_ResultatTestConfigClientsHttp.h"

#include <gtest/gtest.h>

using enum TypeEtatTestConfigClientsHttp;

TEST(Type_ResultatTestConfigClientsHttp, Recherches) {
  const TypeTabResultatsTestsConfigClientsHttp Resultats{
      {u"http://a.test/"_s, etcSucces, {}, {}, {}},
      {u"HTTPS://b.test/"_s, etcErreurServeur, u"404"_s, u"p:1"_s, {}},
  };
  TypeResultatTestConfigClientsHttp Resultat;
  ASSERT_TRUE(TryGetResultatTest(Resultats, u"https://B.test/"_s, Resultat));
  EXPECT_EQ(Resultat.InfoCompl, u"404"_s);
  // A miss also clears what the previous look-up left in the result.
  EXPECT_FALSE(TryGetResultatTest(Resultats, u"http://c.test/"_s, Resultat));
  EXPECT_EQ(Resultat, TypeResultatTestConfigClientsHttp());
  // The only HTTPS result is a server error (404), which still counts as HTTPS access and not as a
  // failure.
  EXPECT_TRUE(AccesHttpsReussi(Resultats));
  EXPECT_FALSE(AuMoinsUnEchec(Resultats));

  const TypeTabResultatsTestsConfigClientsHttp Echecs{{u"https://a.test/"_s, etcAuthProxyNecessaire, {}, {}, {}},
                                                      {u"http://b.test/"_s, etcSucces, {}, {}, {}}};
  // Needing proxy authentication is a failure, and the plain HTTP success beside it changes
  // neither verdict.
  EXPECT_TRUE(AuMoinsUnEchec(Echecs));
  EXPECT_FALSE(AccesHttpsReussi(Echecs));
}

TEST(Type_ResultatTestConfigClientsHttp, Libelles) {
  EXPECT_EQ(GetLibellesEtatsTest(),
            QStringList({u"Échec"_s, u"Authentification nécessaire"_s, u"Avertissement"_s, u"Succès"_s}));
}
