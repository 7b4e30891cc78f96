/*
 * Publishes the proxies of an interlocutor's services and lets a client collect them.
 * RecupererProxiesDistants makes its own proxy of the proxy service and calls through it;
 * RecupererProxies answers from the proxy list, the optional notification manager and the
 * interlocutor. The client then binds each received proxy to its invoker before asking for the
 * constraint check, which depends on that binding.
 */
#include "communication/interlocuteur/ServicesInterlocuteur.h"

void TServiceGestionProxies::DefinirProxies() {
  AjouterProxy(CreerProxyGenerique<IServiceGestionProxies>(CTypesClientGestionProxies, false, FFormat));
}

void TServiceGestionProxies::RecupererProxies(Cardinal ATypeDeClient, TSortie<TypeTableauProxies> ATableauProxies,
                                              TSortie<IRef<IGestionDonneesAnnexes>> AGestion,
                                              TSortie<TypeTableauProxies> ATableauProxiesNotif) {
  ATableauProxies = GetListeProxies().TableauProxies(ATypeDeClient);
  AGestion = FInterlocuteur.GetGestionDonneesAnnexes();
  // Without a notification manager the client gets an empty list, so its loop over the
  // notification proxies does nothing.
  ATableauProxiesNotif = FGestion ? FGestion->TableauProxies(ATypeDeClient) : TypeTableauProxies();
}

void TServiceVerificationContraintesApplicatives::DefinirProxies() {
  // All 32 bits are set, so the mask shares a bit with any nonzero client type, unlike that of the
  // proxy service.
  AjouterProxy(CreerProxyGenerique<IServiceVerificationContraintesApplicatives>(0xFFFFFFFF, false));
}

void RecupererProxiesDistants(TListeProxiesServicesInvocables& AListe, const IRef<IInvocateurService>& AInvocateur,
                              TGestionnaireInvocateursMultiplesCS* AGestion, TypeClasseFormatSerialisation AFormat,
                              IRef<IGestionDonneesAnnexes>& AGestionDonneesAnnexes) {
  const auto ProxyGestion = CreerProxyGenerique<IServiceGestionProxies>(CTypesClientGestionProxies, false, AFormat);
  ProxyGestion->SetInvocateur(AInvocateur);
  TypeTableauProxies Proxies;
  TypeTableauProxies ProxiesNotif;
  Interroger<IServiceGestionProxies>(ProxyGestion->CommeInterface())
      ->RecupererProxies(AInvocateur->GetTypeDeClient(), TSortie<TypeTableauProxies>(Proxies),
                         TSortie<IRef<IGestionDonneesAnnexes>>(AGestionDonneesAnnexes),
                         TSortie<TypeTableauProxies>(ProxiesNotif));
  for (const IRef<IProxyServiceInvocable>& Proxy : Proxies) {
    // A proxy the peer could not write arrives as nil.
    if (!Proxy) continue;
    // Must precede any call through the proxy; the constraint check below already goes through one
    // of them.
    Proxy->SetInvocateur(AInvocateur);
    AListe.AjouterProxy(Proxy);
  }
  // The notifications of a service never declared here have no subscriber in this program, as those of a newer
  // peer: they are left out rather than failing the connection.
  if (AGestion)
    for (const IRef<IProxyServiceInvocable>& Proxy : ProxiesNotif)
      if (Proxy && TrouverServiceInvocable(Proxy->GetGuidService()))
        AGestion->AjouterProxy(Proxy, TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  // Runs last because the service is looked up in the list just filled. A peer that does not serve
  // it is accepted without a check; an exception from the check leaves here with AListe and
  // AGestion already filled.
  IRef<IInterface> Contraintes;
  if (AListe.TryGetServiceDeGuid(IServiceVerificationContraintesApplicatives::IID, Contraintes))
    IRef<IServiceVerificationContraintesApplicatives>(
        static_cast<IServiceVerificationContraintesApplicatives*>(Contraintes.Get()))
        ->VerifierContraintesApplicatives();
}

void DeclarerMetaInfosServicesInterlocuteur() {
  DeclarerServiceInvocable<IServiceGestionProxies>();
  DeclarerServiceInvocable<IServiceVerificationContraintesApplicatives>();
}
