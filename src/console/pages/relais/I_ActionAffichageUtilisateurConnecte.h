#pragma once
// What the connected-users list asks of whoever hosts it: disconnect a session, what to refresh after a
// disconnection, the console's own session on the server, and the request for information from clients.

#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/relais/services/ServiceInfosServeur.h"

struct IActionAffichageUtilisateurConnecte : IInterface {
  static constexpr TGUID IID = TGUID::De("{A24FFF76-A2C1-48A6-94BB-39C43F5F3654}");

  virtual void Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode) = 0;
  // Nil detaches it.
  virtual void SetActualisable(IActualisable* AActualisable) = 0;
  virtual TGUID GetIdSessionConsole() = 0;
  virtual void DemanderInfosClients(const TypeSessionsClients& AClients) = 0;

protected:
  ~IActionAffichageUtilisateurConnecte() = default;
};
