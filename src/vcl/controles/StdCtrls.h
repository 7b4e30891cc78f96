#pragma once
// The standard controls of the VCL that the GUI derives from: the edit and the list box over Qt's.

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/OwnerDrawState.h"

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

private:
  bool ToucheClavier(QKeyEvent& AEvenement);

  QLineEdit* FEditeur;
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
