/*
 * Wires up the optional search button: a click records the request, then closes the window with
 * mrOk, so only the flag identifies it.
 */
#include "gui/http/ZvSelecAvecMeilleureConfiguration.h"

TZvSelecAvecMeilleureConfiguration::TZvSelecAvecMeilleureConfiguration(const String& ATitre, bool AProposerRecherche)
    : TZvSelec(ATitre, TRect{}) {
  if (!AProposerRecherche) return;
  SetBoutonCustom(ZvSelecAvecMeilleureConfiguration_RS_Chercher, [this](const TRect&) {
    FMeilleureConfigurationDemandee = true;
    Fermer(mrOk);
    return TypeResultatActionCustom::cActionNeutre;
  });
}
