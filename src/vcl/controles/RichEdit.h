#pragma once
// The VCL's rich edit, here plain text only, over QTextEdit: the editor fills the text rectangle that a
// descendant may shrink to draw a frame around it (RectTexte). Positions are UTF-16 units of the text, a
// paragraph break counting one. Pastes and drops go through CollerTexte as plain text. Words are underlined
// with extra selections that leave the text and its undo history alone. Keys reach the form (with key
// preview), then KeyDown and KeyPress, before the editor: a key set to 0 or a character set to null goes no
// further. A right-button release and the menu key ask ContextMenu. Main thread only.

#include "vcl/controles/Controls.h"

#include <vector>

class QTextEdit;

enum class TypeSoulignement : Byte { tsVague, tsPointille };

struct TSoulignementTexte {
  Integer Debut = 0;
  Integer Longueur = 0;
  TypeSoulignement Genre = TypeSoulignement::tsVague;
  TColor Couleur = clRed;
};

class TCustomRichEdit : public TCustomControl {
  NORVIK_CLASSE(TCustomRichEdit, TCustomControl);

  explicit TCustomRichEdit(TComponent* AOwner);

  Integer GetSelStart() const;
  Integer GetSelLength() const;
  void SetSelection(Integer ADebut, Integer ALongueur);
  void SetSelStart(Integer APosition) { SetSelection(APosition, 0); }
  void SelectAll();
  String GetSelText() const;
  // Replaces the selection, the caret after the new text.
  void SetSelText(const String& ATexte);
  // The characters, a paragraph break counting one.
  Integer GetTextLength() const;
  Integer LineCount() const;
  // The caret's column and line.
  TPoint GetCaretPos() const;
  // The caret's rectangle in the control's coordinates.
  TRect GetRectCurseur() const;
  // The position of the character under APoint (control's coordinates).
  Integer CharFromPos(const TPoint& APoint) const;

  // Kept for descendants, which decide what the limit refuses; 0 for none.
  Integer GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer AValeur) { FMaxLength = AValeur; }
  bool GetReadOnly() const;
  virtual void SetReadOnly(bool AValeur);
  bool GetWantReturns() const { return FWantReturns; }
  void SetWantReturns(bool AValeur) { FWantReturns = AValeur; }
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool AValeur);
  bool GetWordWrap() const;
  void SetWordWrap(bool AValeur);
  // Typing replaces the character after the caret.
  bool GetOverwrite() const;
  void SetOverwrite(bool AValeur);
  // The grey text of the empty edit.
  void SetPlaceholder(const String& ATexte);

  // The editor had the focus last (a focus-in seen, no focus-out since).
  bool AFocus() const { return FAFocus; }

  bool CanUndo() const;
  void Undo();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  void ClearSelection();

  void SetSoulignements(const std::vector<TSoulignementTexte>& ASoulignements);
  const std::vector<TSoulignementTexte>& GetSoulignements() const { return FSoulignements; }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnExit;

protected:
  ~TCustomRichEdit() override = default;

  virtual void Change();
  virtual void DoExit();
  // A paste or a drop of ATexte, CR LF already made one break; inserted as it stands here.
  virtual void CollerTexte(const String& ATexte, bool ADepot);
  // APoint in screen coordinates, (-1, -1) from the keyboard.
  virtual void ContextMenu(const TPoint&) {}
  // Where the editor lies; the whole client area here.
  virtual TRect RectTexte() const { return ClientRect(); }
  // Places the editor again after RectTexte changed.
  void PlacerEditeur();
  QTextEdit& Editeur() const;

  void TextChanged() override;
  void FontChanged() override;
  void Resize() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;

private:
  class TEditeurTexte;

  bool ToucheClavier(QKeyEvent& AEvenement);

  TEditeurTexte* FEditeur;
  std::vector<TSoulignementTexte> FSoulignements;
  Integer FMaxLength = 0;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FAFocus = false;
};
