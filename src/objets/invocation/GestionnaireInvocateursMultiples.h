#pragma once
// The multicast invokers of a module, one per interface or event type, made on first request; and the
// client/server manager that also binds the proxies of notifications to them: a proxy that triggers its
// invoker runs the notifications received from the peer on the local subscribers; an invoker that triggers
// its proxy sends the local notifications to the peer.

#include "objets/invocation/InvocateurMultiple.h"
#include "objets/invocation/ListeProxiesServicesInvocables.h"

#include <typeindex>
#include <unordered_map>

// The typed face of a multicast invoker of an invocable interface T.
template <class T, bool = std::is_base_of_v<IInterface, T>>
class TInvocateurMultiple {
public:
  explicit TInvocateurMultiple(IRef<TObjInvocateurMultipleInterface> AObjet) : FObjet(std::move(AObjet)) {}

  IRef<T> Diffuseur() const { return IRef<T>(static_cast<T*>(FObjet->Diffuseur())); }
  Integer NombreAbonnes() const { return FObjet->NombreAbonnes(); }
  bool Abonner(const IRef<T>& AAbonne, bool AEnTete = false) const { return FObjet->Abonner(AAbonne, AEnTete); }
  bool Desabonner(const IRef<T>& AAbonne) const { return FObjet->Desabonner(AAbonne.Get()); }
  void DesabonnerTout() const { FObjet->DesabonnerTout(); }
  void Suspendre() const { FObjet->Suspendre(); }
  void Reprendre() const { FObjet->Reprendre(); }
  TObjInvocateurMultipleInterface& Objet() const { return *FObjet; }

private:
  IRef<TObjInvocateurMultipleInterface> FObjet;
};

// The typed face of a multicast invoker of an event type E.
template <class E>
class TInvocateurMultiple<E, false> {
public:
  using TObjet = TObjInvocateurMultiplePtrMethode<E>;
  explicit TInvocateurMultiple(IRef<TObjet> AObjet) : FObjet(std::move(AObjet)) {}

  E Diffuseur() const { return FObjet->Diffuseur(); }
  Integer NombreAbonnes() const { return FObjet->NombreAbonnes(); }
  bool Abonner(const E& AAbonne, bool AEnTete = false) const { return FObjet->Abonner(AAbonne, AEnTete); }
  bool Desabonner(const E& AAbonne) const { return FObjet->Desabonner(AAbonne); }
  void DesabonnerTout() const { FObjet->DesabonnerTout(); }
  void Suspendre() const { FObjet->Suspendre(); }
  void Reprendre() const { FObjet->Reprendre(); }

private:
  IRef<TObjet> FObjet;
};

// A new invoker of T with its own queue, or on APile (owned when APossedePile).
template <class T>
TInvocateurMultiple<T> CreerInvocateurMultiple(TypeGestionExceptionInvocationMultiple AGestionException,
                                               TPileInvocationsMultiples* APile = nullptr, bool APossedePile = false) {
  if constexpr (std::is_base_of_v<IInterface, T>)
    return TInvocateurMultiple<T>(Creer<TObjInvocateurMultipleInterface>(ServiceInvocable(T::IID).Description,
                                                                         AGestionException, APile, APossedePile));
  else
    return TInvocateurMultiple<T>(Creer<TObjInvocateurMultiplePtrMethode<T>>(AGestionException, APile, APossedePile));
}

class TGestionnaireInvocateursMultiples {
public:
  explicit TGestionnaireInvocateursMultiples(TypeGestionExceptionInvocationMultiple AGestionException);
  TGestionnaireInvocateursMultiples(const TGestionnaireInvocateursMultiples&) = delete;
  TGestionnaireInvocateursMultiples& operator=(const TGestionnaireInvocateursMultiples&) = delete;
  virtual ~TGestionnaireInvocateursMultiples() = default;

  // The invoker of T, made on first request; an interface's is shared with its GUID's.
  template <class T>
  TInvocateurMultiple<T> GetInvocateur() {
    IRef<TObjetInterfacable>& Invocateur = FDictParTypeInfo[std::type_index(typeid(T))];
    if constexpr (std::is_base_of_v<IInterface, T>) {
      if (!Invocateur) Invocateur = GetInvocateurDeDescription(ServiceInvocable(T::IID).Description);
      return TInvocateurMultiple<T>(static_cast<TObjInvocateurMultipleInterface*>(Invocateur.Get()));
    } else {
      using TObjet = TObjInvocateurMultiplePtrMethode<T>;
      if (!Invocateur) Invocateur = Creer<TObjet>(FGestionException);
      return TInvocateurMultiple<T>(static_cast<TObjet*>(Invocateur.Get()));
    }
  }
  // The invoker of the description's GUID, made on first request.
  IRef<TObjInvocateurMultipleInterface> GetInvocateurDeDescription(const IRef<IInfoServiceInvocable>& AInfoService);

private:
  TypeGestionExceptionInvocationMultiple FGestionException;
  std::unordered_map<std::type_index, IRef<TObjetInterfacable>> FDictParTypeInfo;
  std::unordered_map<TGUID, IRef<TObjInvocateurMultipleInterface>> FDictParGuid;
};

enum class TypeAssocProxyInvocateurMultiple : Byte { apiProxyDelencheInvocateur, apiInvocateurDelencheProxy };

// The client/server manager: exceptions abandon a delivery.
class TGestionnaireInvocateursMultiplesCS final : public TGestionnaireInvocateursMultiples {
public:
  TGestionnaireInvocateursMultiplesCS();
  // Dissociates and drops every proxy.
  ~TGestionnaireInvocateursMultiplesCS() override;

  TListeProxiesServicesInvocables& GetListeProxies() { return FListeProxies; }
  IRef<TObjInvocateurMultipleInterface> GetInvocateurDeProxy(const IRef<IProxyServiceInvocable>& AProxy);
  void Associer(const IRef<IProxyServiceInvocable>& AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
  // A proxy with a service object loses it; otherwise its typed interface leaves the invoker's subscribers.
  void Dissocier(const IRef<IProxyServiceInvocable>& AProxy);
  void AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy, TypeAssocProxyInvocateurMultiple AAssoc);
  QList<IRef<IProxyServiceInvocable>> TableauProxies(Cardinal ATypeDeClient) const {
    return FListeProxies.TableauProxies(ATypeDeClient);
  }
  // The requests served here are notifications.
  TBytes InvoquerService(const TGUID& AGuidService, Integer AIndiceMethode, const TBytes& AParametres,
                         const TBytes& ADonneesAnnexes, const IRef<IGestionDonneesAnnexes>& AGestionDonneesAnnexes,
                         const IRef<IContexteSerialisation>& AContexte, Integer AAutorisations) {
    return FListeProxies.InvoquerService(AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                                         AGestionDonneesAnnexes, AContexte, AAutorisations, true);
  }
  void ViderListeProxies();
  // Associates, on this manager, every proxy of AGestInvocateursCS.
  void AbonnerProxies(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS, TypeAssocProxyInvocateurMultiple AAssoc);
  void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS);

private:
  TListeProxiesServicesInvocables FListeProxies;
};

// Declares a notification proxy that a module sends: its calls leave through AInvocateurService, and the
// local invoker of its interface triggers it.
void DeclarerProxyNotification(TGestionnaireInvocateursMultiplesCS& AGestInvocateursCS,
                               const IRef<IInvocateurService>& AInvocateurService,
                               const IRef<IProxyServiceInvocable>& AProxy);
