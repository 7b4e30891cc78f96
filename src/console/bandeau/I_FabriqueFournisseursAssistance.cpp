/*
 * Gets an assistance provider from the factory found in the extension registry, for one server or
 * for the server list depending on a flag, and returns null when the registry has no factory.
 */
#include "console/bandeau/I_FabriqueFournisseursAssistance.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

IRef<IFournisseurActionsAssistance> CreerFournisseurAssistance(TEntiteAdministrable* AEntite, const String& ANomImage,
                                                               bool AListeServeurs) {
  IRef<IFabriqueFournisseursAssistance> Fabrique;
  if (!TSingletonDictionnaireExtensions::TryGet(Fabrique)) return nullptr;
  return AListeServeurs ? Fabrique->CreerFournisseurListeServeurs(AEntite, ANomImage)
                        : Fabrique->CreerFournisseurServeur(AEntite, ANomImage);
}
