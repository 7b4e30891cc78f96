/*
 * Carries VCL control behaviour on Qt widgets: Qt events come in through the overridden handlers,
 * are translated into VCL buttons, key codes and shift states, and go on to virtual methods that
 * call the On… handlers. Placement runs the other way: a change of bounds, alignment or visibility
 * asks the parent to realign, and the parent computes its controls' rectangles together before
 * moving the widgets. FControls holds a parent's controls in an order that also decides
 * tabulation, and SetParent and the destructors keep it in step with FParent. Fonts and colours
 * flow down the same tree, to the controls that follow their parent.
 */
#include "vcl/controles/Controls.h"

#include "plateforme/ALaSortie.h"
#include "vcl/controles/Bulles.h"
#include "vcl/controles/GlisserDeposer.h"
#include "vcl/controles/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The keypad's plus has a code of its own (VK_ADD), which lists and trees use as "add".
Word CodeToucheClavier(const QKeyEvent& AEvenement) {
  constexpr Word ToucheAjouter = 0x6B;
  if (AEvenement.key() == Qt::Key_Plus && AEvenement.modifiers().testFlag(Qt::KeypadModifier)) return ToucheAjouter;
  return CodeToucheVcl(AEvenement.key());
}

// The canvas of a self-painting control has a device only while it paints, even when the painting raises.
template <typename F>
void PeindreSurCanvas(TCanvasQt& ACanvas, QWidget* AControle, F APeindre) {
  ACanvas.SetPeripherique(AControle);
  const TALaSortie Detacher([&ACanvas] { ACanvas.SetPeripherique(nullptr); });
  APeindre();
}

// A numbered message posted to a control.
class TEvenementMessage final : public QEvent {
public:
  static QEvent::Type TypeMessage() {
    // Registration happens once, on the first call. A second registration would yield another
    // number, and TControl::event would no longer recognise messages already posted.
    static const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return Type;
  }
  TEvenementMessage(Cardinal AMessage, Int64 AWParam, Int64 ALParam)
      : QEvent(TypeMessage()), Message(AMessage), WParam(AWParam), LParam(ALParam) {}

  Cardinal Message;
  Int64 WParam;
  Int64 LParam;
};

TMouseButton BoutonVcl(Qt::MouseButton ABouton) {
  switch (ABouton) {
  case Qt::RightButton: return TMouseButton::mbRight;
  case Qt::MiddleButton: return TMouseButton::mbMiddle;
  default: return TMouseButton::mbLeft;
  }
}

// Coordinates are cut toward zero, not rounded: 12.7 gives 12.
TPoint PointDe(const QPointF& APoint) { return {Integer(APoint.x()), Integer(APoint.y())}; }

}  // namespace

QCursor CurseurQt(TCursor ACurseur) {
  // Positive numbers are looked up in Screen. Below, crDefault, crArrow and numbers without a case
  // all end as the arrow.
  if (ACurseur > 0) return Screen().GetCursors(ACurseur);
  switch (ACurseur) {
  case crNone: return Qt::BlankCursor;
  case crCross: return Qt::CrossCursor;
  case crIBeam: return Qt::IBeamCursor;
  case crSizeNESW: return Qt::SizeBDiagCursor;
  case crSizeNS: return Qt::SizeVerCursor;
  case crSizeNWSE: return Qt::SizeFDiagCursor;
  case crSizeWE: return Qt::SizeHorCursor;
  case crHourGlass: return Qt::WaitCursor;
  case crDrag: return Qt::DragMoveCursor;
  case crNo: return Qt::ForbiddenCursor;
  case crAppStart: return Qt::BusyCursor;
  case crHelp: return Qt::WhatsThisCursor;
  case crHandPoint: return Qt::PointingHandCursor;
  case crSizeAll: return Qt::SizeAllCursor;
  default: return Qt::ArrowCursor;
  }
}

Word CodeToucheVcl(int ACleQt) {
  // Qt's values for A to Z and 0 to 9 are the character codes themselves, so they pass unchanged.
  // Function keys are shifted to their own range: F5 gives 0x70 + 4 = 0x74, while F13 falls
  // through to 0.
  if (ACleQt >= Qt::Key_A && ACleQt <= Qt::Key_Z) return Word(ACleQt);
  if (ACleQt >= Qt::Key_0 && ACleQt <= Qt::Key_9) return Word(ACleQt);
  if (ACleQt >= Qt::Key_F1 && ACleQt <= Qt::Key_F12) return Word(VK_F1 + (ACleQt - Qt::Key_F1));
  switch (ACleQt) {
  case Qt::Key_Backspace: return VK_BACK;
  // Qt reports Shift+Tab as Key_Backtab. Both give VK_TAB, and the shift state alone tells them
  // apart.
  case Qt::Key_Tab:
  case Qt::Key_Backtab: return VK_TAB;
  case Qt::Key_Return:
  case Qt::Key_Enter: return VK_RETURN;
  case Qt::Key_Shift: return VK_SHIFT;
  case Qt::Key_Control: return VK_CONTROL;
  case Qt::Key_Alt: return VK_MENU;
  case Qt::Key_Escape: return VK_ESCAPE;
  case Qt::Key_Space: return VK_SPACE;
  case Qt::Key_PageUp: return VK_PRIOR;
  case Qt::Key_PageDown: return VK_NEXT;
  case Qt::Key_End: return VK_END;
  case Qt::Key_Home: return VK_HOME;
  case Qt::Key_Left: return VK_LEFT;
  case Qt::Key_Up: return VK_UP;
  case Qt::Key_Right: return VK_RIGHT;
  case Qt::Key_Down: return VK_DOWN;
  case Qt::Key_Insert: return VK_INSERT;
  case Qt::Key_Delete: return VK_DELETE;
  default: return 0;
  }
}

TShiftState EtatTouchesVcl(Qt::KeyboardModifiers AModificateurs, Qt::MouseButtons ABoutons) {
  TShiftState Resultat;
  if (AModificateurs & Qt::ShiftModifier) Resultat.Include(TShiftStateItem::ssShift);
  if (AModificateurs & Qt::AltModifier) Resultat.Include(TShiftStateItem::ssAlt);
  if (AModificateurs & Qt::ControlModifier) Resultat.Include(TShiftStateItem::ssCtrl);
  if (ABoutons & Qt::LeftButton) Resultat.Include(TShiftStateItem::ssLeft);
  if (ABoutons & Qt::RightButton) Resultat.Include(TShiftStateItem::ssRight);
  if (ABoutons & Qt::MiddleButton) Resultat.Include(TShiftStateItem::ssMiddle);
  return Resultat;
}

TControl::TControl(TComponent* AOwner) : QWidget(nullptr), TComponent(AOwner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover, false);
}

// The control leaves the drag and drop state and its parent's list while it is still a TControl,
// so neither keeps a pointer to it. RetirerControle also clears FParent.
TControl::~TControl() {
  TGlisserDeposer::Oublier(this);
  Destroying();
  if (FParent) FParent->RetirerControle(this);
}

// The climb stops at the first form met, starting with the control itself. If that form does not
// preview keys the answer is nullptr, even when a form further out does.
TControl* TControl::FicheApercuClavier() const {
  for (const TControl* Controle = this; Controle; Controle = Controle->FParent)
    if (Controle->EstFiche()) return Controle->GetKeyPreview() ? const_cast<TControl*>(Controle) : nullptr;
  return nullptr;
}

// The result climbs from parent to parent until an override takes it; a plain control without a
// parent drops it.
void TControl::FixerResultatModal(Integer AResultat) {
  if (FParent) FParent->FixerResultatModal(AResultat);
}

// The order matters. The Qt parent is set before InsererControle, because that call rebuilds the
// tab order and Qt only chains widgets of the same window. The anchors' origin is recorded before
// the parent realigns, so it holds the position the control arrived with.
void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FParent) FParent->RetirerControle(this);
  FParent = AParent;
  AppliquerParent(AParent);
  if (AParent) {
    AParent->InsererControle(this);
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    MemoriserAncrage();
    NotifierParentAlign();
  }
}

void TControl::AppliquerParent(TWinControl* AParent) {
  QWidget::setParent(AParent);
  // QWidget::setParent hides the widget, so the control's own flag has to be applied again after
  // each move.
  if (AParent) QWidget::setVisible(FVisible);
}

// Shared by SetBounds and the parent's alignment. Equal bounds return at once, so a realignment
// that changes nothing triggers no Resize; a mere move triggers none either.
void TControl::PlacerWidget(const TRect& ABounds) {
  if (ABounds == BoundsRect()) return;
  const bool Taille = ABounds.Width() != Width() || ABounds.Height() != Height();
  if (isWindow()) {
    // A window's position is that of its frame, as the VCL's Left and Top are.
    move(ABounds.Left, ABounds.Top);
    resize(ABounds.Width(), ABounds.Height());
  } else {
    setGeometry(ABounds.VersQRect());
  }
  // A hidden widget would get its resize event only when shown: it is handled now, once.
  if (Taille && !isVisible()) {
    setAttribute(Qt::WA_PendingResizeEvent, false);
    Resize();
  }
}

// Only the size passes through the constraints. The origin is recorded after the move and before
// the parent realigns, so anchors start from the bounds asked for here, after constraints.
void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  PlacerWidget(Bounds(ALeft, ATop, FConstraints.Largeur(AWidth), FConstraints.Hauteur(AHeight)));
  MemoriserAncrage();
  NotifierParentAlign();
}

// Stores the control's bounds together with the parent's client size at that moment, the pair
// ElementAlignement hands to the align rules. While the parent is aligning nothing is recorded: a
// Resize handler that calls SetBounds then would otherwise replace the origin with a half-finished
// layout.
void TControl::MemoriserAncrage() {
  if (!FParent || FParent->FAlignementEnCours) return;
  FBoundsOrigine = BoundsRect();
  const TRect Client = FParent->ClientRect();
  FParentOrigine = {Client.Width(), Client.Height()};
}

// A parent already aligning is not asked again, since the change may come from its own placement
// of this control.
void TControl::NotifierParentAlign() {
  if (FParent && !FParent->FAlignementEnCours) FParent->Realign();
}

TPoint TControl::ClientToScreen(const TPoint& APoint) const {
  const QPoint P = mapToGlobal(APoint.VersQPoint());
  return {P.x(), P.y()};
}

TPoint TControl::ScreenToClient(const TPoint& APoint) const {
  const QPoint P = mapFromGlobal(APoint.VersQPoint());
  return {P.x(), P.y()};
}

void TControl::SetAlign(TAlign AAlign) {
  if (AAlign == FAlign) return;
  FAlign = AAlign;
  NotifierParentAlign();
}

void TControl::SetAlignWithMargins(bool AValeur) {
  if (AValeur == FAlignWithMargins) return;
  FAlignWithMargins = AValeur;
  NotifierParentAlign();
}

// New anchors count from the present position, so the origin is taken afresh. Nothing moves until
// the parent next realigns.
void TControl::SetAnchors(TAnchors AAnchors) {
  FAnchors = AAnchors;
  MemoriserAncrage();
}

void TControl::SetConstraints(const TSizeConstraints& AConstraints) {
  // Setting the present bounds again passes them through the new limits, so a control that is now
  // too large or too small is corrected at once.
  FConstraints = AConstraints;
  SetBounds(Left(), Top(), Width(), Height());
}

void TControl::SetVisible(bool AVisible) {
  // An unchanged flag ends the call only when the widget already agrees with it or there is no
  // parent. With a parent, a flag of true on a widget that is not showing goes on and applies it
  // again.
  if (AVisible == FVisible && (AVisible == isVisible() || !FParent)) return;
  FVisible = AVisible;
  if (FParent || isWindow()) QWidget::setVisible(AVisible);
  VisibleChanged();
  NotifierParentAlign();
}

void TControl::SetEnabled(bool AEnabled) {
  FEnabled = AEnabled;
  QWidget::setEnabled(AEnabled);
}

void TControl::SetText(const String& AText) {
  if (AText == FText) return;
  FText = AText;
  TextChanged();
}

// While the control follows its parent the question climbs, up to the first ancestor that has its
// own setting. Without a parent the control's own flag answers.
bool TControl::GetShowHint() const {
  if (FParentShowHint && FParent) return FParent->GetShowHint();
  return FShowHint;
}

void TControl::SetShowHint(bool AValeur) {
  FShowHint = AValeur;
  FParentShowHint = false;
}

void TControl::SetCursor(TCursor ACursor) {
  FCursor = ACursor;
  // Unsetting lets Qt show the parent's cursor over this control; setting an arrow here would hide
  // it.
  if (ACursor == crDefault)
    unsetCursor();
  else
    setCursor(CurseurQt(ACursor));
}

// The link to the parent is cut even when the font given equals the present one. Otherwise the new
// font goes down to the controls that follow, through ParentFontChanged, which repeats the step at
// each level.
void TControl::SetFont(const TFont& AFont) {
  FParentFont = false;
  if (FFont.Egal(AFont)) return;
  FFont.Assign(AFont);
  FontChanged();
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(this))
    for (TControl* Controle : Conteneur->FControls)
      if (Controle->FParentFont) Controle->ParentFontChanged();
}

void TControl::SetParentFont(bool AValeur) {
  FParentFont = AValeur;
  if (AValeur) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // An equal font ends the descent here, so the controls below are not visited. This relies on
  // followers having been updated whenever this control's font last changed.
  if (!FParent || FFont.Egal(FParent->FFont)) return;
  FFont.Assign(FParent->FFont);
  FontChanged();
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(this))
    for (TControl* Controle : Conteneur->FControls)
      if (Controle->FParentFont) Controle->ParentFontChanged();
}

void TControl::SetColor(TColor AColor) {
  FParentColor = false;
  if (AColor == FColor) return;
  FColor = AColor;
  ColorChanged();
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(this))
    for (TControl* Controle : Conteneur->FControls)
      if (Controle->FParentColor) Controle->ParentColorChanged();
}

void TControl::ColorChanged() {
  QPalette Palette = palette();
  // The colour goes into the palette's Window role, which Qt uses to fill the background of
  // widgets with autoFillBackground. A widget without it must paint the colour itself.
  Palette.setColor(QPalette::Window, CouleurVersQColor(FColor));
  setPalette(Palette);
  update();
}

void TControl::SetParentColor(bool AValeur) {
  FParentColor = AValeur;
  if (AValeur) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParent || FColor == FParent->FColor) return;
  FColor = FParent->FColor;
  ColorChanged();
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(this))
    for (TControl* Controle : Conteneur->FControls)
      if (Controle->FParentColor) Controle->ParentColorChanged();
}

Integer TControl::GetPixelsPerInch() const { return Screen().GetPixelsPerInch(); }

// Scales this control, then its controls, with their alignment held back until the last one is
// done. A font that follows the parent is not scaled but fetched at the end, when the parent's is
// already scaled; scaling it here too would apply the factor twice.
void TControl::ChangeScale(Integer AM, Integer AD) {
  if (AM == AD || AD == 0) return;
  // The product is made in 64 bits so it cannot overflow before the division, and the quotient is
  // cut toward zero: 13 at 120 / 96 is 16.25 and gives 16, a height of -11 gives -13.
  auto Echelle = [&](Integer AValeur) { return Integer(Int64(AValeur) * AM / AD); };
  if (!FParentFont) FFont.SetHeight(Echelle(FFont.GetHeight()));
  SetBounds(Echelle(Left()), Echelle(Top()), Echelle(Width()), Echelle(Height()));
  if (auto* const Conteneur = dynamic_cast<TWinControl*>(this)) {
    Conteneur->DisableAlign();
    for (TControl* Controle : Conteneur->FControls)
      Controle->ChangeScale(AM, AD);
    Conteneur->EnableAlign();
  }
  if (FParentFont) ParentFontChanged();
}

// An identifier has one timer at most: setting it again stops the earlier one and starts the count
// anew. The interval is at least 1 ms, because Qt fires a zero timer on each turn of the event
// loop and refuses a negative one.
void TControl::SetTimer(Cardinal AId, Integer AIntervalle) {
  KillTimer(AId);
  FTimers[AId] = startTimer(std::max(1, AIntervalle));
}

void TControl::KillTimer(Cardinal AId) {
  const auto Position = FTimers.find(AId);
  if (Position == FTimers.end()) return;
  killTimer(Position->second);
  FTimers.erase(Position);
}

void TControl::PostMessage(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  // Qt owns the posted event: it deletes it after delivery, or with the control if that goes
  // first, so no message reaches a destroyed control.
  QCoreApplication::postEvent(this, new TEvenementMessage(AMessage, AWParam, ALParam));
}

TElementAlignement TControl::ElementAlignement() const {
  TElementAlignement Element;
  Element.Align = FAlign;
  // The control's own flag is used rather than isVisible, so the layout can be computed before the
  // window is shown.
  Element.Visible = FVisible;
  Element.Bounds = BoundsRect();
  Element.AlignWithMargins = FAlignWithMargins;
  Element.Margins = FMargins;
  Element.Constraints = FConstraints;
  Element.Anchors = FAnchors;
  Element.BoundsOrigine = FBoundsOrigine;
  Element.ParentOrigine = FParentOrigine;
  return Element;
}

void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
}

void TControl::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  if (OnMouseMove) OnMouseMove(this, AShift, AX, AY);
}

void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::KeyDown(Word& AKey, TShiftState AShift) {
  if (OnKeyDown) OnKeyDown(this, AKey, AShift);
}

void TControl::KeyUp(Word& AKey, TShiftState AShift) {
  if (OnKeyUp) OnKeyUp(this, AKey, AShift);
}

void TControl::KeyPress(QChar& AKey) {
  if (OnKeyPress) OnKeyPress(this, AKey);
}

bool TControl::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  bool Traite = false;
  if (OnMouseWheel) OnMouseWheel(this, AShift, AWheelDelta, AMousePos, Traite);
  return Traite;
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::HintShow(THintInfo&) { return true; }

bool TControl::WantSpecialKey(Word, TShiftState) { return false; }

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

bool TControl::event(QEvent* AEvenement) {
  if (AEvenement->type() == TEvenementMessage::TypeMessage()) {
    const auto* const Message = static_cast<TEvenementMessage*>(AEvenement);
    MessageRecu(Message->Message, Message->WParam, Message->LParam);
    return true;
  }
  if (AEvenement->type() == QEvent::ToolTip) {
    const auto* const Aide = static_cast<QHelpEvent*>(AEvenement);
    THintInfo Infos;
    Infos.HintControl = this;
    Infos.CursorPos = {Aide->pos().x(), Aide->pos().y()};
    Infos.CursorRect = ClientRect();
    Infos.HintPos = {Aide->globalPos().x(), Aide->globalPos().y()};
    Infos.HintStr = FHint;
    TGestionnaireBulles* const Bulles = TGestionnaireBulles::Instance();
    // HintShow is asked only when hints are on, and may rewrite Infos. The text is therefore
    // tested afterwards: a handler can supply one where FHint is empty, or empty it to show
    // nothing.
    const bool Montrer = GetShowHint() && HintShow(Infos) && !Infos.HintStr.isEmpty();
    if (Bulles) {
      if (Montrer)
        Bulles->Afficher(this, Infos);
      else
        Bulles->Masquer();
    } else if (Montrer)
      QToolTip::showText(Aide->globalPos(), Infos.HintStr, this, QRect(),
                         Infos.HideTimeout > 0 ? Infos.HideTimeout : -1);
    else
      QToolTip::hideText();
    return true;
  }
  if (AEvenement->type() == QEvent::KeyPress) {
    auto* const Touche = static_cast<QKeyEvent*>(AEvenement);
    // QWidget::event would use Tab to move the focus before keyPressEvent sees it. A control that
    // wants the key gets it here, and returning true keeps the focus where it is.
    if ((Touche->key() == Qt::Key_Tab || Touche->key() == Qt::Key_Backtab) &&
        WantSpecialKey(VK_TAB, EtatTouchesVcl(Touche->modifiers()))) {
      keyPressEvent(Touche);
      return true;
    }
  }
  return QWidget::event(AEvenement);
}

void TControl::mousePressEvent(QMouseEvent* AEvenement) {
  const TPoint P = PointDe(AEvenement->position());
  if (AEvenement->button() == Qt::LeftButton) {
    // Only a left press arms the click. Qt sends a double click in place of the second press, and
    // that handler does not arm it, so the release that follows a double click raises no second
    // Click.
    FCliquePresse = true;
    TGlisserDeposer::Appui(this, P);
  }
  MouseDown(BoutonVcl(AEvenement->button()), EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons()), P.X, P.Y);
}

void TControl::mouseMoveEvent(QMouseEvent* AEvenement) {
  const TPoint P = PointDe(AEvenement->position());
  MouseMove(EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons()), P.X, P.Y);
}

void TControl::mouseReleaseEvent(QMouseEvent* AEvenement) {
  const TPoint P = PointDe(AEvenement->position());
  // The click is decided and disarmed before MouseUp runs, so code called from there finds the
  // flag already cleared. Click comes after MouseUp, and only if the button was released inside
  // the client area.
  const bool Clic = AEvenement->button() == Qt::LeftButton && FCliquePresse;
  if (AEvenement->button() == Qt::LeftButton) FCliquePresse = false;
  MouseUp(BoutonVcl(AEvenement->button()), EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons()), P.X, P.Y);
  if (Clic && ClientRect().Contains(P)) Click();
}

void TControl::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  const TPoint P = PointDe(AEvenement->position());
  TShiftState Etat = EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons());
  Etat.Include(TShiftStateItem::ssDouble);
  if (AEvenement->button() == Qt::LeftButton) DblClick();
  MouseDown(BoutonVcl(AEvenement->button()), Etat, P.X, P.Y);
}

void TControl::wheelEvent(QWheelEvent* AEvenement) {
  const TPoint P = PointDe(AEvenement->position());
  // An ignored event goes on to the Qt parent, so an unhandled wheel turn can still scroll a
  // container. The delta is Qt's, 120 for one notch of an ordinary wheel.
  if (DoMouseWheel(EtatTouchesVcl(AEvenement->modifiers(), AEvenement->buttons()), AEvenement->angleDelta().y(), P))
    AEvenement->accept();
  else
    AEvenement->ignore();
}

// The previewing form sees the key first, then the control. Both receive the code by reference,
// and setting it to 0 consumes the key. A form that handles its own key is not called twice.
void TControl::keyPressEvent(QKeyEvent* AEvenement) {
  Word Touche = CodeToucheClavier(*AEvenement);
  const TShiftState Etat = EtatTouchesVcl(AEvenement->modifiers());
  TControl* const Fiche = FicheApercuClavier();
  if (Fiche && Fiche != this) Fiche->KeyDown(Touche, Etat);
  if (Touche != 0) KeyDown(Touche, Etat);
  // A code of 0 means consumed only for keys that CodeToucheVcl knows. Return set to 0 by a
  // handler sends no character, whereas a comma, which has no code, still reaches KeyPress. Only
  // the first character of the text is sent.
  if (!AEvenement->text().isEmpty() && (Touche != 0 || CodeToucheVcl(AEvenement->key()) == 0)) {
    QChar Caractere = AEvenement->text().at(0);
    if (Fiche && Fiche != this) Fiche->KeyPress(Caractere);
    if (!Caractere.isNull()) KeyPress(Caractere);
  }
  // Accepting keeps Qt from offering the key to the parent widgets, which would otherwise handle
  // it a second time.
  AEvenement->accept();
}

bool TControl::TransmettreToucheEditeur(const QKeyEvent& AEvenement, Word& ATouche, TShiftState AEtat,
                                        const std::function<void(const QString&)>& AInserer) {
  TControl* const Fiche = FicheApercuClavier();
  // A key without a code skips this stage and goes straight to its character, so a 0 found after
  // the calls can only mean that a handler consumed it.
  if (ATouche != 0) {
    if (Fiche) Fiche->KeyDown(ATouche, AEtat);
    if (ATouche != 0) KeyDown(ATouche, AEtat);
    if (ATouche == 0) return true;
  }
  if (!AEvenement.text().isEmpty()) {
    const QChar Initial = AEvenement.text().at(0);
    QChar Caractere = Initial;
    if (Fiche) Fiche->KeyPress(Caractere);
    if (!Caractere.isNull()) KeyPress(Caractere);
    if (Caractere.isNull()) return true;
    // If a handler turns 'a' into 'A', AInserer types "A" and the answer is true, so the editor
    // must not type its own 'a'. An untouched character gives false and is left to the editor.
    if (Caractere != Initial) {
      AInserer(QString(Caractere));
      return true;
    }
  }
  return false;
}

void TControl::keyReleaseEvent(QKeyEvent* AEvenement) {
  Word Touche = CodeToucheClavier(*AEvenement);
  const TShiftState Etat = EtatTouchesVcl(AEvenement->modifiers());
  TControl* const Fiche = FicheApercuClavier();
  if (Fiche && Fiche != this) Fiche->KeyUp(Touche, Etat);
  if (Touche != 0) KeyUp(Touche, Etat);
  AEvenement->accept();
}

void TControl::enterEvent(QEnterEvent*) { MouseEnter(); }

void TControl::leaveEvent(QEvent*) { MouseLeave(); }

void TControl::resizeEvent(QResizeEvent*) { Resize(); }

void TControl::changeEvent(QEvent* AEvenement) {
  // Qt sends this change also when a parent is enabled or disabled, so EnabledChanged follows the
  // effective state, not just calls to SetEnabled.
  if (AEvenement->type() == QEvent::EnabledChange) EnabledChanged();
  QWidget::changeEvent(AEvenement);
}

void TControl::timerEvent(QTimerEvent* AEvenement) {
  for (const auto& [Id, IdQt] : FTimers)
    if (IdQt == AEvenement->timerId()) {
      // The return must follow at once: TimerTick may call SetTimer or KillTimer, which change the
      // map this loop is walking.
      TimerTick(Id);
      return;
    }
  QWidget::timerEvent(AEvenement);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::ClickFocus);
  // The TControl constructor leaves the palette alone, so the initial colour is applied here for
  // the automatic background to show it.
  ColorChanged();
}

TWinControl::~TWinControl() {
  // Marking the destruction first stops RetirerControle from realigning as each control leaves.
  // The loop below ends because each control freed removes itself from FControls, and it must run
  // here, while that list still exists.
  Destroying();
  // A control goes with its parent, as in the VCL; it leaves the list and its owner's itself.
  while (!FControls.empty())
    FControls.back()->Free();
}

void TWinControl::InsererControle(TControl* AControl) {
  FControls.push_back(AControl);
  ReordonnerTabulation();
}

void TWinControl::RetirerControle(TControl* AControl) {
  std::erase(FControls, AControl);
  AControl->FParent = nullptr;
  if (!ComponentState().Contient(TComponentStateItem::csDestroying)) Realign();
}

void TWinControl::SetPadding(const TPadding& APadding) {
  FPadding = APadding;
  Realign();
}

void TWinControl::EnableAlign() {
  // Calls nest: after two DisableAlign, the first EnableAlign only lowers the count to 1 and the
  // second realigns. A surplus EnableAlign does nothing, so the count never turns negative.
  if (FAlignDesactive > 0 && --FAlignDesactive == 0) Realign();
}

void TWinControl::Realign() {
  if (FAlignDesactive > 0 || FAlignementEnCours) return;
  // The flag blocks re-entry: moving a control can run its Resize handlers, which may ask this
  // parent to realign. It also tells MemoriserAncrage to keep the recorded origins.
  FAlignementEnCours = true;
  TRect Zone = ClientRect();
  AlignControls(Zone);
  FAlignementEnCours = false;
}

// The rectangles are computed on copies first and the widgets moved afterwards, so one control's
// handlers cannot disturb the calculation for the next. Elements and FControls are matched by
// index and must keep the same order.
void TWinControl::AlignControls(TRect& ARect) {
  std::vector<TElementAlignement> Elements;
  Elements.reserve(FControls.size());
  for (const TControl* Controle : FControls)
    Elements.push_back(Controle->ElementAlignement());
  AlignerElements(ARect, FPadding, Elements);
  for (std::size_t I = 0; I < FControls.size(); ++I) {
    TControl* const Controle = FControls[I];
    const TElementAlignement& Element = Elements[I];
    const bool Ancre = Element.Anchors != TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    // An unaligned control with the default left and top anchors stays where it was put, and
    // alCustom is left alone too. Other anchors need a move even without alignment, since the
    // parent's size affects them.
    if (Element.Align == TAlign::alCustom || (Element.Align == TAlign::alNone && !Ancre)) continue;
    Controle->PlacerWidget(Element.Bounds);
  }
}

void TWinControl::Resize() {
  // The controls are placed before OnResize is called, so a handler reads their new bounds.
  Realign();
  TControl::Resize();
}

void TWinControl::SetTabStop(bool AValeur) {
  FTabStop = AValeur;
  setFocusPolicy(AValeur ? Qt::StrongFocus : Qt::ClickFocus);
  if (TWinControl* const Parent = GetParent()) Parent->ReordonnerTabulation();
}

// The rank counts the windowed controls ahead of this one, including those without a tab stop;
// graphic controls in the same list do not count.
Integer TWinControl::GetTabOrder() const {
  const TWinControl* const Parent = GetParent();
  if (!Parent) return -1;
  Integer Ordre = 0;
  for (const TControl* Controle : Parent->FControls) {
    if (Controle == this) return Ordre;
    if (dynamic_cast<const TWinControl*>(Controle)) ++Ordre;
  }
  return -1;
}

void TWinControl::SetTabOrder(Integer AOrdre) {
  TWinControl* const Parent = GetParent();
  if (!Parent) return;
  std::vector<TControl*>& Liste = Parent->FControls;
  // The control is taken out first so that it does not count itself. With A, B, C, moving C to 1
  // leaves A, B, stops after A and gives A, C, B. An order past the end appends, a negative one
  // puts it first.
  std::erase(Liste, this);
  Integer Ordre = 0;
  auto Position = Liste.begin();
  for (; Position != Liste.end() && Ordre < AOrdre; ++Position)
    if (dynamic_cast<TWinControl*>(*Position)) ++Ordre;
  Liste.insert(Position, this);
  Parent->ReordonnerTabulation();
}

void TWinControl::ReordonnerTabulation() {
  QWidget* Precedent = nullptr;
  for (TControl* Controle : FControls) {
    auto* const Fenetre = dynamic_cast<TWinControl*>(Controle);
    if (!Fenetre || !Fenetre->FTabStop) continue;
    // Qt takes the order in pairs, so each tab stop is chained to the one before it: A to B, then
    // B to C.
    if (Precedent) QWidget::setTabOrder(Precedent, Fenetre);
    Precedent = Fenetre;
  }
}

bool TWinControl::CanFocus() const {
  // One hidden or disabled ancestor is enough to refuse. The walk reads the VCL flags, not whether
  // the widget is on screen.
  for (const TControl* Controle = this; Controle; Controle = Controle->GetParent())
    if (!Controle->GetVisible() || !Controle->GetEnabled()) return false;
  return focusPolicy() != Qt::NoFocus;
}

void TWinControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  // Qt no longer clears the background before painting, which avoids flicker but obliges Paint to
  // cover the whole surface; what it leaves out is undefined.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

void TCustomControl::paintEvent(QPaintEvent*) {
  PeindreSurCanvas(FCanvas, this, [this] { Paint(); });
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { setFocusPolicy(Qt::NoFocus); }

void TGraphicControl::paintEvent(QPaintEvent*) {
  PeindreSurCanvas(FCanvas, this, [this] { Paint(); });
}
