/*
 * Lets a client make the server send notifications on request: a progress window driven from afar,
 * and the notice of a stop for an update. Calls come in through a proxy placed in the server's
 * proxy list and go out through the invokers registered with the same server.
 * RecenserServicesNotificationsServeurRelaisEssai sets up both directions, and the service's
 * methods rely on the invokers it registers.
 */
#include "NotificationsServeurRelaisEssai.h"

#include "application/misesajour/I_ClientSvcMaj.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "noyau/threads/ZvPatience.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"

#include <QThread>

#include <algorithm>

namespace {

// Keeps no record of the windows: the caller's GUID designates each one, and the same GUID must be
// given to open, advance and close it.
class TServiceNotificationsServeurRelaisEssai final
    : public TImplemente<TObjetInterfacable, IServiceEssaiNotificationsServeur> {
  NORVIK_CLASSE(TServiceNotificationsServeurRelaisEssai, TObjetInterfacable);

  // AServeur outlives the service, which its proxy list holds.
  explicit TServiceNotificationsServeurRelaisEssai(TInterlocuteur& AServeur) : TImplemente(true), FServeur(AServeur) {}

  void OuvrirProgression(const TGUID& AIdentifiant, const String& ATitre, const String& ATexte) override {
    IFabriqueProgressionAsync& Progression = *Invocateurs().GetInvocateur<IFabriqueProgressionAsync>().Diffuseur();
    // The window is created first, then given its text, and shown only once complete.
    Progression.Instancier(AIdentifiant, {TZvPatienceOption::ZVPOInfinie}, ATitre);
    Progression.SetTexteInfo(AIdentifiant, ATexte);
    Progression.Afficher(AIdentifiant);
  }
  void FermerProgression(const TGUID& AIdentifiant) override {
    IFabriqueProgressionAsync& Progression = *Invocateurs().GetInvocateur<IFabriqueProgressionAsync>().Diffuseur();
    Progression.Masquer(AIdentifiant);
    Progression.Liberer(AIdentifiant);
  }
  // Answers once it has set the window's value from 1 to ANombre, one every AIntervalle ms.
  void Progresser(const TGUID& AIdentifiant, Integer ANombre, Integer AIntervalle) override {
    IFabriqueProgressionAsync& Progression = *Invocateurs().GetInvocateur<IFabriqueProgressionAsync>().Diffuseur();
    for (Integer Valeur = 1; Valeur <= ANombre; ++Valeur) {
      // Clamped before the conversion, since a negative interval would become a huge unsigned
      // delay: -5 gives 0 and 90000 gives 60000. ANombre 3 with 200 ms sends 1, 2 and 3 in about
      // 600 ms, during which the calling thread is held; an ANombre of 0 or less sends nothing.
      QThread::msleep(static_cast<unsigned long>(std::clamp(AIntervalle, 0, 60000)));
      Progression.SetValeur(AIdentifiant, Valeur);
    }
  }
  void AnnoncerArretPourMaj() override {
    Invocateurs().GetInvocateur<IAbonneClientSvcMaj>().Diffuseur()->SurArretPourMaj();
  }

private:
  TGestionnaireInvocateursMultiplesCS& Invocateurs() { return FServeur.GetGestionnaireInvocateursMultiples(); }

  TInterlocuteur& FServeur;
};

}  // namespace

void DeclarerServicesNotificationsServeurRelaisEssai() {
  DeclarerServiceInvocable<IServiceEssaiNotificationsServeur>();
}

void RecenserServicesNotificationsServeurRelaisEssai(const IRef<TInterlocuteur>& AServeur, Cardinal ATypeClient,
                                                     Cardinal ATypesDeClient) {
  const IRef<TServiceNotificationsServeurRelaisEssai> Service =
      Creer<TServiceNotificationsServeurRelaisEssai>(*AServeur);
  // This proxy receives calls, hence the service object attached to it; the two created below
  // carry notifications and get none.
  const auto Proxy = CreerProxyGenerique<IServiceEssaiNotificationsServeur>(ATypesDeClient, false);
  Proxy->SetService(Service->CommeInterface());
  AServeur->GetListeProxies().AjouterProxy(Proxy);
  TGestionnaireInvocateursMultiplesCS& Invocateurs = AServeur->GetGestionnaireInvocateursMultiples();
  // Registers the invoker that the progress methods look up by interface; the next statement does
  // the same for the update notice.
  DeclarerProxyNotification(Invocateurs, CreerInvocateurNotification(AServeur, ATypeClient),
                            CreerProxyGenerique<IFabriqueProgressionAsync>(ATypesDeClient, true));
  DeclarerProxyNotification(Invocateurs, CreerInvocateurNotification(AServeur, ATypeClient),
                            CreerProxyGenerique<IAbonneClientSvcMaj>(ATypesDeClient, true));
}
