/*
 * Keeps actions and the clients that show them in step: the caption, state, hint and shortcut
 * setters return early on an equal value and otherwise end in Changer, which tells the clients. An
 * action and its list point at each other without owning one another, and SetActionList keeps both
 * ends in agreement. Updates and executions go to the list's handler first, then to the action's
 * own unless the first reported them handled.
 */
#include "vcl/menus/ActnList.h"

#include <algorithm>

TShortCut ShortCut(Word AKey, TShiftState AShift) {
  // Only the low byte of the key is kept, which leaves the high bits to the modifiers: 0x53 with
  // Ctrl gives 0x4053.
  TShortCut Resultat = AKey & 0xFF;
  if (AShift.Contient(TShiftStateItem::ssShift)) Resultat |= scShift;
  if (AShift.Contient(TShiftStateItem::ssCtrl)) Resultat |= scCtrl;
  if (AShift.Contient(TShiftStateItem::ssAlt)) Resultat |= scAlt;
  return Resultat;
}

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() {
  Destroying();
  SetActionList(nullptr);
  // Moved out first, so that a client calling RetirerClient while it is told does not disturb the
  // loop.
  const std::vector<IClientAction*> Clients = std::move(FClients);
  for (IClientAction* const Client : Clients)
    Client->ActionLiberee();
}

void TAction::Changer() {
  // Loops over a copy, as a client may link or unlink while it is told.
  for (IClientAction* const Client : std::vector<IClientAction*>(FClients))
    Client->ActionModifiee();
}

void TAction::SetCaption(const String& AValeur) {
  if (AValeur == FCaption) return;
  FCaption = AValeur;
  Changer();
}

void TAction::SetEnabled(bool AValeur) {
  if (AValeur == FEnabled) return;
  FEnabled = AValeur;
  Changer();
}

void TAction::SetChecked(bool AValeur) {
  if (AValeur == FChecked) return;
  FChecked = AValeur;
  // The others are unchecked before this action's clients are told; SetChecked(false) skips this
  // branch, so the recursion goes no deeper.
  if (AValeur && FGroupIndex > 0 && FActionList)
    for (TAction* const Autre : FActionList->FActions)
      if (Autre != this && Autre->FGroupIndex == FGroupIndex) Autre->SetChecked(false);
  Changer();
}

void TAction::SetVisible(bool AValeur) {
  if (AValeur == FVisible) return;
  FVisible = AValeur;
  Changer();
}

void TAction::SetHint(const String& AValeur) {
  if (AValeur == FHint) return;
  FHint = AValeur;
  Changer();
}

void TAction::SetShortCut(TShortCut AValeur) {
  if (AValeur == FShortCut) return;
  FShortCut = AValeur;
  Changer();
}

void TAction::SetActionList(TActionList* AListe) {
  if (AListe == FActionList) return;
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = AListe;
  if (AListe) AListe->FActions.push_back(this);
}

bool TAction::Execute() {
  // The handlers may change FEnabled here, so it is read only afterwards.
  Update();
  if (!FEnabled) return false;
  if (FAutoCheck) SetChecked(!FChecked);
  if (FActionList && FActionList->OnExecute) {
    bool Traite = false;
    FActionList->OnExecute(this, Traite);
    if (Traite) return true;
  }
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TAction::Update() {
  if (FActionList && FActionList->OnUpdate) {
    bool Traite = false;
    FActionList->OnUpdate(this, Traite);
    if (Traite) return true;
  }
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TAction::AjouterClient(IClientAction* AClient) {
  if (std::find(FClients.begin(), FClients.end(), AClient) == FClients.end()) FClients.push_back(AClient);
}

void TAction::RetirerClient(IClientAction* AClient) { std::erase(FClients, AClient); }

TActionList::~TActionList() {
  Destroying();
  // SetActionList erases the action from FActions, which ends the loop; the actions live on
  // without a list.
  while (!FActions.empty())
    FActions.back()->SetActionList(nullptr);
}

void TActionList::UpdateActions() {
  for (TAction* const Action : std::vector<TAction*>(FActions))
    Action->Update();
}

void TActionList::SetImages(TImageList* AImages) {
  if (FImages) RemoveFreeNotification(FImages);
  FImages = AImages;
  if (AImages) FreeNotification(AImages);
}

void TActionList::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FImages) FImages = nullptr;
}
