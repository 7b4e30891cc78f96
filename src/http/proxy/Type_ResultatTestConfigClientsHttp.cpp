/*
 * Looks up and sums up the results of address tests, and supplies the display texts of their
 * states. The two summaries split the states differently: a server error counts as access, not as
 * a failure.
 */
#include "http/proxy/Type_ResultatTestConfigClientsHttp.h"

#include <algorithm>

using enum TypeEtatTestConfigClientsHttp;

bool TryGetResultatTest(const TypeTabResultatsTestsConfigClientsHttp& AResultats, const String& AUrl,
                        TypeResultatTestConfigClientsHttp& AResultat) {
  for (const TypeResultatTestConfigClientsHttp& Resultat : AResultats)
    if (Resultat.UrlTest.compare(AUrl, Qt::CaseInsensitive) == 0) {
      AResultat = Resultat;
      return true;
    }
  // Overwrites what the caller's variable held. The default state is etcErreurComm, so only the
  // return value tells a missing result from a failed test.
  AResultat = {};
  return false;
}

bool AuMoinsUnEchec(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
  return std::any_of(AResultats.cbegin(), AResultats.cend(), [](const TypeResultatTestConfigClientsHttp& AResultat) {
    // An empty list gives false: no test means no failure.
    return AResultat.Etat == etcErreurComm || AResultat.Etat == etcAuthProxyNecessaire;
  });
}

bool AccesHttpsReussi(const TypeTabResultatsTestsConfigClientsHttp& AResultats) {
  return std::any_of(AResultats.cbegin(), AResultats.cend(), [](const TypeResultatTestConfigClientsHttp& AResultat) {
    return (AResultat.Etat == etcErreurServeur || AResultat.Etat == etcSucces) &&
           AResultat.UrlTest.startsWith(u"https://"_s, Qt::CaseInsensitive);
  });
}

QStringList GetLibellesEtatsTest() {
  // Must follow the order of TypeEtatTestConfigClientsHttp; a new state needs its text at the same
  // position.
  return {ResultatTest_RS_Echec, ResultatTest_RS_AuthentificationNecessaire, ResultatTest_RS_Avertissement,
          ResultatTest_RS_Succes};
}
