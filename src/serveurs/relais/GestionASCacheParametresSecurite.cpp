/*
 * Hands out no interlocutor while the server is locked, so the inherited Actualiser returns
 * without calling it.
 */
#include "serveurs/relais/GestionASCacheParametresSecurite.h"

bool TGestionASCacheParametresSecurite::GetInterlocuteurServeur(IRef<IInterlocuteur>& AInterlocuteur) {
  AInterlocuteur = FServeur->EstVerrouille() ? nullptr : FServeur->GetInterlocuteurServeur(FRole);
  return bool(AInterlocuteur);
}
