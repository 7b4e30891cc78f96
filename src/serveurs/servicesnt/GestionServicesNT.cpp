#include "serveurs/servicesnt/GestionServicesNT.h"

void ExecuterGestionServiceWindows(IGestionServicesNT& AGestion, const TypeParamGestionServiceWindows& AParametres) {
  using enum TypeGenreActionServiceWindows;
  const String& Nom = AParametres.Definition.Nom;
  switch (AParametres.Action) {
  case GASW_Creation:
  case GASW_CreationDemarrage:
    if (AParametres.Definition.CheminExecutable.isEmpty())
      throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
    AGestion.Creer(AParametres.Definition);
    if (AParametres.Action == GASW_CreationDemarrage) AGestion.Demarrer(Nom);
    break;
  case GASW_Demarrage: AGestion.Demarrer(Nom); break;
  case GASW_Arret: AGestion.Arreter(Nom); break;
  case GASW_Suppression: AGestion.Supprimer(Nom); break;
  }
}
