/*
 * Keeps the menu items as a tree of its own and copies it into Qt menus when they are shown. A
 * linked action pushes its state into its items; RemplirMenuQt has those actions updated first,
 * then turns the visible items into Qt actions, one level per call, and a trigger comes back
 * through Click. Insert and Remove keep an item's parent and that parent's list in step. Actions
 * and image lists are only referenced, so the items and menus register with them to learn of their
 * release.
 */
#include "vcl/menus/Menus.h"

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/CanvasQt.h"

#include <QActionGroup>
#include <QIcon>
#include <QPixmap>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// The pictures of AItem's sub-items: the nearest sub-menu images from AItem up, else the menu's own.
const TImageList* ImagesDesSousItems(const TMenuItem& AItem) {
  const TMenuItem* Item = &AItem;
  while (!Item->GetSubMenuImages() && Item->GetParent())
    Item = Item->GetParent();
  if (const TImageList* const Images = Item->GetSubMenuImages()) return Images;
  // The climb ended at an item without a parent. The menu's own images apply only if that item is
  // the menu's root, not just any item the menu owns.
  const auto* const Menu = dynamic_cast<const TMenu*>(Item->Owner());
  return Menu && Menu->Items() == Item ? Menu->GetImages() : nullptr;
}

// The property of a menu's Qt action that holds the item it stands for.
constexpr const char* ProprieteItem = "norvik_item_menu";

// The style of a menu that holds items painting themselves: their rows go to the items, the others to the
// application's style.
class TStyleMenuDessine final : public QProxyStyle {
public:
  void drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APeintre,
                   const QWidget* AWidget) const override {
    const auto* const Menu = qobject_cast<const QMenu*>(AWidget);
    // The style option does not name its action, so the row's centre is used to find it. An action
    // without the property gives a null item and goes to the ordinary drawing.
    const QAction* const Action = AElement == CE_MenuItem && Menu ? Menu->actionAt(AOption->rect.center()) : nullptr;
    auto* const Item = Action ? static_cast<TMenuItem*>(Action->property(ProprieteItem).value<void*>()) : nullptr;
    if (!Item || !Item->GetDessinPropre()) {
      QProxyStyle::drawControl(AElement, AOption, APeintre, AWidget);
      return;
    }
    TOwnerDrawState Etat;
    if (AOption->state.testFlag(State_Selected)) Etat.Include(TOwnerDrawStateItem::odSelected);
    if (!AOption->state.testFlag(State_Enabled)) Etat.Include(TOwnerDrawStateItem::odDisabled);
    // The row is painted in an image of its own, so the item draws from (0, 0) wherever its row
    // lies in the menu; the transparent fill lets the background show where it paints nothing.
    QImage Rangee(AOption->rect.size(), QImage::Format_ARGB32_Premultiplied);
    Rangee.fill(Qt::transparent);
    {
      // The inner block ends the canvas's life before the image is drawn into the menu.
      TCanvasQt Canvas(&Rangee);
      Item->DessinerItem(Canvas, Rect(0, 0, Rangee.width(), Rangee.height()), Etat);
    }
    APeintre->drawImage(AOption->rect.topLeft(), Rangee);
  }
};

}  // namespace

// The low byte holds the key and the higher bits the modifiers: scCtrl with 'S' gives Qt::Key_S
// plus ControlModifier, thus Ctrl+S.
QKeySequence SequenceQt(TShortCut AShortCut) {
  if (AShortCut == 0) return {};
  const Word Touche = AShortCut & 0xFF;
  int Cle = 0;
  // Letters and digits have the same codes in Qt; function keys are shifted as a block, so VK_F5
  // becomes Key_F1 + 4, which is Key_F5.
  if ((Touche >= 'A' && Touche <= 'Z') || (Touche >= '0' && Touche <= '9'))
    Cle = Touche;
  else if (Touche >= VK_F1 && Touche <= VK_F12)
    Cle = Qt::Key_F1 + (Touche - VK_F1);
  else {
    static constexpr std::pair<Word, int> Touches[] = {
        {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
        {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
        {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
        {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
        {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert}, {VK_DELETE, Qt::Key_Delete}};
    for (const auto& [Vcl, CleQt] : Touches)
      if (Vcl == Touche) Cle = CleQt;
  }
  // A key that is not translated gives an empty sequence, even with modifiers, rather than a
  // shortcut made of modifiers alone.
  if (Cle == 0) return {};
  if (AShortCut & scShift) Cle |= Qt::ShiftModifier;
  if (AShortCut & scCtrl) Cle |= Qt::ControlModifier;
  if (AShortCut & scAlt) Cle |= Qt::AltModifier;
  return QKeySequence(Cle);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  Destroying();
  // Leaves the action's clients first, so that the action no longer notifies an item being
  // destroyed.
  SetAction(nullptr);
  Clear();
  if (FParent) FParent->Remove(this);
}

void TMenuItem::SetChecked(bool AValeur) {
  FChecked = AValeur;
  // The other radio items are written directly, without SetChecked, and their linked actions are
  // left as they are.
  if (AValeur && FRadioItem && FParent)
    for (TMenuItem* const Autre : FParent->FItems)
      if (Autre != this && Autre->FRadioItem && Autre->FGroupIndex == FGroupIndex) Autre->FChecked = false;
}

void TMenuItem::SetAction(TAction* AAction) {
  if (AAction == FAction) return;
  if (FAction) FAction->RetirerClient(this);
  FAction = AAction;
  if (AAction) {
    AAction->AjouterClient(this);
    // The picture is copied here and not in ActionModifiee, so a number set after linking survives
    // later changes of the action.
    FImageIndex = AAction->GetImageIndex();
    ActionModifiee();
  }
}

void TMenuItem::ActionModifiee() {
  FCaption = FAction->GetCaption();
  FEnabled = FAction->GetEnabled();
  FChecked = FAction->GetChecked();
  FVisible = FAction->GetVisible();
  FHint = FAction->GetHint();
  FShortCut = FAction->GetShortCut();
}

// The action is going away, so there is nothing to unregister from; the item keeps the last
// caption and state it received.
void TMenuItem::ActionLiberee() { FAction = nullptr; }

void TMenuItem::SetSubMenuImages(TImageList* AImages) {
  if (FSubMenuImages) RemoveFreeNotification(FSubMenuImages);
  FSubMenuImages = AImages;
  // Registering brings opRemove to Notification when the list is freed, which clears the pointer.
  if (AImages) FreeNotification(AImages);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FSubMenuImages) FSubMenuImages = nullptr;
}

Integer TMenuItem::IndexOf(const TMenuItem* AItem) const {
  const auto Position = std::find(FItems.begin(), FItems.end(), AItem);
  return Position == FItems.end() ? -1 : Integer(Position - FItems.begin());
}

void TMenuItem::Insert(Integer AIndex, TMenuItem* AItem) {
  if (!AItem || AItem == this) return;
  if (AItem->FParent) AItem->FParent->Remove(AItem);
  // The index is bounded after the item has left its former parent, which may be this one. With
  // three items, moving the first to index 3 finds only two left and puts it at 2, the end.
  AIndex = std::clamp(AIndex, 0, Count());
  FItems.insert(FItems.begin() + AIndex, AItem);
  AItem->FParent = this;
}

void TMenuItem::Remove(TMenuItem* AItem) {
  std::erase(FItems, AItem);
  if (AItem && AItem->FParent == this) AItem->FParent = nullptr;
}

void TMenuItem::Clear() {
  // The loop ends because each freed item removes itself from FItems through its parent link in
  // its destructor.
  while (!FItems.empty())
    FItems.back()->Free();
}

// Precedent is the last item that stays visible. For "-", A, "-", "-", the first has nothing
// before it and is hidden, the second is shown, the third follows a separator and is hidden, and
// the final step hides the second since nothing came after it.
void TMenuItem::RethinkLines() {
  TMenuItem* Precedent = nullptr;
  for (TMenuItem* const Item : FItems) {
    if (Item->IsLine()) {
      Item->FVisible = Precedent != nullptr && !Precedent->IsLine();
      if (Item->FVisible) Precedent = Item;
    } else if (Item->FVisible) {
      Precedent = Item;
    }
  }
  if (Precedent && Precedent->IsLine()) Precedent->FVisible = false;
}

void TMenuItem::PreparerActionQt(QAction&) {}

void TMenuItem::DessinerItem(TCanvas&, const TRect&, TOwnerDrawState) {}

void TMenuItem::Click() {
  if (FAction)
    FAction->Execute();
  else if (OnClick)
    OnClick(this);
}

void TMenuItem::RemplirMenuQt(QMenu& AMenu) {
  // The actions say what shows as the menu opens: the sub-items' first, then this item's own.
  for (TMenuItem* const Item : FItems)
    if (Item->FAction) Item->FAction->Update();
  if (FAction) FAction->Update();
  const TImageList* const Images = ImagesDesSousItems(*this);
  auto Icone = [Images](const TMenuItem* AItem) {
    const QImage Image = Images ? Images->Image(AItem->FImageIndex) : QImage();
    return Image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(Image));
  };
  QActionGroup* Groupe = nullptr;
  for (TMenuItem* const Item : FItems) {
    if (!Item->FVisible) continue;
    if (Item->IsLine()) {
      AMenu.addSeparator();
      continue;
    }
    // An item with sub-items becomes a sub-menu and its Click is not connected. The recursive call
    // updates the actions one level further down before reading them.
    if (Item->Count() > 0) {
      QMenu* const SousMenu = AMenu.addMenu(Item->FCaption);
      SousMenu->setEnabled(Item->FEnabled);
      SousMenu->setIcon(Icone(Item));
      Item->PreparerActionQt(*SousMenu->menuAction());
      Item->RemplirMenuQt(*SousMenu);
      continue;
    }
    QAction* const Action = AMenu.addAction(Item->FCaption);
    if (Item->GetDessinPropre()) {
      Action->setProperty(ProprieteItem, QVariant::fromValue(static_cast<void*>(Item)));
      // One style per Qt menu is enough for all its self-painting items. QWidget::setStyle does
      // not take ownership, so the menu is made the style's parent to free it.
      if (!dynamic_cast<TStyleMenuDessine*>(AMenu.style())) {
        auto* const Style = new TStyleMenuDessine;
        Style->setParent(&AMenu);
        AMenu.setStyle(Style);
      }
    }
    Action->setEnabled(Item->FEnabled);
    // An ordinary item is checkable only while it is checked; a radio item is checkable in both
    // states.
    Action->setCheckable(Item->FChecked || Item->FRadioItem);
    Action->setChecked(Item->FChecked);
    Action->setShortcut(SequenceQt(Item->FShortCut));
    Action->setToolTip(Item->FHint);
    Action->setIcon(Icone(Item));
    Item->PreparerActionQt(*Action);
    if (Item->FRadioItem) {
      if (!Groupe) Groupe = new QActionGroup(&AMenu);
      Groupe->addAction(Action);
    }
    QObject::connect(Action, &QAction::triggered, [Item] { Item->Click(); });
  }
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

void TMenu::SetImages(TImageList* AImages) {
  if (FImages) RemoveFreeNotification(FImages);
  FImages = AImages;
  if (AImages) FreeNotification(AImages);
}

void TMenu::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FImages) FImages = nullptr;
}

void TMainMenu::RemplirBarreQt(QMenuBar& ABarre) {
  ABarre.clear();
  for (Integer I = 0; I < Items()->Count(); ++I) {
    TMenuItem* const Item = Items()->Items(I);
    if (!Item->GetVisible()) continue;
    QMenu* const Menu = ABarre.addMenu(Item->GetCaption());
    Menu->setEnabled(Item->GetEnabled());
    // The items as they are when the menu opens; the item is looked up again, it may have gone.
    QObject::connect(Menu, &QMenu::aboutToShow, [this, Menu, I] {
      // Emptied at each opening, otherwise the entries of the previous one would pile up.
      Menu->clear();
      if (I < Items()->Count()) Items()->Items(I)->RemplirMenuQt(*Menu);
    });
  }
}

void TPopupMenu::Popup(Integer AX, Integer AY) {
  // Comes before the items are read, so a handler can still add, hide or rename them for this
  // showing.
  if (OnPopup) OnPopup(this);
  QMenu Menu;
  Items()->RemplirMenuQt(Menu);
  Menu.exec(QPoint(AX, AY));
}
