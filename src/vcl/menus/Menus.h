#pragma once
// Menus: items in a tree, shown as a form's menu bar (TMainMenu) or as a popup (TPopupMenu). An item linked
// to an action shows the action's caption and state and executes it when clicked. A caption "-" is a
// separator; "&" marks the accelerator. The Qt menus are built from the items each time they show.
// Main thread only.

#include "vcl/graphiques/ImgList.h"
#include "vcl/graphiques/OwnerDrawState.h"
#include "vcl/graphiques/TypesGraphiques.h"
#include "vcl/menus/ActnList.h"

#include <QKeySequence>

class QAction;
class QMenu;
class QMenuBar;
class TCanvas;

// Whether the menu gives an item an accelerator of its own.
enum class TMenuItemAutoFlag : Byte { maAutomatic, maManual, maParent };

class TMenuItem : public TComponent, public IClientAction {
  NORVIK_CLASSE(TMenuItem, TComponent);

  explicit TMenuItem(TComponent* AOwner);

  String GetCaption() const { return FCaption; }
  void SetCaption(const String& AValeur) { FCaption = AValeur; }
  bool GetChecked() const { return FChecked; }
  // Checking a radio item of a group unchecks the others of that group under the same parent.
  void SetChecked(bool AValeur);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AValeur) { FEnabled = AValeur; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AValeur) { FVisible = AValeur; }
  bool GetRadioItem() const { return FRadioItem; }
  void SetRadioItem(bool AValeur) { FRadioItem = AValeur; }
  Integer GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer AValeur) { FGroupIndex = AValeur; }
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut AValeur) { FShortCut = AValeur; }
  String GetHint() const { return FHint; }
  void SetHint(const String& AValeur) { FHint = AValeur; }
  TMenuItemAutoFlag GetAutoHotkeys() const { return FAutoHotkeys; }
  void SetAutoHotkeys(TMenuItemAutoFlag AValeur) { FAutoHotkeys = AValeur; }
  // The picture of the item among the sub-menu images of its nearest parent that has some, else the menu's.
  Integer GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer AValeur) { FImageIndex = AValeur; }
  // The pictures of the sub-items; not owned, forgotten when freed.
  TImageList* GetSubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TImageList* AImages);
  // The item takes the action's caption and state, now and at each change, and its picture now.
  TAction* GetAction() const { return FAction; }
  void SetAction(TAction* AAction);
  bool IsLine() const { return FCaption == u"-"; }

  Integer Count() const { return Integer(FItems.size()); }
  TMenuItem* Items(Integer AIndex) const { return FItems.at(AIndex); }
  TMenuItem* GetParent() const { return FParent; }
  Integer IndexOf(const TMenuItem* AItem) const;
  // The item leaves its former parent first.
  void Add(TMenuItem* AItem) { Insert(Count(), AItem); }
  void Insert(Integer AIndex, TMenuItem* AItem);
  void Remove(TMenuItem* AItem);
  // Frees the sub-items.
  void Clear();
  // Hides the separators that separate nothing: leading, trailing and repeated ones among the visible
  // items; shows the others.
  void RethinkLines();

  // The action's Execute when linked, else OnClick.
  virtual void Click();

  TNotifyEvent OnClick;

  // The sub-items as Qt actions into AMenu: separators, sub-menus, and items whose trigger calls Click;
  // the linked actions are updated first. The items that paint themselves paint their row of AMenu.
  void RemplirMenuQt(QMenu& AMenu);

  // Whether the item paints its row in the shown menu (DessinerItem) in place of the style's drawing; not by
  // default.
  virtual bool GetDessinPropre() const { return false; }
  // Paints the item's row, ARect in ACanvas, in AState; nothing by default.
  virtual void DessinerItem(TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState);

protected:
  ~TMenuItem() override;

  // The item's look in the Qt menu (picture, font), after its caption and state; nothing by default.
  virtual void PreparerActionQt(QAction& AAction);

  void ActionModifiee() override;
  void ActionLiberee() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  Integer FGroupIndex = 0;
  TShortCut FShortCut = 0;
  String FHint;
  TMenuItemAutoFlag FAutoHotkeys = TMenuItemAutoFlag::maParent;
  Integer FImageIndex = -1;
  TImageList* FSubMenuImages = nullptr;
  TAction* FAction = nullptr;
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
  NORVIK_CLASSE(TMenu, TComponent);

  explicit TMenu(TComponent* AOwner);
  TMenuItem* Items() const { return FItems; }
  // The pictures of the top items; not owned, forgotten when freed.
  TImageList* GetImages() const { return FImages; }
  void SetImages(TImageList* AImages);

protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  TMenuItem* FItems;
  TImageList* FImages = nullptr;
};

// The menu bar of a form (TCustomForm::SetMenu).
class TMainMenu : public TMenu {
  NORVIK_CLASSE(TMainMenu, TMenu);
  using TMenu::TMenu;

  // The top items as the bar's menus.
  void RemplirBarreQt(QMenuBar& ABarre);
};

class TPopupMenu : public TMenu {
  NORVIK_CLASSE(TPopupMenu, TMenu);
  using TMenu::TMenu;

  // OnPopup, then the menu at (AX, AY) on the screen until an item is chosen or the menu is left.
  virtual void Popup(Integer AX, Integer AY);

  TNotifyEvent OnPopup;
};

// Qt's key sequence of a short cut; empty for 0.
QKeySequence SequenceQt(TShortCut AShortCut);
