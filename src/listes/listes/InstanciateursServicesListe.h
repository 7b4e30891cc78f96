#pragma once
// The list services of the registry: each factory is defined beside the window it makes.

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"

class TInstanciateursServicesListe final : public TImplemente<TObjetInterfacable, IInstanciateursServicesListe> {
  NORVIK_CLASSE(TInstanciateursServicesListe, TObjetInterfacable);

  TInstanciateursServicesListe() : TImplemente(true) {}

  // Made with the column chooser (composites/).
  IRef<IInstanciateurFicheChoixColonne> GetInstanciateurFicheChoixColonne() override;
  // Made with the overview (apercu/).
  IRef<IInstanciateurVisuTableAff> GetInstanciateurVisuTableAff() override;
  // Made with the list windows (statistiques/).
  IRef<IInstanciateurStatistiquesListe> GetInstanciateurStatistiquesListe() override;
};
