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
