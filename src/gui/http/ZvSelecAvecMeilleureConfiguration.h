#pragma once
// The results window of a test of the HTTP configuration: a selection window whose custom button, when
// offered, closes it with the request to search a better configuration. Main thread only.

#include "listes/selection/ZvSelec.h"

inline constexpr TChaineRessource ZvSelecAvecMeilleureConfiguration_RS_Chercher{
    u"Chercher une meilleure configuration", u"ZvSelecAvecMeilleureConfiguration_RS_Chercher"};

class TZvSelecAvecMeilleureConfiguration final : public TZvSelec {
  NORVIK_CLASSE(TZvSelecAvecMeilleureConfiguration, TZvSelec);

public:
  // AProposerRecherche shows the button "Chercher une meilleure configuration".
  TZvSelecAvecMeilleureConfiguration(const String& ATitre, bool AProposerRecherche);

  bool MeilleureConfigurationDemandee() const { return FMeilleureConfigurationDemandee; }

protected:
  ~TZvSelecAvecMeilleureConfiguration() override = default;

private:
  bool FMeilleureConfigurationDemandee = false;
};
