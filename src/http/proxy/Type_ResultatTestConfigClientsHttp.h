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

inline constexpr TChaineRessource ResultatTest_RS_Echec{u"Échec"};
inline constexpr TChaineRessource ResultatTest_RS_AuthentificationNecessaire{u"Authentification nécessaire"};
inline constexpr TChaineRessource ResultatTest_RS_Avertissement{u"Avertissement"};
inline constexpr TChaineRessource ResultatTest_RS_Succes{u"Succès"};

// Column titles of a list of results.
inline constexpr TChaineRessource ResultatTest_RS_ColonneAdresse{u"Adresse de test"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneResultat{u"Résultat"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneDetail{u"Détail"};
inline constexpr TChaineRessource ResultatTest_RS_ColonneProxy{u"Serveur proxy utilisé"};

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
