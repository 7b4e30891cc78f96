#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

IRef<IParametresServicesNT> TGestionServeurAdministreRelaisKiv::GetParametresServiceWindows() {
  return ParametresServiceRelaisKiv(*GetInformationConsole(), GetIdentifiant(), GetCheminCompletExe());
}

TInstanciateurGestionServeurAdministreRelaisKiv::TInstanciateurGestionServeurAdministreRelaisKiv(
    const IRef<IAttente>& AAttente, const IRef<IRefJsonObject>& AIdentite,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const IRef<IInformationApplication>& AInformationConsole)
    : TImplemente(true),
      FAttente(AAttente),
      FIdentite(AIdentite),
      FTraitementDiffere(ATraitementDiffere),
      FInformationConsole(AInformationConsole) {}

TPossede<TGestionServeurAdministreSignale> TInstanciateurGestionServeurAdministreRelaisKiv::CreerGestionServeur(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) {
  return TPossede<TGestionServeurAdministreSignale>(Creer<TGestionServeurAdministreRelaisKiv>(
      AFabrique, AGuid, TSingletonDictionnaireExtensions::Get<IVerrouillageAdministrationAuthentification>(true),
      FTraitementDiffere, FInformationConsole, FAttente, FIdentite));
}
