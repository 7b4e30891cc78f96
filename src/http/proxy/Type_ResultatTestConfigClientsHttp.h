#pragma once
// The result of testing one address through an HTTP client configuration.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QList>
#include <QStringList>

#include <cstdint>

enum class TypeEtatTestConfigClientsHttp : std::uint8_t {
  etcErreurComm,           // no answer came from the address
  etcAuthProxyNecessaire,  // a proxy asked for credentials
  etcErreurServeur,        // reached, but the server answered with an error
  etcSucces
};

inline constexpr TChaineRessource ResultatTest_RS_Echec{u"Échec", u"ResultatTest_RS_Echec"};
inline constexpr TChaineRessource ResultatTest_RS_AuthentificationNecessaire{
    u"Authentification nécessaire", u"ResultatTest_RS_AuthentificationNecessaire"};
inline constexpr TChaineRessource ResultatTest_RS_Avertissement{u"Avertissement", u"ResultatTest_RS_Avertissement"};
inline constexpr TChaineRessource ResultatTest_RS_Succes{u"Succès", u"ResultatTest_RS_Succes"};

// Column titles of a list of results.
inline constexpr TChaineRessource ResultatTest_RS_ColonneAdresse{u"Adresse de test", u"ResultatTest_RS_ColonneAdresse"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneResultat{u"Résultat", u"ResultatTest_RS_ColonneResultat"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneDetail{u"Détail", u"ResultatTest_RS_ColonneDetail"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneProxy{u"Serveur proxy utilisé",
                                                               u"ResultatTest_RS_ColonneProxy"};

struct TypeResultatTestConfigClientsHttp {
  String UrlTest;
  TypeEtatTestConfigClientsHttp Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
  // The error message or the status.
  String InfoCompl;
  // Empty when direct.
  String Proxy;
  String TracesAutoProxy;

  friend bool operator==(const TypeResultatTestConfigClientsHttp&, const TypeResultatTestConfigClientsHttp&) = default;
};

using TypeTabResultatsTestsConfigClientsHttp = QList<TypeResultatTestConfigClientsHttp>;

// The first result for AUrl (whatever the case); false and an empty result when none.
bool TryGetResultatTest(const TypeTabResultatsTestsConfigClientsHttp& AResultats, const String& AUrl,
                        TypeResultatTestConfigClientsHttp& AResultat);
// Some address got no answer or needs proxy credentials.
bool AuMoinsUnEchec(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
// Some "https://" address was reached, whatever the server answered.
bool AccesHttpsReussi(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
// The texts of the four states, in their order.
QStringList GetLibellesEtatsTest();
