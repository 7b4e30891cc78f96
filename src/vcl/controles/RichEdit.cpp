/*
 * Presents a QTextEdit as a plain-text control. Editor and control each hold the text: textChanged
 * passes an edit to SetText, TextChanged passes a text set by code to the editor, and the
 * comparison on each side stops the loop. Pastes and drops, whether started by Qt or by
 * PasteFromClipboard, meet in the virtual CollerTexte. The event filter takes keys and focus from
 * the editor, and mouse and menu events from its viewport, then turns them into the control's own
 * calls.
 */
#include "vcl/controles/RichEdit.h"

#include "vcl/systeme/Clipboard.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

// Redirects the insertions that QTextEdit makes by itself from a paste or a drop to the control's
// CollerTexte, so that descendants have one place to override. It is a Qt child of the control it
// refers to.
class TCustomRichEdit::TEditeurTexte final : public QTextEdit {
public:
  explicit TEditeurTexte(TCustomRichEdit& ARichEdit) : QTextEdit(&ARichEdit), FRichEdit(ARichEdit) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    // Agrees with FWantTabs, which starts false; SetWantTabs later changes both together.
    setTabChangesFocus(true);
  }

protected:
  bool canInsertFromMimeData(const QMimeData* ASource) const override { return ASource->hasText(); }
  void insertFromMimeData(const QMimeData* ASource) override {
    if (ASource->hasText()) FRichEdit.CollerTexte(String(ASource->text()).replace(u"\r\n"_s, u"\n"_s), FDepot);
  }
  void dropEvent(QDropEvent* AEvenement) override {
    // QTextEdit::dropEvent calls insertFromMimeData before it returns, so the flag is up just for
    // that insertion and tells CollerTexte a drop from a paste.
    FDepot = true;
    QTextEdit::dropEvent(AEvenement);
    FDepot = false;
  }

private:
  TCustomRichEdit& FRichEdit;
  bool FDepot = false;
};

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TCustomControl(AOwner), FEditeur(new TEditeurTexte(*this)) {
  FEditeur->installEventFilter(this);
  // Qt sends mouse and context menu events to the viewport, but keys and focus changes to the
  // editor, so both need the filter.
  FEditeur->viewport()->installEventFilter(this);
  setFocusProxy(FEditeur);
  SetTabStop(true);
  QObject::connect(FEditeur, &QTextEdit::textChanged, this, [this] {
    const String Texte = FEditeur->toPlainText();
    if (Texte != GetText()) SetText(Texte);
  });
  QObject::connect(FEditeur, &QTextEdit::selectionChanged, this, [this] {
    if (OnSelectionChange) OnSelectionChange(this);
  });
  FontChanged();
}

Integer TCustomRichEdit::GetSelStart() const { return FEditeur->textCursor().selectionStart(); }

Integer TCustomRichEdit::GetSelLength() const {
  const QTextCursor Curseur = FEditeur->textCursor();
  return Curseur.selectionEnd() - Curseur.selectionStart();
}

void TCustomRichEdit::SetSelection(Integer ADebut, Integer ALongueur) {
  const Integer Fin = GetTextLength();
  QTextCursor Curseur = FEditeur->textCursor();
  Curseur.setPosition(std::clamp(ADebut, 0, Fin));
  // Both ends are clamped on their own: in a text of 10 characters, a start of 8 and a length of 5
  // select 8 to 10. The caret ends at the second position, the anchor stays at the first.
  Curseur.setPosition(std::clamp(ADebut + ALongueur, 0, Fin), QTextCursor::KeepAnchor);
  FEditeur->setTextCursor(Curseur);
}

void TCustomRichEdit::SelectAll() { FEditeur->selectAll(); }

String TCustomRichEdit::GetSelText() const {
  // QTextCursor gives paragraph breaks as U+2029, which callers would not recognise as line ends.
  return FEditeur->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TCustomRichEdit::SetSelText(const String& ATexte) { FEditeur->insertPlainText(ATexte); }

// Qt counts the final paragraph end as a character: an empty document has 1, which gives 0 here.
Integer TCustomRichEdit::GetTextLength() const { return FEditeur->document()->characterCount() - 1; }

Integer TCustomRichEdit::LineCount() const { return FEditeur->document()->blockCount(); }

TPoint TCustomRichEdit::GetCaretPos() const {
  const QTextCursor Curseur = FEditeur->textCursor();
  // Column in X and line in Y, both counted from 0.
  return {Curseur.positionInBlock(), Curseur.blockNumber()};
}

TRect TCustomRichEdit::GetRectCurseur() const {
  // cursorRect is relative to the viewport, which may lie away from the control's corner when
  // RectTexte leaves room for a frame.
  const QRect Rect = FEditeur->cursorRect().translated(FEditeur->viewport()->mapTo(this, QPoint(0, 0)));
  return Bounds(Rect.x(), Rect.y(), Rect.width(), Rect.height());
}

Integer TCustomRichEdit::CharFromPos(const TPoint& APoint) const {
  const QPoint Point = FEditeur->viewport()->mapFrom(this, QPoint(APoint.X, APoint.Y));
  return FEditeur->cursorForPosition(Point).position();
}

bool TCustomRichEdit::GetReadOnly() const { return FEditeur->isReadOnly(); }

void TCustomRichEdit::SetReadOnly(bool AValeur) { FEditeur->setReadOnly(AValeur); }

void TCustomRichEdit::SetWantTabs(bool AValeur) {
  FWantTabs = AValeur;
  FEditeur->setTabChangesFocus(!AValeur);
}

bool TCustomRichEdit::GetWordWrap() const { return FEditeur->lineWrapMode() != QTextEdit::NoWrap; }

void TCustomRichEdit::SetWordWrap(bool AValeur) {
  FEditeur->setLineWrapMode(AValeur ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

bool TCustomRichEdit::GetOverwrite() const { return FEditeur->overwriteMode(); }

void TCustomRichEdit::SetOverwrite(bool AValeur) { FEditeur->setOverwriteMode(AValeur); }

void TCustomRichEdit::SetPlaceholder(const String& ATexte) { FEditeur->setPlaceholderText(ATexte); }

bool TCustomRichEdit::CanUndo() const { return FEditeur->document()->isUndoAvailable(); }

void TCustomRichEdit::Undo() { FEditeur->undo(); }

void TCustomRichEdit::CutToClipboard() {
  // Read-only is tested before the copy, so a refused cut leaves the clipboard as it was.
  if (GetSelLength() == 0 || GetReadOnly()) return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomRichEdit::CopyToClipboard() {
  if (GetSelLength() > 0) Clipboard().SetAsText(GetSelText());
}

void TCustomRichEdit::PasteFromClipboard() {
  // Makes the same line-end conversion as insertFromMimeData, since this path does not go through
  // it; false marks a paste.
  if (!GetReadOnly()) CollerTexte(Clipboard().GetAsText().replace(u"\r\n"_s, u"\n"_s), false);
}

void TCustomRichEdit::ClearSelection() {
  // textCursor returns a copy, but an edit made through it still changes the document.
  if (!GetReadOnly()) FEditeur->textCursor().removeSelectedText();
}

void TCustomRichEdit::SetSoulignements(const std::vector<TSoulignementTexte>& ASoulignements) {
  // Keeps the ranges as given; the clamping below applies only to what is shown.
  FSoulignements = ASoulignements;
  QList<QTextEdit::ExtraSelection> Selections;
  const Integer Fin = GetTextLength();
  for (const TSoulignementTexte& Soulignement : FSoulignements) {
    QTextEdit::ExtraSelection Selection;
    Selection.cursor = QTextCursor(FEditeur->document());
    Selection.cursor.setPosition(std::clamp(Soulignement.Debut, 0, Fin));
    Selection.cursor.setPosition(std::clamp(Soulignement.Debut + Soulignement.Longueur, 0, Fin),
                                 QTextCursor::KeepAnchor);
    Selection.format.setUnderlineStyle(Soulignement.Genre == TypeSoulignement::tsVague ? QTextCharFormat::WaveUnderline
                                                                                       : QTextCharFormat::DotLine);
    Selection.format.setUnderlineColor(CouleurVersQColor(Soulignement.Couleur));
    Selections << Selection;
  }
  // Replaces the whole previous set, so an empty list removes the underlines.
  FEditeur->setExtraSelections(Selections);
}

void TCustomRichEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomRichEdit::DoExit() {
  if (OnExit) OnExit(this);
}

// insertPlainText replaces the selection, if there is one. The unnamed flag makes no difference
// here; it is for overrides.
void TCustomRichEdit::CollerTexte(const String& ATexte, bool) { FEditeur->insertPlainText(ATexte); }

void TCustomRichEdit::PlacerEditeur() {
  const TRect Rect = RectTexte();
  // A frame wider than a very small control can make the rectangle negative, hence the floor at 0.
  FEditeur->setGeometry(Rect.Left, Rect.Top, std::max(0, Rect.Width()), std::max(0, Rect.Height()));
}

QTextEdit& TCustomRichEdit::Editeur() const { return *FEditeur; }

void TCustomRichEdit::TextChanged() {
  // After typing, the two texts are already equal, and setPlainText is skipped because it would
  // lose the caret and the undo history. Change runs in both cases.
  if (FEditeur->toPlainText() != GetText()) FEditeur->setPlainText(GetText());
  Change();
}

void TCustomRichEdit::FontChanged() {
  FEditeur->setFont(Font().VersQFont());
  TCustomControl::FontChanged();
}

void TCustomRichEdit::Resize() {
  PlacerEditeur();
  TCustomControl::Resize();
}

bool TCustomRichEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FEditeur->viewport() && AEvenement->type() == QEvent::ContextMenu) {
    const auto* const Evenement = static_cast<QContextMenuEvent*>(AEvenement);
    const QPoint Ecran = Evenement->globalPos();
    ContextMenu(Evenement->reason() == QContextMenuEvent::Keyboard ? TPoint{-1, -1} : TPoint{Ecran.x(), Ecran.y()});
    // Stopping the event here keeps QTextEdit from opening its standard menu.
    return true;
  }
  // The text's mouse reaches the control's own events too, in its coordinates; the editor still handles it.
  if (AObjet == FEditeur->viewport()) switch (AEvenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      const auto* const Evenement = static_cast<QMouseEvent*>(AEvenement);
      // The original position is relative to the viewport, so a converted copy is needed.
      // sendEvent delivers it before returning, which lets the copy live on the stack.
      QMouseEvent Copie(Evenement->type(), FEditeur->viewport()->mapTo(this, Evenement->position()),
                        Evenement->globalPosition(), Evenement->button(), Evenement->buttons(), Evenement->modifiers());
      QCoreApplication::sendEvent(this, &Copie);
      break;
    }
    default: break;
    }
  if (AObjet == FEditeur) switch (AEvenement->type()) {
    case QEvent::KeyPress: return ToucheClavier(*static_cast<QKeyEvent*>(AEvenement));
    case QEvent::KeyRelease: {
      const auto* const Evenement = static_cast<QKeyEvent*>(AEvenement);
      Word Touche = CodeToucheVcl(Evenement->key());
      // KeyUp may change Touche, but the value is not read again: the release still reaches the
      // editor.
      if (Touche != 0) KeyUp(Touche, EtatTouchesVcl(Evenement->modifiers()));
      break;
    }
    case QEvent::FocusIn: FAFocus = true; break;
    case QEvent::FocusOut:
      // Cleared before DoExit, so an OnExit handler that asks AFocus gets false.
      FAFocus = false;
      DoExit();
      break;
    default: break;
    }
  return TCustomControl::eventFilter(AObjet, AEvenement);
}

// True when the key stops here.
bool TCustomRichEdit::ToucheClavier(QKeyEvent& AEvenement) {
  Word Touche = CodeToucheVcl(AEvenement.key());
  const TShiftState Etat = EtatTouchesVcl(AEvenement.modifiers());
  // Runs before the Return handling below, so a key consumed here never inserts a break. The
  // lambda lets the helper insert text into this editor.
  if (TransmettreToucheEditeur(AEvenement, Touche, Etat,
                               [this](const QString& ATexte) { FEditeur->insertPlainText(ATexte); }))
    return true;
  if (Touche == VK_RETURN) {
    // Without FWantReturns, plain Return is swallowed, while Shift+Return still makes a break.
    if (!FWantReturns && !Etat.Contient(TShiftStateItem::ssShift)) return true;
    // One paragraph break, never the line separator of Shift+Return.
    FEditeur->insertPlainText(u"\n"_s);
    return true;
  }
  return false;
}

// A key the editor leaves unhandled comes up to this control and ends here instead of going on to
// the parent.
void TCustomRichEdit::keyPressEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

void TCustomRichEdit::keyReleaseEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }
