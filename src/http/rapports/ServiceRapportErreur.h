#pragma once
// Sends one error report to the maker: an HTTPS POST on a thread of its own, over the application's HTTP
// sessions. The outcome is dropped: a failed sending is never shown. The service frees itself once the
// idle run has taken the end of its request.

#include "application/RapportErreur.h"
#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"

// The maker's server; the developer option RapportErreurTest replaces the whole address.
inline constexpr QStringView CUrlRapportErreur = u"https://www.norvik.fr/rapport-erreur.php";

// Time-outs of the sending, in milliseconds; no limit on the name resolution.
inline constexpr Integer CDelaiResolutionRapportErreur = 0;
inline constexpr Integer CDelaiConnexionRapportErreur = 60000;
inline constexpr Integer CDelaiEnvoiRapportErreur = 30000;
inline constexpr Integer CDelaiReceptionRapportErreur = 30000;

// The test address when the developer option's switch is on, else the maker's.
String UrlRapportErreur();

class TServiceRapportErreur final : public TServiceRequeteHttpThreadSecondaire {
  NORVIK_CLASSE(TServiceRapportErreur, TServiceRequeteHttpThreadSecondaire);

public:
  explicit TServiceRapportErreur(ISessionsClientsHttp* ASessionsHttp);

  // Builds the document and starts its sending; the service stays among the idle services until the end.
  void Envoyer(const TypeContenuRapportErreur& AContenu);

private:
  ~TServiceRapportErreur() override = default;

  IRef<ISessionsClientsHttp> FSessionsHttp;
};
