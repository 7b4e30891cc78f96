#include "NotificationsServeurRelaisEssai.h"

#include "application/misesajour/I_ClientSvcMaj.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

namespace {

class TServiceNotificationsServeurRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceEssaiNotificationsServeur> {
  NORVIK_CLASSE(TServiceNotificationsServeurRelaisEssai, TObjetInterfacable);

  // AServeur outlives the service, which its proxy list holds.
  explicit TServiceNotificationsServeurRelaisEssai(TInterlocuteur& AServeur) : TImplemente(true), FServeur(AServeur) {}

  void OuvrirProgression(const TGUID& AIdentifiant, const String& ATitre, const String& ATexte) override {
    IFabriqueProgressionAsync& Progression = *Invocateurs().GetInvocateur<IFabriqueProgressionAsync>().Diffuseur();
    Progression.Instancier(AIdentifiant, {TZvPatienceOption::ZVPOInfinie}, ATitre);
    Progression.SetTexteInfo(AIdentifiant, ATexte);
    Progression.Afficher(AIdentifiant);
  }
  void FermerProgression(const TGUID& AIdentifiant) override {
    IFabriqueProgressionAsync& Progression = *Invocateurs().GetInvocateur<IFabriqueProgressionAsync>().Diffuseur();
    Progression.Masquer(AIdentifiant);
    Progression.Liberer(AIdentifiant);
  }
  void AnnoncerArretPourMaj() override {
    Invocateurs().GetInvocateur<IAbonneClientSvcMaj>().Diffuseur()->SurArretPourMaj();
  }

private:
  TGestionnaireInvocateursMultiplesCS& Invocateurs() { return FServeur.GetGestionnaireInvocateursMultiples(); }

  TInterlocuteur& FServeur;
};

// Sends the notifications of AInvocateur under the initial cipher, readable before the channel has a secret.
class TInvocateurChiffrementInitial final : public TImplemente<TObjetInterfacable, IInvocateurService> {
  NORVIK_CLASSE(TInvocateurChiffrementInitial, TObjetInterfacable);

  explicit TInvocateurChiffrementInitial(IRef<IInvocateurService> AInvocateur)
      : TImplemente(true), FInvocateur(std::move(AInvocateur)) {}

  Cardinal GetTypeDeClient() override { return FInvocateur->GetTypeDeClient(); }
  bool EstInvocateurNotification() override { return FInvocateur->EstInvocateurNotification(); }
  IRef<IContexteSerialisation> GetContexteSerialisation() override { return FInvocateur->GetContexteSerialisation(); }
  TBytes Invoquer(const TGUID& AGuidService, Integer AIndiceMethode, TBytes& AParametres, Integer AAutorisations,
                  bool AAsynchrone) override {
    return FInvocateur->Invoquer(AGuidService, AIndiceMethode, AParametres, AAutorisations | CMessageChiffrementInitial,
                                 AAsynchrone);
  }

private:
  const IRef<IInvocateurService> FInvocateur;
};

}  // namespace

void DeclarerServicesNotificationsServeurRelaisEssai() {
  DeclarerServiceInvocable<IServiceEssaiNotificationsServeur>();
}

void RecenserServicesNotificationsServeurRelaisEssai(const IRef<TInterlocuteur>& AServeur, Cardinal ATypeClient,
                                                     Cardinal ATypesDeClient, bool AChiffrementInitial) {
  const IRef<TServiceNotificationsServeurRelaisEssai> Service =
      Creer<TServiceNotificationsServeurRelaisEssai>(*AServeur);
  const auto Proxy = CreerProxyGenerique<IServiceEssaiNotificationsServeur>(ATypesDeClient, false);
  Proxy->SetService(Service->CommeInterface());
  AServeur->GetListeProxies().AjouterProxy(Proxy);
  TGestionnaireInvocateursMultiplesCS& Invocateurs = AServeur->GetGestionnaireInvocateursMultiples();
  const auto Invocateur = [&] {
    IRef<IInvocateurService> Resultat = CreerInvocateurNotification(AServeur, ATypeClient);
    if (AChiffrementInitial) Resultat = Creer<TInvocateurChiffrementInitial>(std::move(Resultat));
    return Resultat;
  };
  DeclarerProxyNotification(Invocateurs, Invocateur(),
                            CreerProxyGenerique<IFabriqueProgressionAsync>(ATypesDeClient, true));
  DeclarerProxyNotification(Invocateurs, Invocateur(), CreerProxyGenerique<IAbonneClientSvcMaj>(ATypesDeClient, true));
}
