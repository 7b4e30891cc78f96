#pragma once
// The language module's download over the application's HTTP sessions: HTTPS only, the server's certificate
// verified, the URL's credentials sent as basic authentication. The request runs on a thread of its own,
// with sessions of its own, and the caller waits for it.

#include "application/ChangementDeLangue.h"
#include "http/sessions/I_SessionsClientsHttp.h"

inline constexpr TChaineRessource TelechargementModuleLangue_RS_HttpsExige{
    u"Téléchargement du module de langue refusé : l'adresse doit commencer par https://.",
    u"TelechargementModuleLangue_RS_HttpsExige"};

// Time-outs of one download, in milliseconds.
inline constexpr Integer CDelaiConnexionModuleLangue = 30000;
inline constexpr Integer CDelaiTransfertModuleLangue = 60000;

class TTelechargementModuleLangueHttps final : public TImplemente<TObjetInterfacable, ITelechargementModuleLangue> {
  NORVIK_CLASSE(TTelechargementModuleLangueHttps, TObjetInterfacable);

  // ADelaiConnexion bounds the name resolution, the connection and the handshakes (with a proxy's among them);
  // ADelaiTransfert, a silence of the server once connected. In ms.
  explicit TTelechargementModuleLangueHttps(ISessionsClientsHttp* ASessionsHttp,
                                            Integer ADelaiConnexion = CDelaiConnexionModuleLangue,
                                            Integer ADelaiTransfert = CDelaiTransfertModuleLangue)
      : TImplemente(true),
        FSessionsHttp(ASessionsHttp),
        FDelaiConnexion(ADelaiConnexion),
        FDelaiTransfert(ADelaiTransfert) {}

  // An address that is not HTTPS raises TelechargementModuleLangue_RS_HttpsExige; a failed request raises
  // its error.
  bool Telecharger(const String& AUrl, TBytes& ACorps) override;

private:
  IRef<ISessionsClientsHttp> FSessionsHttp;
  Integer FDelaiConnexion;
  Integer FDelaiTransfert;
};
