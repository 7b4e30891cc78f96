#pragma once
// The group box of the library: the standard font, an inner margin of 5, and its enabled state passed on to
// the controls inside (unless GestionActivation is off), SurActivation told when it is enabled again.

#include "fenetres/fenetres/ZvTransmetteurActivation.h"

#include "vcl/controles/GroupBox.h"

#include "noyau/interfaces/I_ClientRectAtypique.h"

class TZvCustomGroupBox : public TComposantImplemente<TCustomGroupBox, IClientRectAtypique, ITransmetteurActivable> {
  NORVIK_CLASSE(TZvCustomGroupBox, TCustomGroupBox);

  explicit TZvCustomGroupBox(TComponent* AOwner);

  bool GetGestionActivation() const { return FGestionActivation; }
  void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }
  // Unless aligned left, right or to the client, the height that the aligned controls inside need.
  void AjusterHauteur();

  QRect GetClientRectReel() override { return ClientRect().VersQRect(); }
  TNotifyEvent GetSurActivation() override { return FTransmetteur.GetSurActivation(); }
  void SetSurActivation(TNotifyEvent AEvenement) override { FTransmetteur.SetSurActivation(std::move(AEvenement)); }
  // Nothing without GestionActivation, nor when that state was passed on already.
  void MAJActivationDesDescandants(bool AActivation) override;

protected:
  void EnabledChanged() override;

private:
  TZvTransmetteurActivation FTransmetteur{this};
  bool FGestionActivation = true;
  // The state last passed on: Qt tells of the parents' changes too, which are not passed on.
  bool FActivationTransmise = true;
};

using TZvGroupBox = TZvCustomGroupBox;
