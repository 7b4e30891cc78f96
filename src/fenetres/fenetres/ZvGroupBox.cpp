/*
 * Sets up the group box, passes each real change of its enabled state to the controls inside, and
 * fits its height to them.
 */
#include "fenetres/fenetres/ZvGroupBox.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "graphisme/fondation/PolicesGui.h"

namespace {

constexpr Integer MargeInterieure = 5;

}  // namespace

TZvCustomGroupBox::TZvCustomGroupBox(TComponent* AOwner) : TComposantImplemente(AOwner) {
  InitialiserPoliceStandard(&Font());
  SetParentColor(true);
  SetPadding({MargeInterieure, MargeInterieure, MargeInterieure, MargeInterieure});
}

void TZvCustomGroupBox::EnabledChanged() {
  TComposantImplemente::EnabledChanged();
  MAJActivationDesDescandants(GetEnabled());
}

void TZvCustomGroupBox::MAJActivationDesDescandants(bool AActivation) {
  // The state starts as true, so a first enabling passes nothing on.
  if (!FGestionActivation || AActivation == FActivationTransmise) return;
  FActivationTransmise = AActivation;
  FTransmetteur.MAJActivationDesDescandants(AActivation);
}

void TZvCustomGroupBox::AjusterHauteur() {
  const TAlign Alignement = GetAlign();
  if (Alignement == TAlign::alLeft || Alignement == TAlign::alRight || Alignement == TAlign::alClient) return;
  // The height outside the client area is kept: with a height of 100, a client height of 80 and
  // 120 needed, the box becomes 140.
  SetHeight(Height() + GetTailleControlesAlignes(this, true).cy - ClientRect().Height());
}
