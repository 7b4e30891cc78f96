#pragma once
// The HTTP sessions of the graphical application: they open the configuration dialog and ask the user for
// the credentials of a proxy that has none stored. Main thread only.

#include "gui/http/DialogueTestAccesInternet.h"

#include "http/sessions/SessionsClientsHttp.h"

inline constexpr TChaineRessource SessionsClientsHttpAppGraphique_RS_TitreAuthentification{
    u"Demande d'authentification", u"SessionsClientsHttpAppGraphique_RS_TitreAuthentification"};
inline constexpr TChaineRessource SessionsClientsHttpAppGraphique_RS_MessageAuthentification{
    u"Veuillez vous authentifier auprès du serveur proxy %s",
    u"SessionsClientsHttpAppGraphique_RS_MessageAuthentification"};

class TSessionsClientsHttpAppGraphique : public TImplemente<TSessionsClientsHttp, ISessionsClientsHttpAppGraphique> {
  NORVIK_CLASSE(TSessionsClientsHttpAppGraphique, TSessionsClientsHttp);

  using TImplemente::TImplemente;

  // Starts the detections, then shows the dialog modally while an idle service follows the configuration's
  // changes; the service goes with the dialog, whatever happens.
  void AfficherConfiguration(IAttente* AAttente, bool ARechercherDeSuite) override;

protected:
  ~TSessionsClientsHttpAppGraphique() override = default;

  // The login dialog; what the user validates is stored obfuscated in AInfoAuth.
  bool DemanderInfoAuthProxy(const String& AProxy, TypeInfoAuthHttp& AInfoAuth) override;
};
