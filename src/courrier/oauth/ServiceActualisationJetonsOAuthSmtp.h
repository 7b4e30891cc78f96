#pragma once
// The refresh of the OAuth2 access token of the SMTP settings: the request to the token endpoint
// (PointTermJeton) with the refresh token, the reading of its reply, a synchronous refresh for the settings
// forms and the service that renews the stored tokens in the background. Tokens and client secrets go only
// to https endpoints; a failing request is not sent again while nothing changed (10 minutes after a network
// failure, never after a refusal or an unreadable reply).

#include "http/sessions/I_SessionsClientsHttp.h"
#include "courrier/envoi/I_StockageParametresInternet.h"
#include "noyau/threads/I_Attente.h"
#include "application/ServicesApplication.h"

// The states that ActualiserJetons answers.
enum class TypeEtatJetonsOAuth : Byte {
  // The administered server sends the mails: nothing to refresh.
  ejoEnvoiParLeServeur,
  ejoParametresIncomplets,
  ejoSansOAuth,
  // Valid for more than 5 minutes, or still valid while a refresh is under way or has failed.
  ejoJetonValide,
  ejoActualisationEnCours,
  // Refreshing is stopped, or failed and may not be retried yet.
  ejoActualisationImpossible
};

// Main thread only.
struct IServiceNorvikActualisationJetonsOAuthSmtp : IServiceNorvik {
  static constexpr TGUID IID = TGUID::De("{6F2F6C1E-85CF-4EB5-BC6E-1D04B867370C}");

  // May start a refresh, whose end the service serves at idle time: the new tokens are then written back to
  // AStockage.
  virtual TypeEtatJetonsOAuth ActualiserJetons(IStockageParametresInternet* AStockage,
                                               ISessionsClientsHttp* ASessionsHttp) = 0;
  // Final: no further request, no new evaluation.
  virtual void ArreterActualisation() = 0;

protected:
  ~IServiceNorvikActualisationJetonsOAuthSmtp() = default;
};

IRef<IServiceNorvikActualisationJetonsOAuthSmtp> CreerServiceActualisationJetonsOAuthSmtp();

// The caller waits through AAttente; true when AConfig holds the new tokens. Never raises: any failure
// (endpoint not https, network, HTTP, reply) gives false.
bool ActualiserJetonsOAuthSmtp(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente, TypeConfigOAuthSmtp& AConfig);

// Accepts only "200" with a JSON content type. AConfig changes only when "access_token" and "expires_in"
// are both read; "refresh_token", when present, replaces the refresh token.
bool LireReponseJetonsOAuth(const TBytes& AReponse, const String& AStatut, const String& ATypeContenu,
                            TypeConfigOAuthSmtp& AConfig);
