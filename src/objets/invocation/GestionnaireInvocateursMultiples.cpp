/*
 * Keeps one multicast invoker per service GUID and links proxies to it in either direction.
 * Associer makes the invoker's broadcaster the proxy's service object, or subscribes the proxy's
 * typed interface to the invoker; Dissocier undoes whichever link it finds. AjouterProxy also
 * lists the proxy, so that ViderListeProxies can undo the link later.
 */
#include "objets/invocation/GestionnaireInvocateursMultiples.h"

namespace {

// The proxy's typed interface of its service's GUID; nil for a service never declared here.
IRef<IInterface> InterfaceTypee(const IRef<IProxyServiceInvocable>& AProxy) {
  // QueryInterface returns a reference already counted, so it is adopted rather than counted a
  // second time.
  void* Interface = nullptr;
  if (AProxy->QueryInterface(AProxy->GetGuidService(), &Interface) != S_OK) return nullptr;
  return IRef<IInterface>::Adopter(static_cast<IInterface*>(Interface));
}

}  // namespace

TGestionnaireInvocateursMultiples::TGestionnaireInvocateursMultiples(
    TypeGestionExceptionInvocationMultiple AGestionException)
    : FGestionException(AGestionException) {}

IRef<TObjInvocateurMultipleInterface> TGestionnaireInvocateursMultiples::GetInvocateurDeDescription(
    const IRef<IInfoServiceInvocable>& AInfoService) {
  // The lookup inserts an empty entry for a new GUID, and assigning through the reference fills it
  // in place. If the creation throws, the entry stays empty and the next request tries again.
  IRef<TObjInvocateurMultipleInterface>& Invocateur = FDictParGuid[AInfoService->GetGuidService()];
  if (!Invocateur) Invocateur = Creer<TObjInvocateurMultipleInterface>(AInfoService, FGestionException);
  return Invocateur;
}

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple::geiAbandonner) {}

// Runs while the base class still holds the invokers, which the dissociation of subscribed proxies
// looks up.
TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS() { ViderListeProxies(); }

IRef<TObjInvocateurMultipleInterface> TGestionnaireInvocateursMultiplesCS::GetInvocateurDeProxy(
    const IRef<IProxyServiceInvocable>& AProxy) {
  return GetInvocateurDeDescription(Interroger<IAvecInfoServiceInvocable>(AProxy)->GetInfoServiceInvocable());
}

void TGestionnaireInvocateursMultiplesCS::Associer(const IRef<IProxyServiceInvocable>& AProxy,
                                                   TypeAssocProxyInvocateurMultiple AAssoc) {
  const IRef<TObjInvocateurMultipleInterface> Invocateur = GetInvocateurDeProxy(AProxy);
  if (AAssoc == TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur)
    AProxy->SetService(Invocateur->Diffuseur());
  else
    Invocateur->Abonner(InterfaceTypee(AProxy), false);
}

void TGestionnaireInvocateursMultiplesCS::Dissocier(const IRef<IProxyServiceInvocable>& AProxy) {
  // The direction chosen in Associer is not stored; the presence of a service object tells it.
  if (AProxy->GetService())
    AProxy->SetService(nullptr);
  else
    GetInvocateurDeProxy(AProxy)->Desabonner(InterfaceTypee(AProxy).Get());
}

void TGestionnaireInvocateursMultiplesCS::AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy,
                                                       TypeAssocProxyInvocateurMultiple AAssoc) {
  // Associated first: a proxy that cannot be would otherwise stay listed, and its dissociation raise again.
  Associer(AProxy, AAssoc);
  FListeProxies.AjouterProxy(AProxy);
}

void TGestionnaireInvocateursMultiplesCS::ViderListeProxies() {
  // Links are undone before the list is emptied, since the list is what names the proxies to
  // dissociate.
  for (const IRef<IProxyServiceInvocable>& Proxy : FListeProxies.TableauProxies(0xFFFFFFFF))
    Dissocier(Proxy);
  FListeProxies.Vider();
}

void TGestionnaireInvocateursMultiplesCS::AbonnerProxies(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS,
                                                         TypeAssocProxyInvocateurMultiple AAssoc) {
  // These proxies stay listed in the other manager only, so ViderListeProxies on this one does not
  // undo their links; DesabonnerProxies does, for the proxies the other manager lists at that
  // moment.
  for (const IRef<IProxyServiceInvocable>& Proxy : AGestInvocateursCS.TableauProxies(0xFFFFFFFF))
    Associer(Proxy, AAssoc);
}

void TGestionnaireInvocateursMultiplesCS::DesabonnerProxies(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS) {
  for (const IRef<IProxyServiceInvocable>& Proxy : AGestInvocateursCS.TableauProxies(0xFFFFFFFF))
    Dissocier(Proxy);
}

void DeclarerProxyNotification(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS,
                               const IRef<IInvocateurService>& AInvocateurService,
                               const IRef<IProxyServiceInvocable>& AProxy) {
  // Set before the subscription: once subscribed, the proxy can be triggered by a local
  // notification and needs its way out to the peer.
  AProxy->SetInvocateur(AInvocateurService);
  AGestInvocateursCS.AjouterProxy(AProxy, TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
}
