/*
 * Parses a JSON state, builds the services from it, and exposes two of them through client
 * proxies. A call on Profils or Envoi goes from its client proxy through an invoker to FServeur,
 * whose matching proxy holds the real services. Both interfaces share one state and one server
 * list.
 */
#pragma once
// The stand-in relay's mail services from a state (the JSON of its state file), reached over the bytes of a
// call as the windows reach a relay's services.

#include "ServicesMessagerieRelaisEssai.h"

#include "messagerie/DeclarationsMetaInfos.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "support/InvocateurEssai.h"

#include <boost/json/parse.hpp>

class TMessagerieRelaisEssai {
public:
  // The state must be read before the services are created from it; text that is not valid JSON
  // makes the parse throw.
  explicit TMessagerieRelaisEssai(const char* AEtat) {
    DeclarerMetaInfosMessagerie();
    DeclarerServicesMessagerieRelaisEssai();
    const boost::json::value Racine = boost::json::parse(AEtat);
    LireEtatPagesRelaisEssai(Racine.as_object(), FPages);
    LireEtatMessagerieRelaisEssai(Racine.as_object(), FEtat);
    const IRef<IInterface> Services = CreerServicesMessagerieRelaisEssai(FEtat, FPages);
    Profils = Interroger<IServiceProfilsMessagerie>(Client<IServiceProfilsMessagerie>(Services));
    Envoi = Interroger<IServiceEnvoiMailServeur>(Client<IServiceEnvoiMailServeur>(Services));
  }
  TMessagerieRelaisEssai(const TMessagerieRelaisEssai&) = delete;
  TMessagerieRelaisEssai& operator=(const TMessagerieRelaisEssai&) = delete;

  IRef<IServiceProfilsMessagerie> Profils;
  IRef<IServiceEnvoiMailServeur> Envoi;

private:
  // Builds a pair of proxies for I, serving side first, since the client's invoker is given
  // FServeur.
  template <class I>
  IInterface* Client(const IRef<IInterface>& AServices) {
    const auto Servi = CreerProxyGenerique<I>(0xFFFFFFFF, false);
    Servi->SetService(AServices);
    FServeur.AjouterProxy(Servi);
    const auto LClient = CreerProxyGenerique<I>(0xFFFFFFFF, false);
    LClient->SetInvocateur(Creer<TInvocateurEssai>(FServeur));
    // Keeps a reference past this call, because the interface is returned as a raw pointer.
    FClients.append(LClient);
    return LClient->CommeInterface();
  }

  TEtatPagesRelaisEssai FPages;
  TEtatMessagerieRelaisEssai FEtat;
  TListeProxiesServicesInvocables FServeur;
  QList<IRef<TProxyGeneriqueServiceInvocable>> FClients;
};
