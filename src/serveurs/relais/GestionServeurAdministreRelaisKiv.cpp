#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

IRef<IParametresServicesNT> TGestionServeurAdministreRelaisKiv::GetParametresServiceWindows() {
  return ParametresServiceRelaisKiv(*GetInformationConsole(), GetIdentifiant(), GetCheminCompletExe());
}

TInstanciateurGestionServeurAdministreRelaisKiv::TInstanciateurGestionServeurAdministreRelaisKiv(
    const IRef<IAttente>& AAttente, const IRef<IRefJsonObject>& AIdentite,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const IRef<IInformationApplication>& AInformationConsole,
    const IRef<IClientSvcMajSecondaire>& AClientSvcMaj)
    : TImplemente(true),
      FAttente(AAttente),
      FIdentite(AIdentite),
      FTraitementDiffere(ATraitementDiffere),
      FInformationConsole(AInformationConsole),
      FClientSvcMaj(AClientSvcMaj) {}

TPossede<TGestionServeurAdministreSignale> TInstanciateurGestionServeurAdministreRelaisKiv::CreerGestionServeur(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) {
  TPossede<TGestionServeurAdministreSignale> Serveur(Creer<TGestionServeurAdministreRelaisKiv>(
      AFabrique, AGuid, TSingletonDictionnaireExtensions::Get<IVerrouillageAdministrationAuthentification>(true),
      FTraitementDiffere, FInformationConsole, FAttente, FIdentite));
  Serveur->SetClientSvcMaj(FClientSvcMaj);
  return Serveur;
}
