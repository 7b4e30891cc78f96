/*
 * Refreshes the cached security settings through the service proxy of the interlocutor that the
 * subclass supplies. Actualiser and EffacerBlackList both start with GetServiceSecurite and do
 * nothing when it returns false.
 */
#include "serveurs/relais/GestionCacheParametresSecurite.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"

bool TGestionCacheParametresSecurite::GetServiceSecurite(IRef<IServiceSecuriteServeurTCP>& AService) {
  // Cleared first, so that a caller never keeps an earlier service after a false result.
  AService = nullptr;
  IRef<IInterlocuteur> Interlocuteur;
  if (!GetInterlocuteurServeur(Interlocuteur) || !Interlocuteur) return false;
  IRef<IInterface> Service;
  if (!Interlocuteur->GetListeProxies().TryGetServiceDeGuid(IServiceSecuriteServeurTCP::IID, Service)) return false;
  AService = IRef<IServiceSecuriteServeurTCP>(static_cast<IServiceSecuriteServeurTCP*>(Service.Get()));
  return bool(AService);
}

void TGestionCacheParametresSecurite::Actualiser() {
  IRef<IServiceSecuriteServeurTCP> Service;
  if (!GetServiceSecurite(Service)) return;
  // Through a copy, so that a failed call leaves the lists as they were.
  TypeBlocsIpBlacklistage Blocs;
  Service->GetParametres(TSortie<Integer>(FNiveauSecurite), TSortie<bool>(FFiltrageDesApplications),
                         TSortie<bool>(FGererParInterdiction),
                         TSortie<TypeParametreInterdictionApplication>(FInterdictionApplication),
                         TSortie<TypeBlocsIpBlacklistage>(Blocs), TSortie<bool>(FConsistant));
  // The three fetches are separate calls: if GetListePostesConnectes raises, the new settings stay
  // beside the previous stations and saturation dates.
  FBlocsIpBlacklistage = std::move(Blocs);
  FPostesConnectes = Service->GetListePostesConnectes();
  FDatesSaturation = Service->GetDatesSaturation();
}

void TGestionCacheParametresSecurite::EffacerBlackList() {
  IRef<IServiceSecuriteServeurTCP> Service;
  if (!GetServiceSecurite(Service)) return;
  try {
    Service->EffacerBlackList();
    // Inside the same try, so a message may concern only the refresh, after the server has already
    // cleared its list.
    Actualiser();
  } catch (const Exception& E) {
    if (const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true))
      Dialogues->AfficherInformation(E.Message(), String());
  }
}
