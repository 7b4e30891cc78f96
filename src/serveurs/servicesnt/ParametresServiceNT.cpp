/*
 * Stores the values given at construction and gathers them, through the interface alone, into the
 * definition that a service backend takes.
 */
#include "serveurs/servicesnt/ParametresServiceNT.h"

TParametresServiceNT::TParametresServiceNT(const String& AIdentifiant, const String& ADescription,
                                           const String& AExecutable, const String& AParametresLigneDeCommande,
                                           const QStringList& AArguments, const QStringList& ADependances,
                                           const String& ALogin)
    : TImplemente(true),
      FIdentifiant(AIdentifiant),
      FDescription(ADescription),
      FExecutable(AExecutable),
      FParametresLigneDeCommande(AParametresLigneDeCommande),
      FArguments(AArguments),
      FDependances(ADependances),
      FLogin(ALogin) {}

// The initialisation goes by position: the account comes between the arguments and the
// dependencies, and two texts swapped would still compile. The arguments go as a list; the
// one-text form is not passed on.
TypeDefinitionServiceNT DefinitionServiceNT(IParametresServicesNT& AParametres) {
  return {AParametres.GetIdentifiant(), AParametres.GetTitre(),     AParametres.GetDescription(),
          AParametres.GetExecutable(),  AParametres.GetArguments(), AParametres.GetLogin(),
          AParametres.GetDependances()};
}
