/*
 * Plugs the management of a server's mail profiles into the extension registry. ProfilsDisponibles
 * tells whether an entity can offer it, and GererProfils opens the profiles window on that
 * server's service. Declarer and Retirer use the same IID, so one undoes the other.
 */
#include "messagerie/fenetres/GestionProfilsMessagerieServeur.h"

#include "messagerie/fenetres/FicheGestionProfilsMessagerie.h"
#include "messagerie/profils/ServiceApp_ProfilsMessagerie.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

bool TGestionProfilsMessagerieServeur::ProfilsDisponibles(TEntiteAdministrable& AEntite) {
  // The pointer form of the cast gives null for another kind of entity, so the answer is then
  // false and no exception is thrown.
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(&AEntite);
  return Serveur && Serveur->ServiceRecense(IServiceProfilsMessagerie::IID);
}

void TGestionProfilsMessagerieServeur::GererProfils(TEntiteAdministrable& AEntite,
                                                    const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                                    const IRef<IAttente>& AAttente) {
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(&AEntite);
  // Only the kind of entity is checked again here; whether the service is listed is for
  // ProfilsDisponibles to tell beforehand.
  if (!Serveur) return;
  // The administrator logged in to the server may change its profiles; old TLS versions are not offered.
  TFicheGestionProfilsMessagerie::Gerer(AEntite.GetInformationApplication(), ASessionsHttp, AAttente, true,
                                        Serveur->GetService<IServiceProfilsMessagerie>(), false);
}

void TGestionProfilsMessagerieServeur::Declarer() {
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionProfilsMessagerieServeur::IID},
      IRef<IGestionProfilsMessagerieServeur>(Creer<TGestionProfilsMessagerieServeur>()));
}

void TGestionProfilsMessagerieServeur::Retirer() {
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionProfilsMessagerieServeur::IID);
}
