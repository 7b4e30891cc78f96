#pragma once
// The proxies of one peer, or of the services this process serves, one per service GUID. A caller takes a
// typed interface with GetServiceDeGuid; an incoming request runs through InvoquerService. No lock: used
// by the thread that owns the remote-invocation layer.

#include "objets/invocation/GestionDonneesAnnexes.h"
#include "objets/invocation/ProxyServiceInvocable.h"

#include <QList>

#include <unordered_map>

inline constexpr TChaineRessource RS_ServiceNonRecense{u"Service non recensé %s", u"RS_ServiceNonRecense"};

// Not serialisable: raised while serving, it reaches the caller as EExceptionRendueSerialisable.
NORVIK_DECLARER_EXCEPTION(EProxyNonRecense_GraveNePasIgnorer, Exception);

class TListeProxiesServicesInvocables final {
public:
  TListeProxiesServicesInvocables() = default;
  TListeProxiesServicesInvocables(const TListeProxiesServicesInvocables&) = delete;
  TListeProxiesServicesInvocables& operator=(const TListeProxiesServicesInvocables&) = delete;

  bool ProxyRecense(const TGUID& AGuidService) const { return FProxies.contains(AGuidService); }
  // Raises EProxyNonRecense_GraveNePasIgnorer when none.
  IRef<IProxyServiceInvocable> GetProxy(const TGUID& AGuidService) const;
  // Replaces the proxy of that GUID; nil removes it.
  void SetProxy(const TGUID& AGuidService, const IRef<IProxyServiceInvocable>& AProxy);
  // Under the proxy's own GUID.
  void AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy);
  // The proxy's service object (the proxy itself on the calling side) asked for AGuidService; false, and
  // nil, when there is no proxy or the object refuses.
  bool TryGetServiceDeGuid(const TGUID& AGuidService, IRef<IInterface>& AService) const;
  IRef<IInterface> GetServiceDeGuid(const TGUID& AGuidService) const;
  template <class I>
  IRef<I> GetService() const {
    return IRef<I>(static_cast<I*>(GetServiceDeGuid(I::IID).Get()));
  }
  void Vider() { FProxies.clear(); }
  // The proxies whose client-type mask shares a bit with ATypeDeClient.
  QList<IRef<IProxyServiceInvocable>> TableauProxies(Cardinal ATypeDeClient) const;

  // Serving side of one request: the annex data read (unless AAutorisations holds CMessageSansDonneesAnnexes) give the
  // transaction the call runs in; exceptions of the transaction's start and of the call are journalled and
  // propagate, the transaction being closed as failed after a failed call. The annex managers get the
  // method's declared flags with, of AAutorisations, only the bits the way of the request adds (no answer,
  // silent routing, callback, 0x80), and the notification bit when ANotification: a peer cannot change what
  // a call must carry.
  TBytes InvoquerService(const TGUID& AGuidService, Integer AIndiceMethode, const TBytes& AParametres,
                         const TBytes& ADonneesAnnexes, const IRef<IGestionDonneesAnnexes>& AGestionDonneesAnnexes,
                         const IRef<IContexteSerialisation>& AContexte, Integer AAutorisations,
                         bool ANotification = false);

  void SetJournalInvocations(const IRef<IJournalInvocationsServices>& AJournal) { FJournalInvocations = AJournal; }

private:
  std::unordered_map<TGUID, IRef<IProxyServiceInvocable>> FProxies;
  IRef<IJournalInvocationsServices> FJournalInvocations;
};
