/*
 * Keeps two copies of the text in step: the Qt editor's, with LF line ends, and the control's,
 * with CR LF. An edit in the editor is cut to the length limit, then handed to SetText; a text set
 * by code goes the other way through TextChanged. Each direction compares before it writes, which
 * is what ends the exchange. The event filter sees the editor's keys and focus loss before the
 * editor does.
 */
#include "vcl/controles/Memo.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// The VCL's lines end with CR LF, Qt's with LF.
String VersTexteVcl(String ATexte) { return ATexte.replace(u'\n', u"\r\n"_s); }
String VersTexteQt(String ATexte) { return ATexte.replace(u"\r\n"_s, u"\n"_s); }

}  // namespace

TCustomMemo::TCustomMemo(TComponent* AOwner) : TWinControl(AOwner), FEditeur(new QPlainTextEdit(this)) {
  FEditeur->setFrameShape(QFrame::NoFrame);
  FEditeur->installEventFilter(this);
  setFocusProxy(FEditeur);
  SetTabStop(true);
  // When Tronquer removes text, this signal fires again inside the call. The inner run stores the
  // shortened text, and the outer one then finds nothing left to change.
  QObject::connect(FEditeur, &QPlainTextEdit::textChanged, this, [this] {
    Tronquer();
    const String Texte = VersTexteVcl(FEditeur->toPlainText());
    if (Texte != GetText()) SetText(Texte);
  });
  FontChanged();
}

bool TCustomMemo::GetReadOnly() const { return FEditeur->isReadOnly(); }

void TCustomMemo::SetReadOnly(bool AValeur) { FEditeur->setReadOnly(AValeur); }

void TCustomMemo::SetMaxLength(Integer AValeur) {
  FMaxLength = std::max(0, AValeur);
  Tronquer();
}

void TCustomMemo::SetWantTabs(bool AValeur) {
  FWantTabs = AValeur;
  FEditeur->setTabChangesFocus(!AValeur);
}

void TCustomMemo::SetWordWrap(bool AValeur) {
  FWordWrap = AValeur;
  FEditeur->setLineWrapMode(AValeur ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetBarreVerticale(bool AValeur) {
  FEditeur->setVerticalScrollBarPolicy(AValeur ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TCustomMemo::SelectAll() { FEditeur->selectAll(); }

void TCustomMemo::SetSelStart(Integer APosition) {
  QTextCursor Curseur = FEditeur->textCursor();
  // characterCount includes the final paragraph end, so "abc" counts 4 and the caret may stand
  // from 0 to 3.
  Curseur.setPosition(std::clamp(APosition, 0, Integer(FEditeur->document()->characterCount() - 1)));
  FEditeur->setTextCursor(Curseur);
}

Integer TCustomMemo::GetSelStart() const { return FEditeur->textCursor().selectionStart(); }

Integer TCustomMemo::GetSelLength() const {
  const QTextCursor Curseur = FEditeur->textCursor();
  return Curseur.selectionEnd() - Curseur.selectionStart();
}

Integer TCustomMemo::LineCount() const { return FEditeur->blockCount(); }

void TCustomMemo::ScrollLines(Integer ALignes) {
  QScrollBar* const Barre = FEditeur->verticalScrollBar();
  Barre->setValue(Barre->value() + ALignes);
}

// The vertical bar of a QPlainTextEdit counts lines, not pixels, so its value serves directly as a
// line number.
Integer TCustomMemo::PremiereLigneVisible() const { return FEditeur->verticalScrollBar()->value(); }

void TCustomMemo::DoExit() {
  if (OnExit) OnExit(this);
}

void TCustomMemo::Tronquer() {
  // The limit is measured on the editor's text, where a line break counts one: "ab", a break and
  // "cd" make 5 here but 6 in GetText.
  if (FMaxLength <= 0 || FEditeur->toPlainText().size() <= FMaxLength) return;
  QTextCursor Curseur(FEditeur->document());
  Curseur.setPosition(FMaxLength);
  Curseur.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  Curseur.removeSelectedText();
}

void TCustomMemo::TextChanged() {
  // setPlainText resets the caret and the undo history, so it must not run when the change came
  // from the editor itself.
  if (VersTexteVcl(FEditeur->toPlainText()) != GetText()) FEditeur->setPlainText(VersTexteQt(GetText()));
  TWinControl::TextChanged();
}

void TCustomMemo::FontChanged() {
  FEditeur->setFont(Font().VersQFont());
  TWinControl::FontChanged();
}

void TCustomMemo::Resize() {
  FEditeur->setGeometry(0, 0, Width(), Height());
  TWinControl::Resize();
}

bool TCustomMemo::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FEditeur) switch (AEvenement->type()) {
    case QEvent::KeyPress: {
      const auto* const Evenement = static_cast<QKeyEvent*>(AEvenement);
      Word Touche = CodeToucheVcl(Evenement->key());
      // A key without a VCL code skips KeyDown and goes on to the editor.
      if (Touche == 0) break;
      KeyDown(Touche, EtatTouchesVcl(Evenement->modifiers()));
      if (Touche == 0) return true;
      break;
    }
    case QEvent::FocusOut: DoExit(); break;
    default: break;
    }
  return TWinControl::eventFilter(AObjet, AEvenement);
}

// Keys that the editor ignores come up to this parent widget; accepting them keeps Qt from passing
// them further up.
void TCustomMemo::keyPressEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }
