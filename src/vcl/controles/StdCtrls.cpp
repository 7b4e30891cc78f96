/*
 * Implements standard controls in two ways. The edit, list box and combo box wrap a Qt widget that
 * fills the control, takes its focus and keeps the text or items; an event filter on that widget
 * turns Qt events into virtual methods such as KeyDown, DoExit or DrawItem, which in turn run the
 * OnXxx handlers. The label, buttons, check box, radio button and scroll bar have no inner widget:
 * they keep their state in fields, call Invalidate when it changes and draw it in Paint. User
 * clicks go through ClicUtilisateur, and user scrolling through Defiler, so both end in the same
 * setters that code uses.
 */
#include "vcl/controles/StdCtrls.h"

#include "plateforme/Exceptions.h"
#include "vcl/graphiques/Images.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// What QLineEdit holds for "no limit".
constexpr int QLineEditLongueurSansLimite = 32767;

}  // namespace

// The editor is a child of the control, so Qt destroys it with the control. The closing
// FontChanged gives it the initial font; being called from the constructor, it runs this class's
// version even for a derived control.
TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner), FEditeur(new QLineEdit(this)) {
  FEditeur->setFrame(false);
  FEditeur->installEventFilter(this);
  setFocusProxy(FEditeur);
  SetTabStop(true);
  QObject::connect(FEditeur, &QLineEdit::textChanged, this, [this](const QString& ATexte) {
    // The comparison ends the round trip between the two copies of the text. Typing "a" differs
    // from the stored text and goes to SetText; a text that SetText has just written into the
    // editor is already equal and stops here.
    if (ATexte != GetText()) SetText(ATexte);
  });
  FontChanged();
}

Integer TCustomEdit::GetSelStart() const {
  // QLineEdit gives -1 as the selection start when nothing is selected, so the caret position
  // stands in for it.
  return FEditeur->hasSelectedText() ? FEditeur->selectionStart() : FEditeur->cursorPosition();
}

Integer TCustomEdit::GetSelLength() const { return FEditeur->selectionLength(); }

void TCustomEdit::SetSelection(Integer ADebut, Integer ALongueur) { FEditeur->setSelection(ADebut, ALongueur); }

void TCustomEdit::SelectAll() { FEditeur->selectAll(); }

void TCustomEdit::SetSelStart(Integer APosition) {
  FEditeur->deselect();
  FEditeur->setCursorPosition(APosition);
}

Integer TCustomEdit::GetMaxLength() const {
  // Turns Qt's own maximum back into the 0 that callers use for no limit, which also means that a
  // limit of exactly 32767 reads back as 0.
  return FEditeur->maxLength() == QLineEditLongueurSansLimite ? 0 : FEditeur->maxLength();
}

void TCustomEdit::SetMaxLength(Integer AValeur) {
  // Zero and negative values both lift the limit. QLineEdit cuts a text that is already longer
  // than the new limit.
  FEditeur->setMaxLength(AValeur > 0 ? AValeur : QLineEditLongueurSansLimite);
}

bool TCustomEdit::GetReadOnly() const { return FEditeur->isReadOnly(); }

void TCustomEdit::SetReadOnly(bool AValeur) { FEditeur->setReadOnly(AValeur); }

void TCustomEdit::SetPasswordChar(QChar AValeur) {
  FPasswordChar = AValeur;
  // The character only decides whether the text is masked. What is drawn in its place is the mask
  // of the Qt style, while FPasswordChar is kept for GetPasswordChar.
  FEditeur->setEchoMode(AValeur.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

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
  // Writing only a different text matters while the user types: setText would move the caret to
  // the end and clear the undo history. The editor is brought up to date before Change, so a
  // handler finds both copies equal.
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
  // The filter sees the editor's events before the editor does, and returning true keeps an event
  // from it. Key presses return straight from ToucheClavier and so do not reach the inherited
  // filter; releases and focus losses are reported, then go on.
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
  // The lambda gives the shared key routine a way to put text in at the caret, replacing the
  // selection if there is one.
  if (TransmettreToucheEditeur(AEvenement, Touche, Etat, [this](const QString& ATexte) { FEditeur->insert(ATexte); }))
    return true;
  // A claimed Tab must stop here, otherwise Qt would use it to move the focus.
  return Touche == VK_TAB && WantSpecialKey(VK_TAB, Etat);
}

// QLineEdit passes the keys it does not use to its parent, which is this control. They have
// already been through the filter, so accepting them keeps them from climbing on to the parent
// windows and being handled twice.
void TCustomEdit::keyPressEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

void TCustomEdit::keyReleaseEvent(QKeyEvent* AEvenement) { AEvenement->accept(); }

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FListe(new QListWidget(this)) {
  FListe->installEventFilter(this);
  // A Qt item view receives its mouse events on its viewport and its keys on itself, hence two
  // filters.
  FListe->viewport()->installEventFilter(this);
  setFocusProxy(FListe);
  SetTabStop(true);
  FontChanged();
}

QStringList TCustomListBox::GetItems() const {
  // The list is rebuilt from the widget at each call, so the caller gets a copy: changing it does
  // not change the control, and a loop should fetch it once.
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
    // KeyDown takes the key by reference and may set it to 0 to swallow it. Converting the key
    // again tells that case from a key that had no code to begin with: a swallowed Down arrow
    // gives 0 here but not on the second conversion, and is stopped, while a key without a code
    // gives 0 twice and goes on to the list.
    if (Touche == 0 && CodeToucheVcl(Evenement->key()) != 0) return true;
  } else if (AObjet == FListe->viewport() && AEvenement->type() == QEvent::MouseButtonDblClick) {
    // Runs before the list handles the double click, which still receives it afterwards.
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
  // Alignment moves the text inside the bounds without changing its size, so a repaint is enough,
  // unlike for word wrap or the accelerator prefix, which change what AdjustBounds measures.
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

// AdjustBounds and Paint both take their flags from here. They have to agree, or the measured size
// would not fit the text as drawn.
Cardinal TCustomLabel::FlagsLegende() const {
  Cardinal Flags = FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                   : FAlignment == TAlignment::taCenter     ? DT_CENTER
                                                            : DT_LEFT;
  if (FWordWrap) Flags |= DT_WORDBREAK;
  if (!FShowAccelChar) Flags |= DT_NOPREFIX;
  return Flags;
}

void TCustomLabel::AdjustBounds() {
  // While the component is loading, its properties are set one after the other, so the bounds are
  // left as they are.
  if (!FAutoSize || ComponentState().Contient(TComponentStateItem::csLoading)) return;
  // The canvas measures with its own font, so the control's font has to be copied before DrawText.
  Canvas().Font().Assign(Font());
  // An empty caption keeps the height of a line.
  const String Texte = GetCaption().isEmpty() ? u" "_s : GetCaption();
  // With word wrap the present width is the limit at which lines break, and the height follows.
  // Without it the rectangle starts at zero width and the measurement widens it to the text.
  TRect Mesure = Rect(0, 0, FWordWrap ? Width() : 0, 0);
  Canvas().DrawText(Texte, Mesure, FlagsLegende() | DT_CALCRECT);
  // Right-aligned text keeps its right edge. With Left 100 and Width 65, a caption measured at 40
  // gives a new left of 100 + 65 - 40 = 125, and the right edge stays at 165.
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
  // A clear brush keeps the text from filling its own background, which would show on a
  // transparent label.
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect Zone = ClientRect();
  // The text may run over several lines, so its vertical place is found by measuring it first. In
  // a zone 40 high, a text of 16 leaves 24: it starts 12 down when centred and 24 down when at the
  // bottom. A text taller than the zone gives a negative gap and starts above it.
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

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

void TButtonControl::SetWordWrap(bool AValeur) {
  FWordWrap = AValeur;
  Invalidate();
}

void TButtonControl::KeyDown(Word& AKey, TShiftState AShift) {
  // The inherited method goes first because it may change the key, which is passed by reference; a
  // key set to 0 there does not press the button. The click itself waits for KeyUp.
  TCustomControl::KeyDown(AKey, AShift);
  if (AKey != VK_SPACE) return;
  FPresse = true;
  Invalidate();
}

void TButtonControl::KeyUp(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyUp(AKey, AShift);
  // FPresse ties the release to a press made here. A space bar pressed in another control, or held
  // while this one lost the focus or was disabled, does not click.
  if (AKey != VK_SPACE || !FPresse) return;
  // The pressed state is dropped before the click, so the code run by it sees the button released.
  FPresse = false;
  Invalidate();
  ClicUtilisateur();
}

void TButtonControl::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  // The focus is taken before the button shows as pressed, so the control that loses it has its
  // exit handled first.
  if (AButton == TMouseButton::mbLeft && CanFocus()) SetFocus();
  if (AButton == TMouseButton::mbLeft) FPresse = true;
  Invalidate();
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
}

void TButtonControl::mouseReleaseEvent(QMouseEvent* AEvenement) {
  const TPoint P{Integer(AEvenement->position().x()), Integer(AEvenement->position().y())};
  // The press must be read before the lines below clear it.
  const bool Clic = AEvenement->button() == Qt::LeftButton && FCliquePresse;
  if (AEvenement->button() == Qt::LeftButton) {
    FCliquePresse = false;
    FPresse = false;
    Invalidate();
  }
  MouseUp(AEvenement->button() == Qt::RightButton    ? TMouseButton::mbRight
          : AEvenement->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                     : TMouseButton::mbLeft,
          EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons()), P.X, P.Y);
  // The click comes after MouseUp and checks EstActif only then, so a MouseUp handler that
  // disables the control prevents it. Releasing outside the client area cancels the click.
  if (Clic && ClientRect().Contains(P) && EstActif()) ClicUtilisateur();
}

void TButtonControl::MouseEnter() {
  TCustomControl::MouseEnter();
  FSurvole = true;
  Invalidate();
}

void TButtonControl::MouseLeave() {
  TCustomControl::MouseLeave();
  FSurvole = false;
  Invalidate();
}

void TButtonControl::EnabledChanged() {
  // Changing the enabled state abandons a press in progress, so a space bar released afterwards
  // finds FPresse false in KeyUp.
  FPresse = false;
  TCustomControl::EnabledChanged();
}

void TButtonControl::focusInEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusInEvent(AEvenement);
  Invalidate();
}

void TButtonControl::focusOutEvent(QFocusEvent* AEvenement) {
  TCustomControl::focusOutEvent(AEvenement);
  FPresse = false;
  Invalidate();
}

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(Left(), Top(), 75, 25); }

void TCustomButton::SetDefault(bool AValeur) {
  FDefault = AValeur;
  Invalidate();
}

void TCustomButton::Click() {
  // Zero means that the button gives no result. The result is handed over before the inherited
  // Click, so whatever that runs comes after it.
  if (FModalResult != 0) FixerResultatModal(FModalResult);
  TButtonControl::Click();
}

void TCustomButton::KeyDown(Word& AKey, TShiftState AShift) {
  TButtonControl::KeyDown(AKey, AShift);
  // Enter clicks as soon as it goes down, without a pressed look, whereas the space bar clicks on
  // release. As the inherited method runs first, a key it sets to 0 does not click.
  if (AKey == VK_RETURN && EstActif()) Click();
}

bool TCustomButton::WantSpecialKey(Word AKey, TShiftState) { return AKey == VK_RETURN; }

void TCustomButton::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetColor(EstPresse() ? clBtnShadow : GetColor());
  LCanvas.Pen().SetColor(Focused() || FDefault ? clHighlight : clBtnShadow);
  LCanvas.Rectangle(ClientRect());
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  // Only the canvas's copy of the font turns grey. The control's own font keeps its colour for
  // when the button is enabled again.
  LCanvas.Font().SetColor(EstActif() ? Font().GetColor() : clGrayText);
  TRect Zone = ClientRect();
  LCanvas.DrawText(GetCaption(), Zone, DT_CENTER | DT_VCENTER | (GetWordWrap() ? DT_WORDBREAK : DT_SINGLELINE));
}

namespace {

// The caption beside a mark of ACote pixels, on the mark's side by the alignment.
TRect ZoneLegende(const TRect& AClient, Integer ACote, TAlignment AAlignement) {
  // The 4 pixels are the gap between mark and caption. For a client area 97 wide and a mark of 13,
  // the caption runs from 17 to 97, or from 0 to 80 with taLeftJustify.
  TRect Zone = AClient;
  if (AAlignement == TAlignment::taLeftJustify)
    Zone.Right -= ACote + 4;
  else
    Zone.Left += ACote + 4;
  return Zone;
}

TRect ZoneMarque(const TRect& AClient, Integer ACote, TAlignment AAlignement) {
  // Centres the mark in the height: in a control 17 high, a mark of 13 starts at (17 - 13) / 2 =
  // 2.
  const Integer Haut = (AClient.Height() - ACote) / 2;
  const Integer Gauche = AAlignement == TAlignment::taLeftJustify ? AClient.Right - ACote : AClient.Left;
  return Bounds(Gauche, Haut, ACote, ACote);
}

void PeindreLegende(TCanvas& ACanvas, const TRect& AZone, const String& ALegende, bool AActif, TColor ACouleur) {
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(AActif ? ACouleur : clGrayText);
  // DrawText takes its rectangle by reference and can change it, so it works on a copy.
  TRect Zone = AZone;
  ACanvas.DrawText(ALegende, Zone, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) { SetBounds(Left(), Top(), 97, 17); }

void TCustomCheckBox::SetState(TCheckBoxState AValeur) {
  // Setting the present state again runs nothing. Past this test the new state is stored before
  // Click, so a handler reads the new value.
  if (AValeur == FState) return;
  FState = AValeur;
  Invalidate();
  if (!FClicksDisabled) Click();
}

void TCustomCheckBox::SetChecked(bool AValeur) {
  SetState(AValeur ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

void TCustomCheckBox::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  using enum TCheckBoxState;
  // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
  // checked alternate. A box that code has set to grayed still moves on to checked, whatever
  // AllowGrayed says.
  switch (FState) {
  case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
  case cbChecked: SetState(cbUnchecked); break;
  case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  const TRect Marque = ZoneMarque(ClientRect(), 13, FAlignment);
  // The grayed state shows only as a different fill; the tick is drawn for cbChecked alone.
  LCanvas.Brush().SetColor(FState == TCheckBoxState::cbGrayed ? clBtnFace : clWindow);
  LCanvas.Pen().SetColor(clBtnShadow);
  LCanvas.Rectangle(Marque);
  if (FState == TCheckBoxState::cbChecked) {
    LCanvas.Pen().SetColor(clWindowText);
    // The tick's three points are offsets in the 13-pixel mark. With the mark at (0, 2), the line
    // goes from (3, 8) down to (5, 11) and up to (10, 5).
    LCanvas.MoveTo(Marque.Left + 3, Marque.Top + 6);
    LCanvas.LineTo(Marque.Left + 5, Marque.Top + 9);
    LCanvas.LineTo(Marque.Left + 10, Marque.Top + 3);
  }
  PeindreLegende(LCanvas, ZoneLegende(ClientRect(), 13, FAlignment), GetCaption(), EstActif(), Font().GetColor());
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  // Undoes the tab stop set by TButtonControl. SetChecked then makes the checked button a tab
  // stop, so Tab enters a group at its checked button.
  SetTabStop(false);
  SetBounds(Left(), Top(), 113, 17);
}

void TRadioButton::SetChecked(bool AValeur) {
  // Clicking a radio button that is already checked therefore does nothing and runs no Click.
  if (AValeur == FChecked) return;
  FChecked = AValeur;
  SetTabStop(AValeur);
  Invalidate();
  // Unchecking ends here, which also keeps the loop below from recursing: the others receive
  // SetChecked(false) and never reach the loop. When B is checked while A was, A is unchecked
  // silently, then Click runs once, on B, with a single button of the group checked.
  if (!AValeur) return;
  if (TWinControl* const Parent = GetParent())
    for (Integer I = 0; I < Parent->ControlCount(); ++I)
      if (auto* const Autre = dynamic_cast<TRadioButton*>(Parent->Controls(I));
          Autre && Autre != this && MemeGroupe(Autre))
        Autre->SetChecked(false);
  if (!FClicksDisabled) Click();
}

void TRadioButton::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  Invalidate();
}

void TRadioButton::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  const TRect Marque = ZoneMarque(ClientRect(), 13, FAlignment);
  LCanvas.Brush().SetColor(clWindow);
  LCanvas.Pen().SetColor(clBtnShadow);
  LCanvas.Ellipse(Marque);
  if (FChecked) {
    LCanvas.Brush().SetColor(clWindowText);
    TRect Point = Marque;
    // Leaves a dot 5 pixels wide in the middle of the 13-pixel circle.
    Point.Inflate(-4, -4);
    LCanvas.Ellipse(Point);
  }
  PeindreLegende(LCanvas, ZoneLegende(ClientRect(), 13, FAlignment), GetCaption(), EstActif(), Font().GetColor());
}

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) { SetBounds(Left(), Top(), 121, 17); }

void TScrollBar::SetKind(TScrollBarKind AValeur) {
  if (AValeur == FKind) return;
  FKind = AValeur;
  // Swaps width and height, so a bar of 121 by 17 becomes one of 17 by 121 with the same top left
  // corner.
  SetBounds(Left(), Top(), Height(), Width());
}

void TScrollBar::SetPosition(Integer AValeur) {
  // std::clamp needs its low bound not above its high one, which std::max ensures. Positions up to
  // FMax are accepted here, while Defiler stops a page earlier.
  const Integer Position = std::clamp(AValeur, FMin, std::max(FMin, FMax));
  if (Position == FPosition) return;
  FPosition = Position;
  Invalidate();
  Change();
}

void TScrollBar::SetPageSize(Integer AValeur) {
  if (AValeur == FPageSize) return;
  // The page may be as large as the whole range, counting both ends: with 0 to 100 the largest
  // page is 101.
  if (AValeur < 0 || AValeur > FMax - FMin + 1) throw EInvalidOperation(SScrollBarRange);
  FPageSize = AValeur;
  Invalidate();
}

void TScrollBar::SetParams(Integer APosition, Integer AMin, Integer AMax) {
  // Both checks come before anything is stored, so a refused call leaves the bar unchanged.
  if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(SScrollBarRange);
  FMin = AMin;
  FMax = AMax;
  const Integer Position = std::clamp(APosition, AMin, AMax);
  Invalidate();
  // A new range around the same position only repaints; Change is kept for a position that moved.
  if (Position == FPosition) return;
  FPosition = Position;
  Change();
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode AScrollCode, Integer& AScrollPos) {
  if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
}

// Length along the scrolling direction; Epaisseur is the size across it and also the side of the
// square arrow at each end. Using these two lets the geometry below serve both kinds of bar.
Integer TScrollBar::Longueur() const { return FKind == TScrollBarKind::sbHorizontal ? Width() : Height(); }

Integer TScrollBar::Epaisseur() const { return FKind == TScrollBarKind::sbHorizontal ? Height() : Width(); }

// Places the thumb on the track between the arrows. A bar of 121 by 17 with range 0 to 100, no
// page and position 50 has a track of 121 - 34 = 87 and a thumb of 17, which leaves 70 pixels to
// travel; the thumb starts at 17 + 70 * 50 / 100 = 52 and ends at 69.
TRect TScrollBar::RectCurseur() const {
  const Integer Fleche = Epaisseur();
  const Integer Piste = std::max(0, Longueur() - 2 * Fleche);
  const Integer Etendue = std::max(1, FMax - FMin + 1);
  // With a page, the thumb takes the page's share of the track, but at least 8 pixels so that it
  // can still be grabbed. The products are computed in 64 bits because a large range would
  // overflow an Integer.
  const Integer Taille = FPageSize > 0 ? std::max(8, Integer(Int64(Piste) * FPageSize / Etendue)) : Fleche;
  // The number of steps from FMin to the last full page: with 0 to 100 and a page of 10, 100 - 9 =
  // 91. It is at least 1 because it is used as a divisor; the cap on the next line holds the thumb
  // at the track's end for positions beyond it.
  const Integer Course = std::max(1, FMax - FMin - std::max(0, FPageSize - 1));
  const Integer Debut = Fleche +
                        Integer(Int64(std::max(0, Piste - Taille)) * std::min(FPosition - FMin, Course) / Course);
  return FKind == TScrollBarKind::sbHorizontal ? Rect(Debut, 0, Debut + Taille, Height())
                                               : Rect(0, Debut, Width(), Debut + Taille);
}

// The inverse of RectCurseur, for the thumb's leading edge. In its example of a 121-pixel bar,
// pixel 52 gives (52 - 17) * 100 / 70 = 50. A pixel outside the track gives a position outside the
// range, which Defiler brings back.
Integer TScrollBar::PositionSelonPixel(Integer APixel) const {
  const TRect Curseur = RectCurseur();
  const Integer Taille = FKind == TScrollBarKind::sbHorizontal ? Curseur.Width() : Curseur.Height();
  const Integer Course = std::max(1, Longueur() - 2 * Epaisseur() - Taille);
  const Integer Etendue = FMax - FMin - std::max(0, FPageSize - 1);
  return FMin + Integer(Int64(APixel - Epaisseur()) * Etendue / Course);
}

void TScrollBar::Defiler(TScrollCode ACode, Integer APosition) {
  Integer Position = FPosition;
  switch (ACode) {
  case TScrollCode::scLineUp: Position -= FSmallChange; break;
  case TScrollCode::scLineDown: Position += FSmallChange; break;
  case TScrollCode::scPageUp: Position -= FLargeChange; break;
  case TScrollCode::scPageDown: Position += FLargeChange; break;
  case TScrollCode::scTop: Position = FMin; break;
  case TScrollCode::scBottom: Position = FMax; break;
  case TScrollCode::scTrack:
  case TScrollCode::scPosition: Position = APosition; break;
  case TScrollCode::scEndScroll: break;
  }
  // User scrolling stops where the last page is fully in view: with 0 to 100 and a page of 10,
  // scBottom gives 91, not 100.
  Position = std::clamp(Position, FMin, std::max(FMin, FMax - std::max(0, FPageSize - 1)));
  // Scroll may change Position through its reference, and SetPosition then only holds the result
  // within FMin and FMax. scEndScroll also comes through here, so OnScroll hears of it although
  // the position stays.
  Scroll(ACode, Position);
  SetPosition(Position);
}

void TScrollBar::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !EstActif()) return;
  const bool Horizontale = FKind == TScrollBarKind::sbHorizontal;
  const Integer Pixel = Horizontale ? AX : AY;
  const TRect Curseur = RectCurseur();
  const Integer DebutCurseur = Horizontale ? Curseur.Left : Curseur.Top;
  const Integer FinCurseur = Horizontale ? Curseur.Right : Curseur.Bottom;
  // The arrows are tested before the thumb, and the end bounds are exclusive. With the thumb at 52
  // to 69 on a bar of 121 by 17, pixels 0 to 16 and 104 on are the arrows, 17 to 51 page up and 69
  // to 103 page down. A press on the thumb scrolls nothing and only records where it was gripped.
  if (Pixel < Epaisseur())
    Defiler(TScrollCode::scLineUp);
  else if (Pixel >= Longueur() - Epaisseur())
    Defiler(TScrollCode::scLineDown);
  else if (Pixel < DebutCurseur)
    Defiler(TScrollCode::scPageUp);
  else if (Pixel >= FinCurseur)
    Defiler(TScrollCode::scPageDown);
  else
    FPrise = Pixel - DebutCurseur;
}

void TScrollBar::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  // Tests whether a grip exists, not its value: a thumb gripped on its very first pixel has an
  // offset of 0 and is still being dragged.
  if (!FPrise) return;
  // Taking off the grip's offset keeps the thumb from jumping under the mouse. A thumb at 52
  // gripped at pixel 60 has an offset of 8, so moving to 74 asks for the position at pixel 66.
  const Integer Pixel = (FKind == TScrollBarKind::sbHorizontal ? AX : AY) - *FPrise;
  Defiler(TScrollCode::scTrack, PositionSelonPixel(Pixel));
}

void TScrollBar::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !FPrise) return;
  // The drag ends before the last two notifications, so a mouse move that arrives during a handler
  // no longer scrolls.
  FPrise.reset();
  Defiler(TScrollCode::scPosition, FPosition);
  Defiler(TScrollCode::scEndScroll);
}

bool TScrollBar::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  // A wheel turn already handled by the inherited method does not scroll the bar as well.
  if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (AWheelDelta == 0 || !EstActif()) return false;
  // Only the sign of the delta counts: one wheel event makes one line step, however large it is.
  Defiler(AWheelDelta > 0 ? TScrollCode::scLineUp : TScrollCode::scLineDown);
  return true;
}

void TScrollBar::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(CouleurPiste());
  LCanvas.FillRect(ClientRect());
  LCanvas.Brush().SetColor(CouleurCurseur());
  LCanvas.FillRect(RectCurseur());
  // The two arrows: a triangle at each end.
  const Integer E = Epaisseur(), L = Longueur(), M = E / 2, D = E / 4;
  LCanvas.Brush().SetColor(CouleurFleche());
  LCanvas.Pen().SetColor(CouleurFleche());
  // For a thickness of 17, D is 4 and M is 8: the left triangle has its tip at x = 4 and its base
  // at x = 13. On a length of 121, the right one mirrors it with its tip at 117 and its base at
  // 108.
  if (FKind == TScrollBarKind::sbHorizontal) {
    LCanvas.Polygon({{D, M}, {E - D, D}, {E - D, E - D}});
    LCanvas.Polygon({{L - D, M}, {L - E + D, D}, {L - E + D, E - D}});
  } else {
    LCanvas.Polygon({{M, D}, {D, E - D}, {E - D, E - D}});
    LCanvas.Polygon({{M, L - D}, {D, L - E + D}, {E - D, L - E + D}});
  }
}

// The Qt combo box that tells its VCL control when its list opens and closes.
class TBoiteComboQt final : public QComboBox {
public:
  TBoiteComboQt(TCustomComboBox& ACombo) : QComboBox(&ACombo), FCombo(ACombo) {}

  void showPopup() override {
    // AdjustDropDown goes first because it may set FDroppedWidth, which the next line applies
    // before the list appears.
    FCombo.AdjustDropDown();
    view()->setMinimumWidth(FCombo.FDroppedWidth);
    QComboBox::showPopup();
    FCombo.DropDown();
  }
  void hidePopup() override {
    // Visibility is read before closing, so hiding a list that is not open does not run CloseUp.
    const bool Ouverte = view()->isVisible();
    QComboBox::hidePopup();
    if (Ouverte) FCombo.CloseUp();
  }

private:
  TCustomComboBox& FCombo;
};

// Paints the items of an owner-draw combo box through DrawItem, on a canvas of the item's size.
class TDelegueComboQt final : public QStyledItemDelegate {
public:
  TDelegueComboQt(TCustomComboBox& ACombo) : QStyledItemDelegate(&ACombo), FCombo(ACombo) {}

  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    if (!FCombo.EstOwnerDraw()) {
      QStyledItemDelegate::paint(APeintre, AOption, AIndex);
      return;
    }
    TOwnerDrawState Etat;
    if (AOption.state & QStyle::State_Selected) Etat.Include(TOwnerDrawStateItem::odSelected);
    if (AOption.state & QStyle::State_MouseOver) Etat.Include(TOwnerDrawStateItem::odHotLight);
    if (!(AOption.state & QStyle::State_Enabled)) Etat.Include(TOwnerDrawStateItem::odDisabled);
    // The item is drawn on a bitmap of its own and then copied into place, so DrawItem works in
    // coordinates that start at (0, 0), whatever the item's place in the list.
    TBitmap Image(AOption.rect.width(), AOption.rect.height());
    Image.Canvas().Font().Assign(FCombo.Font());
    FCombo.DrawItem(Image.Canvas(), AIndex.row(), Rect(0, 0, AOption.rect.width(), AOption.rect.height()), Etat);
    APeintre->drawImage(AOption.rect.topLeft(), Image.Image());
  }
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    QSize Taille = QStyledItemDelegate::sizeHint(AOption, AIndex);
    if (FCombo.EstOwnerDraw()) Taille.setHeight(FCombo.FItemHeight);
    return Taille;
  }

private:
  TCustomComboBox& FCombo;
};

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner), FBoite(new TBoiteComboQt(*this)) {
  FBoite->setItemDelegate(new TDelegueComboQt(*this));
  // Every item has the same height: the list of thousands of items is not measured item by item.
  if (auto* const Vue = qobject_cast<QListView*>(FBoite->view())) Vue->setUniformItemSizes(true);
  FBoite->installEventFilter(this);
  setFocusProxy(FBoite);
  SetTabStop(true);
  // Qt emits this signal for a choice made by the user, even of the item already selected, and not
  // when code sets the index. SetItemIndex therefore runs neither Select nor Change.
  QObject::connect(FBoite, &QComboBox::activated, this, [this] {
    Select();
    Change();
  });
  FontChanged();
}

QStringList TCustomComboBox::GetItems() const {
  QStringList Elements;
  for (int I = 0; I < FBoite->count(); ++I)
    Elements << FBoite->itemText(I);
  return Elements;
}

void TCustomComboBox::SetItems(const QStringList& AItems) {
  FBoite->clear();
  FBoite->addItems(AItems);
  if (FSorted) FBoite->model()->sort(0);
  // QComboBox can select the first item by itself when an empty box is filled, so the selection is
  // cleared once the items are in and sorted.
  FBoite->setCurrentIndex(-1);
  ItemsChanged();
}

void TCustomComboBox::AddItem(const String& AItem) {
  FBoite->addItem(AItem);
  if (FSorted) FBoite->model()->sort(0);
  ItemsChanged();
}

void TCustomComboBox::InsertItem(Integer AIndex, const String& AItem) {
  FBoite->insertItem(AIndex, AItem);
  // In a sorted box AIndex holds only until this sort, so the item may end up elsewhere.
  if (FSorted) FBoite->model()->sort(0);
  ItemsChanged();
}

void TCustomComboBox::DeleteItem(Integer AIndex) {
  FBoite->removeItem(AIndex);
  // Runs even when AIndex is out of range, in which case Qt removes nothing.
  ItemsChanged();
}

void TCustomComboBox::ClearItems() {
  FBoite->clear();
  ItemsChanged();
}

Integer TCustomComboBox::GetCount() const { return FBoite->count(); }

String TCustomComboBox::GetItem(Integer AIndex) const { return FBoite->itemText(AIndex); }

Integer TCustomComboBox::GetItemIndex() const { return FBoite->currentIndex(); }

void TCustomComboBox::SetItemIndex(Integer AValeur) { FBoite->setCurrentIndex(AValeur); }

String TCustomComboBox::GetTexte() const { return FBoite->currentText(); }

void TCustomComboBox::SetStyle(TComboBoxStyle AValeur) {
  FStyle = AValeur;
  FBoite->setEditable(AValeur == TComboBoxStyle::csDropDown || AValeur == TComboBoxStyle::csSimple);
  // Qt creates the line edit when the box becomes editable and deletes it when it stops being so.
  // The limit lives in FMaxLength and has to be applied again to the new editor.
  if (FBoite->lineEdit() && FMaxLength > 0) FBoite->lineEdit()->setMaxLength(FMaxLength);
}

void TCustomComboBox::SetSorted(bool AValeur) {
  FSorted = AValeur;
  // Turning sorting off leaves the items in their present order.
  if (AValeur) FBoite->model()->sort(0);
}

Integer TCustomComboBox::GetDropDownCount() const { return FBoite->maxVisibleItems(); }

void TCustomComboBox::SetDropDownCount(Integer AValeur) { FBoite->setMaxVisibleItems(AValeur); }

void TCustomComboBox::SetDroppedWidth(Integer AValeur) { FDroppedWidth = AValeur; }

void TCustomComboBox::SetItemHeight(Integer AValeur) { FItemHeight = AValeur; }

bool TCustomComboBox::GetDroppedDown() const { return FBoite->view()->isVisible(); }

// Goes through the overridden showPopup and hidePopup, so opening or closing by code runs the same
// DropDown and CloseUp as the user does.
void TCustomComboBox::SetDroppedDown(bool AValeur) {
  if (AValeur)
    FBoite->showPopup();
  else
    FBoite->hidePopup();
}

void TCustomComboBox::SetMaxLength(Integer AValeur) {
  FMaxLength = AValeur;
  if (FBoite->lineEdit()) FBoite->lineEdit()->setMaxLength(AValeur > 0 ? AValeur : QLineEditLongueurSansLimite);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DoExit() {
  if (OnExit) OnExit(this);
}

void TCustomComboBox::DrawItem(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // A handler replaces the default painting entirely, background included. In the closed box
  // AIndex is -1 when nothing is selected; the default painting then fills the background and
  // draws an empty text.
  if (OnDrawItem) {
    OnDrawItem(this, AIndex, ARect, AState);
    return;
  }
  ACanvas.Brush().SetColor(AState.Contient(TOwnerDrawStateItem::odSelected) ? clHighlight : clWindow);
  ACanvas.FillRect(ARect);
  ACanvas.TextOut(ARect.Left + 2, ARect.Top + 1, GetItem(AIndex));
}

bool TCustomComboBox::EstOwnerDraw() const {
  return FStyle == TComboBoxStyle::csOwnerDrawFixed || FStyle == TComboBoxStyle::csOwnerDrawVariable;
}

void TCustomComboBox::PeindreBoiteFermee() {
  QStyleOptionComboBox Option;
  Option.initFrom(FBoite);
  // Only the field's area is repainted, leaving the frame and the arrow that Qt has drawn. An
  // empty area, as in a box too small to have a field, is skipped.
  const QRect Zone =
      FBoite->style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, FBoite);
  if (Zone.isEmpty()) return;
  TBitmap Image(Zone.width(), Zone.height());
  Image.Canvas().Font().Assign(Font());
  TOwnerDrawState Etat{TOwnerDrawStateItem::odComboBoxEdit};
  if (FBoite->hasFocus()) Etat.Include(TOwnerDrawStateItem::odFocused);
  DrawItem(Image.Canvas(), GetItemIndex(), Rect(0, 0, Zone.width(), Zone.height()), Etat);
  // Qt allows painting on a widget only while it handles a paint event, so this method may be
  // called only from the Paint case of eventFilter.
  QPainter Peintre(FBoite);
  Peintre.drawImage(Zone.topLeft(), Image.Image());
}

void TCustomComboBox::FontChanged() {
  FBoite->setFont(Font().VersQFont());
  TWinControl::FontChanged();
}

void TCustomComboBox::Resize() {
  FBoite->setGeometry(0, 0, Width(), Height());
  TWinControl::Resize();
}

bool TCustomComboBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FBoite) switch (AEvenement->type()) {
    case QEvent::Paint:
      if (EstOwnerDraw()) {
        // Calling event directly does not go through the filters again, so there is no recursion.
        // Qt draws the box first, the item is painted over it, and returning true keeps Qt from
        // drawing the box a second time.
        FBoite->event(AEvenement);
        PeindreBoiteFermee();
        return true;
      }
      break;
    case QEvent::FocusOut:
      // A focus lost while the list is open is not an exit: the user is still working in the combo
      // box.
      if (!FBoite->view()->isVisible()) DoExit();
      break;
    default: break;
    }
  return TWinControl::eventFilter(AObjet, AEvenement);
}
