/*
 * Walks down a container's controls giving them one enabled state, and hands over to a child's own
 * ITransmetteurActivable where it has one.
 */
#include "fenetres/fenetres/ZvTransmetteurActivation.h"

#include <algorithm>

void TZvTransmetteurActivation::MAJActivationDesDescandants(bool AActivation) {
  TransmettreActivation(FParent, AActivation);
  // Told after the whole descent, when the children already have their state.
  if (AActivation && FSurActivation) FSurActivation(FParent);
}

void TZvTransmetteurActivation::TransmettreActivation(TControl* AControl, bool AActivation,
                                                      std::span<TControl* const> AControlsAIgnorer) {
  auto* const Conteneur = dynamic_cast<TWinControl*>(AControl);
  if (!Conteneur) return;
  for (Integer I = 0; I < Conteneur->ControlCount(); ++I) {
    TControl* const Enfant = Conteneur->Controls(I);
    if (std::ranges::find(AControlsAIgnorer, Enfant) != AControlsAIgnorer.end()) continue;
    // On a panel this may already pass the state on through EnabledChanged; the call below then
    // stops at FActivationTransmise.
    Enfant->SetEnabled(AActivation);
    // A child already disabled through its parents hears of nothing from Qt: it is told here.
    if (ITransmetteurActivable* const Transmetteur = Enfant->Interface<ITransmetteurActivable>())
      Transmetteur->MAJActivationDesDescandants(AActivation);
    else
      TransmettreActivation(Enfant, AActivation, AControlsAIgnorer);
  }
}
