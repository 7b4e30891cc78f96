/*
 * Both setters move OnClick into a local and let a scope guard move it back.
 */
#include "vcl/controles/CocherSansClic.h"

#include "plateforme/ALaSortie.h"
#include "vcl/controles/StdCtrls.h"

#include <utility>

void CocherSansClic(TRadioButton* ABouton, bool ACoche) {
  TNotifyEvent Gestionnaire = std::exchange(ABouton->OnClick, nullptr);
  // Declared after Gestionnaire, so the guard is destroyed first, while the handler it moves back
  // still exists.
  const TALaSortie Remettre([&] { ABouton->OnClick = std::move(Gestionnaire); });
  ABouton->SetChecked(ACoche);
}

void CocherSansClic(TCustomCheckBox* ACase, bool ACoche) {
  TNotifyEvent Gestionnaire = std::exchange(ACase->OnClick, nullptr);
  const TALaSortie Remettre([&] { ACase->OnClick = std::move(Gestionnaire); });
  ACase->SetState(ACoche ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

bool EstCoche(const TCustomCheckBox* ACase) { return ACase->GetState() == TCheckBoxState::cbChecked; }
