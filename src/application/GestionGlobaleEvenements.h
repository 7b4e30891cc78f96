#pragma once
// Application-wide notifications, carried by multicast invokers. The base level of the application
// registers the service as IGestionGlobaleEvenements at initialisation and fires TNotifFermetureApplication
// through it once when it finalises. Main thread only.

#include "objets/invocation/GestionnaireInvocateursMultiples.h"

// The application is closing: the services are still registered, the message loop has ended.
struct TNotifFermetureApplication : TEvenement<TNotifFermetureApplication, void()> {};

struct IGestionGlobaleEvenements : IInterface {
  static constexpr TGUID IID = TGUID::De("{C3F1A6D2-5B7E-4E09-9A4C-7D2E8B1F0A63}");

  // Owned by the service; a subscriber's exception abandons the call.
  virtual TGestionnaireInvocateursMultiples& GetGestionnaireInvocateursMultiples() = 0;

protected:
  ~IGestionGlobaleEvenements() = default;
};

class TGestionGlobaleEvenements final : public TImplemente<TObjetInterfacable, IGestionGlobaleEvenements> {
  NORVIK_CLASSE(TGestionGlobaleEvenements, TObjetInterfacable);

  TGestionGlobaleEvenements()
      : TImplemente(true), FGestionnaire(TypeGestionExceptionInvocationMultiple::geiAbandonner) {}

  TGestionnaireInvocateursMultiples& GetGestionnaireInvocateursMultiples() override { return FGestionnaire; }

private:
  TGestionnaireInvocateursMultiples FGestionnaire;
};
