#pragma once
// The standard controls of the VCL that the GUI derives from: the edit and the list box over Qt's.

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/OwnerDrawState.h"

#include "plateforme/ChaineRessource.h"

#include <optional>

using TDrawItemEvent = std::function<void(TObject* ASender, Integer AIndex, const TRect& ARect, TOwnerDrawState AEtat)>;

class QLineEdit;
class QListWidget;

// The VCL's edit: a line editor that fills the control and takes its focus. Keys reach the form (with key
// preview), then KeyDown and KeyPress, before the editor: a key set to 0 or a character set to null goes no
// further. Tab moves the focus unless WantSpecialKey claims it. A change of the text, typed or set by
// SetText, runs Change (OnChange) once; losing the focus runs DoExit (OnExit).
class TCustomEdit : public TWinControl {
  NORVIK_CLASSE(TCustomEdit, TWinControl);

  explicit TCustomEdit(TComponent* AOwner);

  Integer GetSelStart() const;
  Integer GetSelLength() const;
  // Selects ALongueur characters from ADebut.
  void SetSelection(Integer ADebut, Integer ALongueur);
  void SelectAll();
  // The caret alone, without selection.
  void SetSelStart(Integer APosition);
  // 0: no limit. Typing and pasting keep the first MaxLength characters.
  Integer GetMaxLength() const;
  void SetMaxLength(Integer AValeur);
  bool GetReadOnly() const;
  virtual void SetReadOnly(bool AValeur);
  // Null: the text shows in clear; otherwise every character shows masked.
  QChar GetPasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(QChar AValeur);

  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

protected:
  ~TCustomEdit() override = default;

  virtual void Change();
  virtual void DoExit();
  // Text right-aligned or left-aligned.
  void SetAlignementDroite(bool AValeur);

  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;
  // The line editor that fills the control: its text margins, its painting and its mouse.
  QLineEdit& Editeur() const { return *FEditeur; }

private:
  bool ToucheClavier(QKeyEvent& AEvenement);

  QLineEdit* FEditeur;
  QChar FPasswordChar;
};

// The VCL's list box: a list of strings filling the control. Its keys reach KeyDown before the list and go no
// further; a double click reaches DblClick.
class TCustomListBox : public TWinControl {
  NORVIK_CLASSE(TCustomListBox, TWinControl);

  explicit TCustomListBox(TComponent* AOwner);

  QStringList GetItems() const;
  void SetItems(const QStringList& AItems);
  Integer GetCount() const;
  // -1 when nothing is selected.
  Integer GetItemIndex() const;
  void SetItemIndex(Integer AValeur);

protected:
  ~TCustomListBox() override = default;

  void FontChanged() override;
  void Resize() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  // The keys the list passes on stop here: KeyDown has had them.
  void keyPressEvent(QKeyEvent* AEvenement) override;
  QListWidget& Liste() { return *FListe; }

private:
  QListWidget* FListe;
};

// The label, the button controls and the scroll bar, each painting itself in the theme's colours.

enum class TTextLayout : Byte { tlTop, tlCenter, tlBottom };

// The VCL's label: a caption drawn on its parent. With AutoSize it takes the size of its caption (its right
// edge kept when right-aligned); transparent, it paints no background. Without ShowAccelChar an "&" shows
// as it stands.
class TCustomLabel : public TGraphicControl {
  NORVIK_CLASSE(TCustomLabel, TGraphicControl);

  explicit TCustomLabel(TComponent* AOwner);

  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValeur);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout AValeur);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool AValeur);
  bool GetShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool AValeur);
  // The DrawText flags of the caption: alignment, word break, prefixes.
  Cardinal FlagsLegende() const;

protected:
  ~TCustomLabel() override = default;

  // With AutoSize, the size of the caption.
  virtual void AdjustBounds();
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

private:
  bool FAutoSize = true;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
};

// What a button control's window does when it is clicked (a left click released on it, or the space
// bar): Click for a push button, a change of state for a check box or a radio button. Painted by Paint,
// unlike the VCL's, whose windows the system draws. ClicksDisabled keeps a change of state made by code
// from running Click.
class TButtonControl : public TCustomControl {
  NORVIK_CLASSE(TButtonControl, TCustomControl);

  explicit TButtonControl(TComponent* AOwner);

  virtual bool GetChecked() const { return false; }
  virtual void SetChecked(bool) {}
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur);
  // The left button is held on the control, or the space bar.
  bool EstPresse() const { return FPresse; }
  bool EstSurvole() const { return FSurvole; }

  // The window's click.
  virtual void ClicUtilisateur() { Click(); }
  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyUp(Word& AKey, TShiftState AShift) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

protected:
  ~TButtonControl() override = default;

  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;

  bool FClicksDisabled = false;

private:
  bool FWordWrap = false;
  bool FPresse = false;
  bool FSurvole = false;
};

// The push button: its caption centred on a face; Enter clicks it; a click gives the form its ModalResult.
class TCustomButton : public TButtonControl {
  NORVIK_CLASSE(TCustomButton, TButtonControl);

  explicit TCustomButton(TComponent* AOwner);

  bool GetDefault() const { return FDefault; }
  void SetDefault(bool AValeur);
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool AValeur) { FCancel = AValeur; }
  Integer GetModalResult() const { return FModalResult; }
  void SetModalResult(Integer AValeur) { FModalResult = AValeur; }

  void Click() override;
  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TCustomButton() override = default;

  void Paint() override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;

private:
  bool FDefault = false;
  bool FCancel = false;
  Integer FModalResult = 0;
};

enum class TCheckBoxState : Byte { cbUnchecked, cbChecked, cbGrayed };

// The check box: a click moves it to the next state (grayed only with AllowGrayed); any change of state runs
// Click unless ClicksDisabled. taRightJustify puts the box on the left of the caption.
class TCustomCheckBox : public TButtonControl {
  NORVIK_CLASSE(TCustomCheckBox, TButtonControl);

  explicit TCustomCheckBox(TComponent* AOwner);

  TCheckBoxState GetState() const { return FState; }
  void SetState(TCheckBoxState AValeur);
  bool GetChecked() const override { return FState == TCheckBoxState::cbChecked; }
  void SetChecked(bool AValeur) override;
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool AValeur) { FAllowGrayed = AValeur; }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);

  void ClicUtilisateur() override { Toggle(); }
  virtual void Toggle();

protected:
  ~TCustomCheckBox() override = default;

  void Paint() override;

private:
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
  bool FAllowGrayed = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  NORVIK_CLASSE(TCheckBox, TCustomCheckBox);
  using TCustomCheckBox::TCustomCheckBox;

protected:
  ~TCheckBox() override = default;
};

// The radio button: checked by a click; checking it unchecks the radio buttons of its parent in its group
// (all of them by default), and runs Click unless ClicksDisabled. A checked radio button is a tab stop.
class TRadioButton : public TButtonControl {
  NORVIK_CLASSE(TRadioButton, TButtonControl);

  explicit TRadioButton(TComponent* AOwner);

  bool GetChecked() const override { return FChecked; }
  void SetChecked(bool AValeur) override;
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);

  void ClicUtilisateur() override { SetChecked(true); }

protected:
  ~TRadioButton() override = default;

  virtual bool MemeGroupe(const TRadioButton*) const { return true; }
  void Paint() override;

private:
  bool FChecked = false;
  TAlignment FAlignment = TAlignment::taRightJustify;
};

enum class TScrollBarKind : Byte { sbHorizontal, sbVertical };
enum class TScrollCode : Byte {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
using TScrollEvent = std::function<void(TObject* ASender, TScrollCode AScrollCode, Integer& AScrollPos)>;

inline constexpr TChaineRessource SScrollBarRange{u"Propriété de la barre de défilement hors limites",
                                                  u"SScrollBarRange"};

// The scroll bar, drawn with its two arrows and its thumb. A click on an arrow scrolls by SmallChange, on
// the track by LargeChange, each as one scroll code; dragging the thumb gives scTrack at each move, then
// scPosition and scEndScroll; the wheel gives line steps. Scroll (OnScroll) may change the position asked,
// then the position is set; Change (OnChange) runs when it changed.
class TScrollBar : public TCustomControl {
  NORVIK_CLASSE(TScrollBar, TCustomControl);

  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind GetKind() const { return FKind; }
  void SetKind(TScrollBarKind AValeur);
  Integer GetMin() const { return FMin; }
  Integer GetMax() const { return FMax; }
  Integer GetPosition() const { return FPosition; }
  // Kept within Min..Max.
  void SetPosition(Integer AValeur);
  Integer GetPageSize() const { return FPageSize; }
  // EInvalidOperation SScrollBarRange beyond the range.
  void SetPageSize(Integer AValeur);
  // EInvalidOperation SScrollBarRange when AMax is below AMin or below the page size.
  void SetParams(Integer APosition, Integer AMin, Integer AMax);
  Integer GetSmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer AValeur) { FSmallChange = AValeur; }
  Integer GetLargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer AValeur) { FLargeChange = AValeur; }

  // The thumb's rectangle.
  TRect RectCurseur() const;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  ~TScrollBar() override = default;

  virtual void Change();
  virtual void Scroll(TScrollCode AScrollCode, Integer& AScrollPos);
  // The track, the thumb and the arrows' faces and marks.
  virtual TColor CouleurPiste() const { return clScrollBar; }
  virtual TColor CouleurCurseur() const { return clBtnShadow; }
  virtual TColor CouleurFleche() const { return clBtnText; }
  void Paint() override;

private:
  // The scroll code and position for a code; scTrack takes APosition.
  void Defiler(TScrollCode ACode, Integer APosition = 0);
  Integer Longueur() const;
  Integer Epaisseur() const;
  // The pixel position along the bar, converted to a position.
  Integer PositionSelonPixel(Integer APixel) const;

  TScrollBarKind FKind = TScrollBarKind::sbHorizontal;
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FPageSize = 0;
  Integer FSmallChange = 1;
  Integer FLargeChange = 1;
  // While the thumb is dragged: the offset of the grip in the thumb.
  std::optional<Integer> FPrise;
};

class QComboBox;

enum class TComboBoxStyle : Byte { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// The VCL's combo box: a Qt combo box filling the control. Opening the list runs AdjustDropDown then
// DropDown (OnDropDown); closing it runs CloseUp (OnCloseUp); choosing an item runs Select (OnSelect) and
// Change (OnChange). With an owner-draw style, DrawItem paints each item of the list and the closed box
// (odComboBoxEdit) on a canvas of the item's size.
class TCustomComboBox : public TWinControl {
  NORVIK_CLASSE(TCustomComboBox, TWinControl);

  explicit TCustomComboBox(TComponent* AOwner);

  QStringList GetItems() const;
  void SetItems(const QStringList& AItems);
  void AddItem(const String& AItem);
  void InsertItem(Integer AIndex, const String& AItem);
  void DeleteItem(Integer AIndex);
  void ClearItems();
  Integer GetCount() const;
  String GetItem(Integer AIndex) const;
  // -1 when nothing is selected.
  Integer GetItemIndex() const;
  void SetItemIndex(Integer AValeur);
  // The selected item's text, or the edit field's.
  String GetTexte() const;
  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle AValeur);
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool AValeur);
  Integer GetDropDownCount() const;
  void SetDropDownCount(Integer AValeur);
  // The list is at least this wide.
  Integer GetDroppedWidth() const { return FDroppedWidth; }
  void SetDroppedWidth(Integer AValeur);
  Integer GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer AValeur);
  bool GetDroppedDown() const;
  void SetDroppedDown(bool AValeur);
  Integer GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer AValeur);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnExit;
  TDrawItemEvent OnDrawItem;

protected:
  ~TCustomComboBox() override = default;

  virtual void AdjustDropDown() {}
  virtual void DropDown();
  virtual void CloseUp();
  virtual void Select();
  virtual void Change();
  virtual void DoExit();
  // Items added, inserted or deleted.
  virtual void ItemsChanged() {}
  virtual void DrawItem(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState);

  void FontChanged() override;
  void Resize() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  QComboBox& Boite() const { return *FBoite; }

private:
  friend class TBoiteComboQt;
  friend class TDelegueComboQt;

  bool EstOwnerDraw() const;
  void PeindreBoiteFermee();

  QComboBox* FBoite;
  TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
  bool FSorted = false;
  Integer FDroppedWidth = 0;
  Integer FItemHeight = 16;
  Integer FMaxLength = 0;
};
