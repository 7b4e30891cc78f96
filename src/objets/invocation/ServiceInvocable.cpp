/*
 * Gives each proxy its service before the list receives it, so no proxy is listed without one.
 */
#include "objets/invocation/ServiceInvocable.h"

void TServiceInvocable::AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy) {
  AProxy->SetService(CommeInterface());
  FListeProxies.AjouterProxy(AProxy);
}

void TServiceInvocable::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  DefinirProxies();
}
