#pragma once
// A service this process offers to its peers: an object implementing invocable interfaces which, once
// constructed, publishes a generic proxy of each in the proxy list it was given (DefinirProxies). From then
// on the list's requests for those GUIDs run on it. The proxies hold the service: it lives as long as they
// stay in the list.

#include "objets/invocation/ListeProxiesServicesInvocables.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

class TServiceInvocable : public TObjetInterfacable {
  NORVIK_CLASSE(TServiceInvocable, TObjetInterfacable);

  TListeProxiesServicesInvocables& GetListeProxies() const { return FListeProxies; }
  // Creer ends construction here: the proxies are defined once the object is whole.
  void AfterConstruction() override;

protected:
  explicit TServiceInvocable(TListeProxiesServicesInvocables& AListeProxies)
      : TObjetInterfacable(true), FListeProxies(AListeProxies) {}
  ~TServiceInvocable() override = default;

  // Creates the proxies of the interfaces served and adds each with AjouterProxy.
  virtual void DefinirProxies() = 0;
  // This object becomes the proxy's service; the proxy goes to the list.
  void AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy);
  // A generic proxy of I, declared by I, served by this object.
  template <class I>
  void AjouterProxy(Cardinal ATypesDeClient, bool AAsynchronePossible) {
    AjouterProxy(CreerProxyGenerique<I>(ATypesDeClient, AAsynchronePossible));
  }

private:
  TListeProxiesServicesInvocables& FListeProxies;
};
