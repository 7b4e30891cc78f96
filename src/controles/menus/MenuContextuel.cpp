/*
 * Turns a list of registrations into fresh menu items each time the popup announces that it is
 * about to open. The constructor hooks Reconstruire to that event; it empties the popup, sorts the
 * list, then adds one copy per registration, with a handler called before and after the copying.
 * Registrations hold plain pointers, so the source items must stay alive as long as a rebuild can
 * reach them. The popup may die earlier: an observer then clears the shared pointer that
 * Reconstruire and the destructor test.
 */
#include "controles/menus/MenuContextuel.h"

#include "plateforme/Locale.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <algorithm>

TMenuContextuelItem::TMenuContextuelItem(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang, Integer AImageInd,
                                         Integer AImageEna, const String& ACaption)
    : FMenuItem(AMenuItem),
      FGroupe(AGroupe),
      FCaption(ACaption),
      FImageInd(AImageInd),
      FImageEna(AImageEna),
      FRang(ARang) {}

String TMenuContextuelItem::GetCaption() const {
  if (!FCaption.isEmpty()) return FCaption;
  return FMenuItem ? FMenuItem->GetCaption() : String();
}

TMenuContextuelItem* TListeMenuContextuelItem::Ajouter(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang,
                                                       const String& ACaption, Integer AImageInd, Integer AImageEna) {
  FElements.push_back(std::make_unique<TMenuContextuelItem>(AMenuItem, AGroupe, ARang, AImageInd, AImageEna, ACaption));
  return FElements.back().get();
}

// Reconstruire sorts at every opening because a caption may come from the source item and change
// in between. Its separators rely on each group being contiguous.
void TListeMenuContextuelItem::Trier() {
  std::stable_sort(FElements.begin(), FElements.end(), [](const auto& A, const auto& B) {
    if (A->GetGroupe() != B->GetGroupe()) return A->GetGroupe() < B->GetGroupe();
    if (A->GetRang() != B->GetRang()) return A->GetRang() < B->GetRang();
    return AnsiCompareText(A->GetCaption(), B->GetCaption()) < 0;
  });
}

// Hears of the popup's destruction.
class TMenuContextuel::TObservateur final : public TComponent {
  NORVIK_CLASSE(TObservateur, TComponent);

  explicit TObservateur(TZvPopupMenu*& APopupMenu) : TComponent(nullptr), FPopupMenu(APopupMenu) {
    FPopupMenu->FreeNotification(this);
  }

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override {
    TComponent::Notification(AComponent, AOperation);
    if (AOperation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
  }

private:
  // Refers to the pointer held by TMenuContextuel itself, so clearing it here is seen there. That
  // object must therefore outlive the observer.
  TZvPopupMenu*& FPopupMenu;
};

// The observer's constructor already calls the popup through FPopupMenu, so that member has to be
// initialised first, and APopupMenu must not be null.
TMenuContextuel::TMenuContextuel(TZvPopupMenu* APopupMenu)
    : TObjetInterfacable(false), FPopupMenu(APopupMenu), FObservateur(new TObservateur(FPopupMenu)) {
  FPopupMenu->OnInitBeforePopup = [this](TObject*) { Reconstruire(); };
}

TMenuContextuel::~TMenuContextuel() {
  // The handler captures this object and must not survive it on a popup that lives on.
  if (FPopupMenu) FPopupMenu->OnInitBeforePopup = nullptr;
  FObservateur->Free();
}

TMenuContextuelItem* TMenuContextuel::AjouterItem(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang) {
  // The count covers all groups: with four items registered, a rank of 0 becomes 4, above the
  // automatic ranks given earlier.
  return FElements.Ajouter(AMenuItem, AGroupe, ARang == 0 ? Cardinal(FElements.Nombre()) : ARang, {}, -1, -1);
}

void TMenuContextuel::Reconstruire() {
  if (!FPopupMenu) return;
  // Posted, not sent: the form handles it once messages are pumped again, and the rebuild does not
  // wait for that.
  if (TCustomForm* const Principale = Application().GetMainForm()) Principale->PostMessage(WM_AVANT_MENU_CONTEXTUEL);
  FPopupMenu->Items()->Clear();
  FElements.Trier();
  // Runs after the sort, so a registration added by the handler stays at the end of the list.
  if (OnAvantReconstruction) OnAvantReconstruction(this);
  if (!FPopupMenu->GetImages()) FPopupMenu->SetImages(FElements.GetImageList());
  for (Integer I = 0; I < FElements.Nombre(); ++I) {
    const TMenuContextuelItem* const Element = FElements.GetElements(I);
    if (I > 0 && Element->GetGroupe() != FElements.GetElements(I - 1)->GetGroupe()) {
      TMenuItem* const Separateur = CreerMenuItem(nullptr);
      Separateur->SetCaption(u"-"_s);
      FPopupMenu->Items()->Add(Separateur);
    }
    TMenuItem* const Item = CreerMenuItem(nullptr);
    FPopupMenu->Items()->Add(Item);
    CopierMenuItem(Element->GetMenuItem(), Item);
    // Comes after the copy, which has just set the source's own caption.
    Item->SetCaption(Element->GetCaption());
    Integer Image = Element->GetImageInd() != -1 ? Element->GetImageInd() : Element->GetMenuItem()->GetImageIndex();
    // A disabled item swaps its image only if it has one. With the -1 that AjouterItem registers,
    // an item whose source shows image 5 has none while disabled.
    if (Image != -1 && !Element->GetEnabled()) Image = Element->GetImageEna();
    Item->SetImageIndex(Image);
  }
  if (OnApresReconstruction) OnApresReconstruction(FPopupMenu);
}

void TMenuContextuel::CopierMenuItem(const TMenuItem* ASource, TMenuItem* ACible) {
  ACible->SetCaption(ASource->GetCaption());
  ACible->OnClick = ASource->OnClick;
  // The copy leaves its source's parents behind, so their state is folded into its own visibility:
  // an item under a disabled parent is copied as hidden.
  ACible->SetVisible(EstVisibleDansMenu(ASource));
  ACible->SetEnabled(ASource->GetEnabled());
  ACible->SetShortCut(ASource->GetShortCut());
  if (const TImageList* const Images = ASource->GetSubMenuImages()) {
    // Owned by the target item, so the copied images go when it does.
    auto* const Copie = new TImageList(ACible);
    Copie->Assign(*Images);
    ACible->SetSubMenuImages(Copie);
  }
  ACible->SetImageIndex(ASource->GetImageIndex());
  ACible->SetTag(ASource->GetTag());
  for (Integer I = 0; I < ASource->Count(); ++I) {
    TMenuItem* const Sous = CreerMenuItem(nullptr);
    ACible->Add(Sous);
    CopierMenuItem(ASource->Items(I), Sous);
  }
}

bool TMenuContextuel::EstVisibleDansMenu(const TMenuItem* AItem) {
  if (!AItem->GetVisible()) return false;
  for (const TMenuItem* Parent = AItem->GetParent(); Parent; Parent = Parent->GetParent())
    if (!Parent->GetVisible() || !Parent->GetEnabled()) return false;
  return true;
}

TMenuItem* TMenuContextuel::CreerMenuItem(TComponent* AOwner) { return new TMenuItem(AOwner ? AOwner : FPopupMenu); }
