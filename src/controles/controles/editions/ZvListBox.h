#pragma once
// The skinned list box, and the auto-closing drop-down list built on it: a pop-up window that drops down
// under a drawn combo box of a list cell (or above it when there is more room there), frames the item under
// the mouse, and closes by itself when an item is picked, Enter or Escape is pressed, the user clicks
// elsewhere or the application loses the activation. The drawn combo boxes reach it through the linker,
// which implements their abstract drop-down. Main thread only.

#include "controles/controlesdessines/ZvDrawCombobox.h"

#include "vcl/controles/StdCtrls.h"
#include "vcl/graphiques/Images.h"

class TZvListBox : public TCustomListBox {
  NORVIK_CLASSE(TZvListBox, TCustomListBox);

  // Bold library font, the theme's background.
  explicit TZvListBox(TComponent* AOwner);

  bool DonnerFocusControleSiPossible();

protected:
  ~TZvListBox() override = default;
};

class TAutoCloseListBox : public TZvListBox {
  NORVIK_CLASSE(TAutoCloseListBox, TZvListBox);

  // Hidden; AParent is the control whose client coordinates DropDown and the combo rectangle use.
  TAutoCloseListBox(TComponent* AOwner, TWinControl* AParent);

  // Shows AItems at APos (AParent's client coordinates) under a reference ARefHeight high, at least
  // ARefWidth wide, with AItemSel selected and the focus.
  void DropDown(const TPoint& APos, const QStringList& AItems, Integer ARefWidth, Integer ARefHeight, Integer AItemSel);
  // Hides the list and gives the focus back to the parent.
  void MasquerListe();
  void FermerEtAccepter();
  // One item down (true) or up.
  void DeplacerSelection(bool ABas);
  // The widest item, plus the scroll bar when the items do not all show, plus the height of "0".
  Integer LargeurListe();
  bool EstDeroulee() const { return isVisible(); }

  TRect GetBoundsRectListe() const { return FBoundsRect; }
  void SetBoundsRectListe(const TRect& ARect) { FBoundsRect = ARect; }
  void SetComboRect(const TRect& ARect) { FComboRect = ARect; }
  Integer GetDropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer AValeur) { FDropDownCount = AValeur; }
  // The canvas on which OnDrawItem draws the item, its rectangle starting at (0, 0).
  TCanvas& CanvasElement() { return FImageElement.Canvas(); }

  TNotifyEvent FOnCloseAccept;
  TNotifyEvent FOnHide;
  TDrawItemEvent FOnDrawItem;

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TAutoCloseListBox() override = default;

  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;

private:
  friend class TDelegueListeAutoFermante;

  TWinControl* FParentListe;
  TRect FBoundsRect;
  TRect FComboRect;
  Integer FDropDownCount = 8;
  TBitmap FImageElement;
  bool FMasquageEnCours = false;
};

// The drawn combo boxes' drop-down, forwarded to a list it owns.
class TAutoCloseListBoxAbstractLinker final : public TAbstractAutoCloseListBox {
  NORVIK_CLASSE(TAutoCloseListBoxAbstractLinker, TAbstractAutoCloseListBox);

  static TAutoCloseListBoxAbstractLinker* CreateControl(TWinControl* AOwner);
  TAutoCloseListBox& ListBox() { return *FListBox; }

  TNotifyEvent GetOnCloseAccept() const override { return FListBox->FOnCloseAccept; }
  void SetOnCloseAccept(TNotifyEvent AGestionnaire) override { FListBox->FOnCloseAccept = std::move(AGestionnaire); }
  TNotifyEvent GetOnHide() const override { return FListBox->FOnHide; }
  void SetOnHide(TNotifyEvent AGestionnaire) override { FListBox->FOnHide = std::move(AGestionnaire); }
  TDrawItemEvent GetOnDrawItem() const override { return FListBox->FOnDrawItem; }
  void SetOnDrawItem(TDrawItemEvent AGestionnaire) override { FListBox->FOnDrawItem = std::move(AGestionnaire); }
  Integer GetItemIndex() const override { return FListBox->GetItemIndex(); }
  void SetItemIndex(Integer AValeur) override { FListBox->SetItemIndex(AValeur); }
  TFont* GetFont() override { return &FListBox->Font(); }
  TCanvas* GetCanvas() override { return &FListBox->CanvasElement(); }
  void SetDropDownCount(Integer AValeur) override { FListBox->SetDropDownCount(AValeur); }
  void SetBoundsRect(const TRect& ARect) override { FListBox->SetBoundsRectListe(ARect); }
  void SetComboRect(const TRect& ARect) override { FListBox->SetComboRect(ARect); }
  bool DroppedDown() override { return FListBox->EstDeroulee(); }
  void Hide() override { FListBox->MasquerListe(); }
  void DropDown(const TPoint& APos, const QStringList& AItems, Integer ARefWidth, Integer ARefHeight,
                Integer AItemIndex) override {
    FListBox->DropDown(APos, AItems, ARefWidth, ARefHeight, AItemIndex);
  }

protected:
  ~TAutoCloseListBoxAbstractLinker() override;

private:
  explicit TAutoCloseListBoxAbstractLinker(TWinControl* AOwner);

  TAutoCloseListBox* FListBox;
};
