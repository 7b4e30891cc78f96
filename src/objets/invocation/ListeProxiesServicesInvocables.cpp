/*
 * Keeps one proxy per service GUID and serves incoming requests through it. Typed interfaces are
 * obtained by querying the proxy's service object. InvoquerService finds the proxy, reads the
 * annex data into an optional transaction, starts it, executes the call and closes the transaction
 * with the outcome. The journal, when set, is given the exceptions of the start and of the call.
 */
#include "objets/invocation/ListeProxiesServicesInvocables.h"

#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/InfoServiceInvocable.h"
#include "objets/serialisation/BinaryFormatter.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

namespace {

// Joins the service's flags with the method's. The index is checked before GetMethode: with three
// methods, 0 to 2 are accepted and -1 or 3 gives 0, as does a proxy that exposes no description.
Integer AutorisationsDeclarees(const IRef<IProxyServiceInvocable>& AProxy, Integer AIndiceMethode) {
  const IRef<IAvecInfoServiceInvocable> Avec = Interroger<IAvecInfoServiceInvocable>(AProxy);
  if (!Avec) return 0;
  const IRef<IInfoServiceInvocable> Info = Avec->GetInfoServiceInvocable();
  if (AIndiceMethode < 0 || AIndiceMethode >= Info->GetNombreMethodes()) return 0;
  return Info->GetAutorisationsSpeciales() | Info->GetMethode(AIndiceMethode)->AutorisationsSpeciales;
}

}  // namespace

IRef<IProxyServiceInvocable> TListeProxiesServicesInvocables::GetProxy(const TGUID& AGuidService) const {
  const auto Proxy = FProxies.find(AGuidService);
  if (Proxy == FProxies.end())
    throw EProxyNonRecense_GraveNePasIgnorer(RS_ServiceNonRecense, {GUIDToString(AGuidService)});
  return Proxy->second;
}

void TListeProxiesServicesInvocables::SetProxy(const TGUID& AGuidService, const IRef<IProxyServiceInvocable>& AProxy) {
  // Null is never stored, so the lookups dereference the proxies they find without a test.
  if (AProxy)
    FProxies.insert_or_assign(AGuidService, AProxy);
  else
    FProxies.erase(AGuidService);
}

void TListeProxiesServicesInvocables::AjouterProxy(const IRef<IProxyServiceInvocable>& AProxy) {
  SetProxy(AProxy->GetGuidService(), AProxy);
}

bool TListeProxiesServicesInvocables::TryGetServiceDeGuid(const TGUID& AGuidService, IRef<IInterface>& AService) const {
  AService = nullptr;
  const auto Proxy = FProxies.find(AGuidService);
  if (Proxy == FProxies.end()) return false;
  IRef<IInterface> Objet = Proxy->second->GetService();
  if (!Objet) Objet = Proxy->second;
  void* Interface = nullptr;
  if (Objet->QueryInterface(AGuidService, &Interface) != S_OK || !Interface) return false;
  // QueryInterface has already counted this reference, so it is adopted rather than counted again.
  AService = IRef<IInterface>::Adopter(static_cast<IInterface*>(Interface));
  return true;
}

IRef<IInterface> TListeProxiesServicesInvocables::GetServiceDeGuid(const TGUID& AGuidService) const {
  IRef<IInterface> Service;
  if (!TryGetServiceDeGuid(AGuidService, Service))
    throw EProxyNonRecense_GraveNePasIgnorer(RS_ServiceNonRecense, {GUIDToString(AGuidService)});
  return Service;
}

QList<IRef<IProxyServiceInvocable>> TListeProxiesServicesInvocables::TableauProxies(Cardinal ATypeDeClient) const {
  QList<IRef<IProxyServiceInvocable>> Proxies;
  // The map is unordered, and so is the result. A proxy of mask 6 is kept for 4 (6 & 4 = 4) and
  // left out for 1; a request of 0 keeps none.
  for (const auto& [LGuid, Proxy] : FProxies)
    if (Proxy->GetTypesDeClient() & ATypeDeClient) Proxies.append(Proxy);
  return Proxies;
}

TBytes TListeProxiesServicesInvocables::InvoquerService(const TGUID& AGuidService, Integer AIndiceMethode,
                                                        const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                                                        const IRef<IGestionDonneesAnnexes>& AGestionDonneesAnnexes,
                                                        const IRef<IContexteSerialisation>& AContexte,
                                                        Integer AAutorisations, bool ANotification) {
  const IRef<IProxyServiceInvocable> Proxy = GetProxy(AGuidService);
  // The notification bit received in AAutorisations is masked out; it comes from ANotification or
  // from the declared flags. AAutorisations itself goes on unmasked to ExecuterAppel.
  const Integer AutorisationsAnnexes = AutorisationsDeclarees(Proxy, AIndiceMethode) |
                                       (AAutorisations & CMasqueAutorisationsLibres & ~CMessageNotification) |
                                       (ANotification ? CMessageNotification : 0);
  IRef<ITransactionBackendServices> Transaction;
  if (AGestionDonneesAnnexes && !(AAutorisations & CMessageSansDonneesAnnexes)) {
    TBytesStream Flux(ADonneesAnnexes);
    const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &Flux, false));
    Transaction = AGestionDonneesAnnexes->LireDonneesAnnexes(*Formateur, AutorisationsAnnexes);
  }
  const auto Journaliser = [&](const Exception& AException) {
    if (FJournalInvocations)
      FJournalInvocations->JournaliserException(AException, AGuidService, AIndiceMethode, AAutorisations);
  };
  if (Transaction) {
    try {
      // When the start fails, the call is not executed and Terminer is not called.
      Transaction->Debuter(FJournalInvocations);
    } catch (const Exception& E) {
      Journaliser(E);
      throw;
    }
  }
  TBytes Resultat;
  try {
    Resultat = Proxy->ExecuterAppel(AIndiceMethode, AContexte, AParametres, AAutorisations, FJournalInvocations);
  } catch (const Exception& E) {
    Journaliser(E);
    // As a finally: an exception of the closing replaces the call's.
    if (Transaction) Transaction->Terminer(false);
    throw;
  } catch (...) {
    // A thrown value that is not an Exception is not journalled, but still closes the transaction
    // as failed.
    if (Transaction) Transaction->Terminer(false);
    throw;
  }
  // Outside the try: an exception from this closing reaches the caller unjournalled, without a
  // second Terminer, and the result is lost.
  if (Transaction) Transaction->Terminer(true);
  return Resultat;
}
