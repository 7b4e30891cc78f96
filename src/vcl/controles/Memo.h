#pragma once
// The VCL's memo: a multi-line editor over Qt's plain-text editor, filling the control and taking its
// focus. Keys reach KeyDown before the editor: a key set to 0 goes no further. A change of the text, typed or
// set by SetText, keeps the control's text in step, its lines ending with CR LF; losing the focus runs DoExit
// (OnExit).

#include "vcl/controles/Controls.h"

class QPlainTextEdit;

class TCustomMemo : public TWinControl {
  NORVIK_CLASSE(TCustomMemo, TWinControl);

  explicit TCustomMemo(TComponent* AOwner);

  bool GetReadOnly() const;
  void SetReadOnly(bool AValeur);
  // 0: no limit. Typing and pasting keep the first MaxLength characters.
  Integer GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer AValeur);
  // Off: Tab moves the focus instead of typing a tabulation.
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool AValeur);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur);
  // The vertical scroll bar always shows, or only when needed.
  void SetBarreVerticale(bool AValeur);
  void SelectAll();
  // The caret alone, without selection.
  void SetSelStart(Integer APosition);
  Integer GetSelStart() const;
  Integer GetSelLength() const;
  Integer LineCount() const;
  // Scrolls by ALignes lines (down when positive).
  void ScrollLines(Integer ALignes);
  Integer PremiereLigneVisible() const;

  TNotifyEvent OnExit;

protected:
  ~TCustomMemo() override = default;

  virtual void DoExit();
  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;

private:
  void Tronquer();

  QPlainTextEdit* FEditeur;
  Integer FMaxLength = 0;
  bool FWantTabs = true;
  bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
  NORVIK_CLASSE(TMemo, TCustomMemo);
  using TCustomMemo::TCustomMemo;

protected:
  ~TMemo() override = default;
};
