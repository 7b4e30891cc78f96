#pragma once
// The language module's download over the application's HTTP sessions: HTTPS only, the server's certificate
// verified, the URL's credentials sent as basic authentication. The request runs on a thread of its own,
// with sessions of its own, and the caller waits for it, for a total time at most when it gives one: the
// proxy's detection, which the request runs first, and a server that trickles its answer count in it.

#include "application/ChangementDeLangue.h"
#include "http/sessions/I_SessionsClientsHttp.h"

inline constexpr TChaineRessource TelechargementModuleLangue_RS_HttpsExige{
    u"Téléchargement du module de langue refusé : l'adresse doit commencer par https://.",
    u"TelechargementModuleLangue_RS_HttpsExige"};
inline constexpr TChaineRessource TelechargementModuleLangue_RS_DelaiTotal_D{
    u"Téléchargement du module de langue abandonné : il n'a pas abouti dans le délai de %d s.",
    u"TelechargementModuleLangue_RS_DelaiTotal_D"};

// Time-outs of one download, in milliseconds.
inline constexpr Integer CDelaiConnexionModuleLangue = 30000;
inline constexpr Integer CDelaiTransfertModuleLangue = 60000;

class TTelechargementModuleLangueHttps final : public TImplemente<TObjetInterfacable, ITelechargementModuleLangue> {
  NORVIK_CLASSE(TTelechargementModuleLangueHttps, TObjetInterfacable);

  // ADelaiConnexion bounds the name resolution, the connection and the handshakes (with a proxy's among them);
  // ADelaiTransfert, a silence of the server once connected; ADelaiTotal, every download of this object
  // together, from its construction (0: no such limit). In ms.
  explicit TTelechargementModuleLangueHttps(ISessionsClientsHttp* ASessionsHttp,
                                            Integer ADelaiConnexion = CDelaiConnexionModuleLangue,
                                            Integer ADelaiTransfert = CDelaiTransfertModuleLangue,
                                            Integer ADelaiTotal = 0);

  // An address that is not HTTPS raises TelechargementModuleLangue_RS_HttpsExige; a failed request raises
  // its error; past the total limit, the request is abandoned with TelechargementModuleLangue_RS_DelaiTotal_D.
  bool Telecharger(const String& AUrl, TBytes& ACorps) override;

private:
  IRef<ISessionsClientsHttp> FSessionsHttp;
  Integer FDelaiConnexion;
  Integer FDelaiTransfert;
  Integer FDelaiTotal;
  // TickCountCourant's instant of the total limit, 0 for none.
  Int64 FEcheance;
};
