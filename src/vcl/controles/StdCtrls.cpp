#include "vcl/controles/StdCtrls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), FEditeur(new QLineEdit(this)) {
  FEditeur->setFrame(false);
  FEditeur->installEventFilter(this);
  setFocusProxy(FEditeur);
  SetTabStop(true);
  QObject::connect(FEditeur, &QLineEdit::textChanged, this, [this](const QString& ATexte) {
    if (ATexte != GetText()) SetText(ATexte);
  });
  FontChanged();
}

Integer TCustomEdit::GetSelStart() const {
  return FEditeur->hasSelectedText() ? FEditeur->selectionStart() : FEditeur->cursorPosition();
}

Integer TCustomEdit::GetSelLength() const { return FEditeur->selectionLength(); }

void TCustomEdit::SetSelection(Integer ADebut, Integer ALongueur) { FEditeur->setSelection(ADebut, ALongueur); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoExit() {
  if (OnExit) OnExit(this);
}

void TCustomEdit::SetAlignementDroite(bool AValeur) {
  FEditeur->setAlignment((AValeur ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TCustomEdit::TextChanged() {
  if (FEditeur->text() != GetText()) FEditeur->setText(GetText());
  Change();
}

void TCustomEdit::FontChanged() {
  FEditeur->setFont(Font().VersQFont());
  TWinControl::FontChanged();
}

void TCustomEdit::Resize() {
  FEditeur->setGeometry(0, 0, Width(), Height());
  TWinControl::Resize();
}

bool TCustomEdit::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FEditeur) switch (AEvenement->type()) {
    case QEvent::KeyPress: return ToucheClavier(*static_cast<QKeyEvent*>(AEvenement));
    case QEvent::KeyRelease: {
      const auto* const Evenement = static_cast<QKeyEvent*>(AEvenement);
      Word Touche = CodeToucheVcl(Evenement->key());
      if (Touche != 0) KeyUp(Touche, EtatTouchesVcl(Evenement->modifiers()));
      break;
    }
    case QEvent::FocusOut: DoExit(); break;
    default: break;
    }
  return TWinControl::eventFilter(AObjet, AEvenement);
}

// True when the key stops here.
bool TCustomEdit::ToucheClavier(QKeyEvent& AEvenement) {
  Word Touche = CodeToucheVcl(AEvenement.key());
  const TShiftState Etat = EtatTouchesVcl(AEvenement.modifiers());
  TControl* const Fiche = FicheApercuClavier();
  if (Touche != 0) {
    if (Fiche) Fiche->KeyDown(Touche, Etat);
    if (Touche != 0) KeyDown(Touche, Etat);
    if (Touche == 0) return true;
  }
  if (!AEvenement.text().isEmpty()) {
    const QChar Initial = AEvenement.text().at(0);
    QChar Caractere = Initial;
    if (Fiche) Fiche->KeyPress(Caractere);
    if (!Caractere.isNull()) KeyPress(Caractere);
    if (Caractere.isNull()) return true;
    if (Caractere != Initial) {
      FEditeur->insert(QString(Caractere));
      return true;
    }
  }
  return Touche == VK_TAB && WantSpecialKey(VK_TAB, Etat);
}

void TCustomEdit::keyPressEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

void TCustomEdit::keyReleaseEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FListe(new QListWidget(this)) {
  FListe->installEventFilter(this);
  FListe->viewport()->installEventFilter(this);
  setFocusProxy(FListe);
  SetTabStop(true);
  FontChanged();
}

QStringList TCustomListBox::GetItems() const {
  QStringList Elements;
  for (int I = 0; I < FListe->count(); ++I)
    Elements << FListe->item(I)->text();
  return Elements;
}

void TCustomListBox::SetItems(const QStringList& AItems) {
  FListe->clear();
  FListe->addItems(AItems);
}

Integer TCustomListBox::GetCount() const { return FListe->count(); }

Integer TCustomListBox::GetItemIndex() const { return FListe->currentRow(); }

void TCustomListBox::SetItemIndex(Integer AValeur) { FListe->setCurrentRow(AValeur); }

void TCustomListBox::FontChanged() {
  FListe->setFont(Font().VersQFont());
  TWinControl::FontChanged();
}

void TCustomListBox::Resize() {
  FListe->setGeometry(0, 0, Width(), Height());
  TWinControl::Resize();
}

void TCustomListBox::keyPressEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

bool TCustomListBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FListe && AEvenement->type() == QEvent::KeyPress) {
    const auto* const Evenement = static_cast<QKeyEvent*>(AEvenement);
    Word Touche = CodeToucheVcl(Evenement->key());
    if (Touche != 0) KeyDown(Touche, EtatTouchesVcl(Evenement->modifiers()));
    if (Touche == 0 && CodeToucheVcl(Evenement->key()) != 0) return true;
  } else if (AObjet == FListe->viewport() && AEvenement->type() == QEvent::MouseButtonDblClick) {
    DblClick();
  }
  return TWinControl::eventFilter(AObjet, AEvenement);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 65, 17);
  AdjustBounds();
}

void TCustomLabel::SetAutoSize(bool AValeur) {
  FAutoSize = AValeur;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout AValeur) {
  FLayout = AValeur;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool AValeur) {
  FWordWrap = AValeur;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool AValeur) {
  FTransparent = AValeur;
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool AValeur) {
  FShowAccelChar = AValeur;
  AdjustBounds();
  Invalidate();
}

Cardinal TCustomLabel::FlagsLegende() const {
  Cardinal Flags = FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                   : FAlignment == TAlignment::taCenter     ? DT_CENTER
                                                            : DT_LEFT;
  if (FWordWrap) Flags |= DT_WORDBREAK;
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Flags;
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contient(TComponentStateItem::csLoading)) return;
  Canvas().Font().Assign(Font());
  // An empty caption keeps the height of a line.
  const String Texte = GetCaption().isEmpty() ? u" "_s : GetCaption();
  TRect Mesure = Rect(0, 0, FWordWrap ? Width() : 0, 0);
  Canvas().DrawText(Texte, Mesure, FlagsLegende() | DT_CALCRECT);
  const Integer Gauche = FAlignment == TAlignment::taRightJustify ? Left() + Width() - Mesure.Width() : Left();
  SetBounds(Gauche, Top(), Mesure.Width(), Mesure.Height());
}

void TCustomLabel::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  if (!FTransparent) {
    LCanvas.Brush().SetColor(GetColor());
    LCanvas.FillRect(ClientRect());
  }
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect Zone = ClientRect();
  if (FLayout != TTextLayout::tlTop) {
    TRect Mesure = Zone;
    LCanvas.DrawText(GetCaption(), Mesure, FlagsLegende() | DT_CALCRECT);
    const Integer Ecart = Zone.Height() - Mesure.Height();
    Zone.Top += FLayout == TTextLayout::tlCenter ? Ecart / 2 : Ecart;
  }
  LCanvas.DrawText(GetCaption(), Zone, FlagsLegende());
}

void TCustomLabel::TextChanged() {
  AdjustBounds();
  TGraphicControl::TextChanged();
}

void TCustomLabel::FontChanged() {
  AdjustBounds();
  TGraphicControl::FontChanged();
}
