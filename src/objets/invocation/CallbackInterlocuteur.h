#pragma once
// What the callback serialisers need of the interlocutor in whose context a call is written or read, which
// lives in a higher library: the serialisation context of the call holds, under "Interlocuteur", an object
// giving these operations. The caller's subscriber of a callback runs each call received on the caller's
// object; converters turn a local interface into the form that travels, and back.

#include "noyau/interfaces/I_CallbackServiceAsynchrone.h"
#include "noyau/interfaces/I_GestionnaireReponsesServicesInvocables.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "objets/invocation/ProxyServiceInvocable.h"

inline constexpr char16_t NomContexteInterlocuteur[] = u"Interlocuteur";

struct ICrochetInterlocuteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{5E2C8A14-9D07-4B3F-A861-0C7B4F29E3D5}");

  // Caller side: registers the subscriber of a callback passed as a parameter; its request number.
  virtual Integer AbonnerCallback(const IRef<IAbonneReponseServiceInvocable>& AAbonne) = 0;
  // Callee side: the invoker that calls back, under ANumero, the caller being served.
  virtual IRef<IInvocateurService> CreerInvocateurCallback(Integer ANumero, Integer AAutorisations) = 0;

protected:
  ~ICrochetInterlocuteur() = default;
};

// Turns the local interface of a parameter into the interface that travels, and back.
struct IConvertisseurInterfaceAsync : IInterface {
  static constexpr TGUID IID = TGUID::De("{7B19D3E0-64A2-4F8C-9E5D-2A0C6B81F473}");

  virtual TGUID GetGuidLocal() = 0;
  virtual IRef<IInterface> VersDistant(const IRef<IInterface>& ALocal) = 0;
  virtual IRef<IInterface> VersLocal(const IRef<IInterface>& ADistant) = 0;

protected:
  ~IConvertisseurInterfaceAsync() = default;
};

// A progress-window factory travels as its asynchronous form, and comes back wrapped in a local factory.
class TConvertisseurFabriqueProgression final : public TImplemente<TObjetInterfacable, IConvertisseurInterfaceAsync> {
  NORVIK_CLASSE(TConvertisseurFabriqueProgression, TObjetInterfacable);

  TConvertisseurFabriqueProgression() : TImplemente(true) {}

  TGUID GetGuidLocal() override;
  IRef<IInterface> VersDistant(const IRef<IInterface>& ALocal) override;
  IRef<IInterface> VersLocal(const IRef<IInterface>& ADistant) override;
};

// Holds the proxy whose service object is the caller's callback object, until the callback ends.
class TAbonneReponseCallback final : public TImplemente<TObjetInterfacable, IAbonneReponseServiceInvocable> {
  NORVIK_CLASSE(TAbonneReponseCallback, TObjetInterfacable);

  explicit TAbonneReponseCallback(const IRef<IProxyServiceInvocable>& AProxy) : TImplemente(true), FProxy(AProxy) {}

  // A call of the callback; what it returns is dropped.
  void SurReponse(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte, const TBytes& AOctets,
                  Integer AAutorisations) override;
  void SurException(std::unique_ptr<Exception>) override {}
  // Tells the object, when it implements ICallbackServiceAsynchrone, then lets it go.
  void SurFin(bool AInterrompu, const String& AMessage) override;

private:
  IRef<IProxyServiceInvocable> FProxy;
};
