/*
 * Registers menu items by name and runs their OnClick at once or through the deferred treatment
 * service. A queued command carries the item's name and looks it up again when it runs, so an item
 * freed meanwhile gives false. The table FElements is shared with an observer that takes items out
 * as they are destroyed.
 */
#include "vcl/menus/GestionMenusTraitementDiffere.h"

#include "plateforme/MessagesRtl.h"

namespace {

// The item's click; false when its handler fails.
bool Cliquer(TMenuItem* AItem, TObject* ASender) {
  try {
    AItem->OnClick(ASender);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Hears of the destruction of the registered items.
class TGestionMenusTraitementDiffere::TObservateur final : public TComponent {
  NORVIK_CLASSE(TObservateur, TComponent);

  explicit TObservateur(QHash<String, TMenuItem*>& AElements) : TComponent(nullptr), FElements(AElements) {}

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove) return;
    // Searched by item, not by name: the key is the name held at registration, which may have
    // changed since.
    for (auto Element = FElements.begin(); Element != FElements.end();)
      Element = Element.value() == AComponent ? FElements.erase(Element) : std::next(Element);
  }

private:
  QHash<String, TMenuItem*>& FElements;
};

TTraitementDiffereMenu::TTraitementDiffereMenu(const IRef<IGestionMenusTraitementDiffere>& AGestion, const String& ANom,
                                               TObject* ASender)
    : FGestion(AGestion), FNom(ANom), FSender(ASender) {}

bool TTraitementDiffereMenu::Executer() {
  TMenuItem* const Item = FGestion->GetElementMenu(FNom);
  return Item && Item->OnClick && Cliquer(Item, FSender);
}

TGestionMenusTraitementDiffere::TGestionMenusTraitementDiffere(
    const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere)
    : TImplemente(true),
      FGestionTraitementDiffere(AGestionTraitementDiffere),
      FObservateur(new TObservateur(FElements)) {}

// The observer refers to FElements, so it is freed here, while that member still exists.
TGestionMenusTraitementDiffere::~TGestionMenusTraitementDiffere() { FObservateur->Free(); }

void TGestionMenusTraitementDiffere::EnregistrerMenu(TMenu* AMenu) { EnregistrerNiveau(AMenu->Items()); }

void TGestionMenusTraitementDiffere::EnregistrerNiveau(TMenuItem* AParent) {
  // Each level catches for itself: with A, B, C where B is a duplicate, A and its submenu are
  // registered, B and C are not, and the parent level goes on.
  try {
    for (Integer I = 0; I < AParent->Count(); ++I) {
      TMenuItem* const Item = AParent->Items(I);
      EnregistrerElementMenu(Item);
      EnregistrerNiveau(Item);
    }
  } catch (const Exception&) {
    // A name registered twice ends this level only.
  }
}

void TGestionMenusTraitementDiffere::EnregistrerElementMenu(TMenuItem* AMenuItem) {
  // Tested before the insertion, which would replace the item already held under that name.
  if (FElements.contains(AMenuItem->GetName())) throw EListError(SGenericDuplicateItem);
  FElements.insert(AMenuItem->GetName(), AMenuItem);
  AMenuItem->FreeNotification(FObservateur);
}

bool TGestionMenusTraitementDiffere::ExecuterMenu(const String& ANom, TObject* ASender, bool AImmediat,
                                                  bool AFileBouclePrincipale) {
  TMenuItem* const Item = FElements.value(ANom);
  // Enabled is tested at the request, even when the click itself is deferred.
  if (!Item || !Item->OnClick || !Item->GetEnabled()) return false;
  TObject* const Sender = ASender ? ASender : Item;
  if (!AImmediat)
    return FGestionTraitementDiffere->AjouterTraitement(
        Creer<TTraitementDiffereMenu>(IRef<IGestionMenusTraitementDiffere>(this), ANom, Sender), AFileBouclePrincipale);
  return Cliquer(Item, Sender);
}
