/*
 * Implements component ownership and the two-way links by which components learn of each other's
 * destruction. Insertion and removal keep the owner's list and the child's owner pointer in step.
 */
#include "vcl/composants/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Each link is cut on both sides before Autre is told, so neither component keeps a pointer to
  // the other when Notification runs. This happens before the owned components are freed.
  while (!FFreeNotifies.empty()) {
    TComponent* const Autre = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    std::erase(Autre->FFreeNotifies, this);
    Autre->Notification(this, TOperation::opRemove);
  }
  // The loop ends because each freed child's destructor calls RemoveComponent here, which takes it
  // off the list.
  while (!FComponents.empty())
    FComponents.back()->Free();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.isEmpty()) return nullptr;
  for (TComponent* const Composant : FComponents)
    if (Composant->FName.compare(AName, Qt::CaseInsensitive) == 0) return Composant;
  return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    // Linked both ways, so whichever component goes first can reach the other.
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  std::erase(FFreeNotifies, AComponent);
  std::erase(AComponent->FFreeNotifies, this);
}

bool TComponent::GetInterface(const TGUID&, void** AObjet) {
  *AObjet = nullptr;
  return false;
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::InsertComponent(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  std::erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
  if (!FComponentState.Contient(TComponentStateItem::csDestroying)) Notification(AComponent, TOperation::opRemove);
}
