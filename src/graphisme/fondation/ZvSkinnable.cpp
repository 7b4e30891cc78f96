/*
 * Spreads one skin data pointer through a tree of controls. Init searches the parents for it and
 * stores it with SetZvSkinData, which pushes it down to the skinned controls inside before the
 * handler runs.
 */
#include "graphisme/fondation/ZvSkinnable.h"

void TZvCustomSkinnable::SetZvSkinData(TZvSkinData* ASkinData) {
  // The same pointer ends the work, so changing values inside the current object spreads nothing
  // and calls no handler.
  if (ASkinData == FZvSkinData) return;
  FZvSkinData = ASkinData;
  TOutilSkinnable::TransmettreSkinData(FControl, ASkinData);
  if (FZvSkinData && FOnInitialiseSkinData) FOnInitialiseSkinData(FControl, FZvSkinData);
}

bool TZvCustomSkinnable::IsInitialized() const {
  if (FControl && FControl->ComponentState().Contient(TComponentStateItem::csDesigning)) return true;
  return FZvSkinData != nullptr;
}

bool TZvCustomSkinnable::Init() {
  TZvSkinData* Donnees = nullptr;
  if (!TOutilSkinnable::ChercherSkinData(FControl, Donnees)) return false;
  // Donnees can be nil here, since an ancestor being designed counts as initialised without data;
  // Init still returns true.
  SetZvSkinData(Donnees);
  return true;
}

void TZvCustomSkinnable::ResetSkinData(bool ATraiteControleFils) {
  if (ATraiteControleFils)
    SetZvSkinData(nullptr);
  else
    FZvSkinData = nullptr;
}

bool TOutilSkinnable::ChercherSkinData(TControl* AControl, TZvSkinData*& AObjetSkinData) {
  AObjetSkinData = nullptr;
  if (!AControl) return false;
  for (TControl* Parent = AControl->GetParent(); Parent; Parent = Parent->GetParent()) {
    ISkinnable* const Skinnable = Parent->Interface<ISkinnable>();
    if (Skinnable && Skinnable->IsInitialized()) {
      AObjetSkinData = Skinnable->GetZvSkinData();
      return true;
    }
  }
  return false;
}

void TOutilSkinnable::TransmettreSkinData(TControl* AControl, TZvSkinData* ASkinData) {
  auto* const Conteneur = dynamic_cast<TWinControl*>(AControl);
  if (!Conteneur) return;
  for (Integer I = 0; I < Conteneur->ControlCount(); ++I) {
    TControl* const Enfant = Conteneur->Controls(I);
    if (Enfant->ComponentState().Contient(TComponentStateItem::csDestroying)) continue;
    // The descent ends at a skinned control, which is left to pass the data on itself.
    if (ISkinnable* const Skinnable = Enfant->Interface<ISkinnable>())
      Skinnable->SetZvSkinData(ASkinData);
    else
      TransmettreSkinData(Enfant, ASkinData);
  }
}
