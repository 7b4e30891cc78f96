#pragma once
// The one proxy class of the remote-invocation layer, for any invocable interface, in both roles. Calling
// side: asked for its service's GUID, it answers the typed proxy of the interface's declaration, whose calls
// it turns into parameter bytes for its invoker and whose results it writes back. Serving side:
// ExecuterAppel turns a request's bytes into a call of the implementing object and returns the reply.
//
// The description travels with the proxy. For a GUID declared here, a description read from a peer is
// checked against ours and ours is kept. A proxy of a GUID never declared here is loaded with the peer's
// description and kept in its list, but cannot be typed: asked for its GUID it answers nothing, so the lookup
// of the service fails, and a request for it raises the unknown-service error.

#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/InterfaceInvocable.h"
#include "objets/invocation/ListeProxiesServicesInvocables.h"
#include "objets/invocation/ProxyServiceInvocable.h"

inline constexpr TChaineRessource RS_AccesRefuse{
    u"Accès refusé, les options de sécurité de communication n'ont pas les valeurs attendues.", u"RS_AccesRefuse"};
inline constexpr TChaineRessource RS_ServiceNonImplemente{
    u"Service %s : le proxy n'a pas d'objet qui implémente l'interface du service", u"RS_ServiceNonImplemente"};

class TProxyGeneriqueServiceInvocable final : public TImplemente<TProxyServiceInvocable, IAvecInfoServiceInvocable>,
                                              public TProprietaireProxy {
  NORVIK_CLASSE_SERIALISABLE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable);

  // The form read from a stream. A proxy lives in interface references and frees itself at its last release.
  TProxyGeneriqueServiceInvocable();
  // AFormat nil means TFSTout.
  TProxyGeneriqueServiceInvocable(const IRef<IInfoServiceInvocable>& AInfoService, Cardinal ATypesDeClient,
                                  bool AAsynchronePossible, TypeClasseFormatSerialisation AFormat);

  IRef<IInfoServiceInvocable> GetInfoServiceInvocable() override { return FInfoService; }
  // No method of the description sends anything back.
  bool PeutEtreAsynchrone() { return FInfoService->SansParametreSortant(true); }
  // Calling side, for a service whose methods send nothing back: a proxy of the same service, description,
  // format and invoker, whose calls leave one-way whatever the peer published, for a call that nothing may
  // wait for.
  IRef<TProxyGeneriqueServiceInvocable> CopieSansReponse();

  TBytes ExecuterAppel(Integer AIndiceMethode, const IRef<IContexteSerialisation>& AContexte, const TBytes& AParametres,
                       Integer AAutorisations, const IRef<IJournalInvocationsServices>& AJournal) override;
  // A call of the typed proxy. The result of a one-way call is not read: out-values keep what they held.
  void TraiterAppel(IInfoServiceInvocable& ADescription, Integer ANumero, TTrameAppel ATrame) override;

  // The base form, then the description through AFormat.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void EcrireDescription(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TProxyGeneriqueServiceInvocable() override;
  // Its own interfaces, then the typed proxy for the service's GUID.
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  // The flags of a call of that method: the service's and the method's.
  Integer Autorisations(Integer AIndiceMethode);

  IRef<IInfoServiceInvocable> FInfoService;
  TypeClasseFormatSerialisation FFormat;
  // Made on first request; its references count on this proxy, which frees it.
  TObjetInterfacable* FProxyType = nullptr;
  IInterface* FInterfaceType = nullptr;
};

// I's typed interface over the one-way copy of AListe's proxy of I (CopieSansReponse); nil when the list holds
// no generic proxy of I.
template <class I>
IRef<I> ServiceSansReponse(const TListeProxiesServicesInvocables& AListe) {
  if (!AListe.ProxyRecense(I::IID)) return nullptr;
  auto* const Proxy = dynamic_cast<TProxyGeneriqueServiceInvocable*>(AListe.GetProxy(I::IID).Get());
  if (!Proxy) return nullptr;
  return Interroger<I>(Proxy->CopieSansReponse()->CommeInterface());
}

// A generic proxy of I from its declaration.
template <class I>
IRef<TProxyGeneriqueServiceInvocable> CreerProxyGenerique(Cardinal ATypesDeClient, bool AAsynchronePossible,
                                                          TypeClasseFormatSerialisation AFormat = nullptr) {
  return Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(I::IID).Description, ATypesDeClient,
                                                AAsynchronePossible, AFormat);
}
