/*
 * Implements forms and a scrolling container over Qt widgets. Qt's close event is turned into
 * Close, which asks CloseQuery, then lets DoClose choose the action. During a modal run Close only
 * records a result, and the wait condition in ShowModal asks the question instead. TScrollBox
 * keeps its own scroll position, moves its unaligned children when a bar changes value and
 * recomputes its bars after each alignment.
 */
#include "vcl/formes/Forms.h"

#include "vcl/controles/Screen.h"
#include "vcl/controles/StdCtrls.h"
#include "vcl/formes/Application.h"
#include "vcl/menus/Menus.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  setWindowFlag(Qt::Window);
  AppliquerStyle();
  Screen().FForms.push_back({this, this});
}

TCustomForm::~TCustomForm() {
  Destroying();
  // The screen's list and Application() both refer to the form, so both entries are dropped here
  // before they can dangle.
  std::erase_if(Screen().FForms, [this](const TScreen::TFicheListee& AListee) { return AListee.Fiche == this; });
  if (Application().GetMainForm() == this) Application().SetMainForm(nullptr);
}

void TCustomForm::AppliquerParent(TWinControl* AParent) {
  if (AParent) {
    QWidget::setParent(AParent, Qt::Widget);
    // QWidget::setParent hides the widget, so the visibility kept by the control is applied again.
    QWidget::setVisible(GetVisible());
  } else {
    QWidget::setParent(nullptr, Qt::Window);
    AppliquerStyle();
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle AStyle) {
  FBorderStyle = AStyle;
  AppliquerStyle();
}

void TCustomForm::SetDeplacementParCorps(bool AValeur) {
  FDeplacementParCorps = AValeur;
  AppliquerStyle();
}

void TCustomForm::AppliquerStyle() {
  // An embedded form keeps its plain widget flags; window flags would detach it from its parent.
  if (GetParent()) return;
  // Read before the flags change, because setWindowFlags hides the widget and a visible form must
  // be shown again.
  const bool Visible = isVisible();
  Qt::WindowFlags Drapeaux = Qt::Window;
  switch (FBorderStyle) {
  case TFormBorderStyle::bsNone: Drapeaux |= Qt::FramelessWindowHint; break;
  case TFormBorderStyle::bsDialog: Drapeaux = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
  case TFormBorderStyle::bsToolWindow:
  case TFormBorderStyle::bsSizeToolWin: Drapeaux = Qt::Tool; break;
  default: break;
  }
  // Dragging by the body removes the frame whatever the border style: bsDialog then gives a
  // fixed-size dialog that is also frameless.
  if (FDeplacementParCorps) Drapeaux |= Qt::FramelessWindowHint;
  setWindowFlags(Drapeaux);
  if (Visible) show();
}

void TCustomForm::AppliquerPosition() {
  if (FPositionAppliquee || GetParent()) return;
  // Placed once only, at the first showing without a parent, so that a form moved afterwards keeps
  // its place when hidden and shown again.
  FPositionAppliquee = true;
  const TCustomForm* Reference = nullptr;
  if (FPosition == TPosition::poMainFormCenter) Reference = Application().GetMainForm();
  if (FPosition == TPosition::poOwnerFormCenter) Reference = dynamic_cast<TCustomForm*>(Owner());
  TRect Zone;
  // A missing or hidden reference, or the form itself, falls back to the work area. The main form
  // with poMainFormCenter is therefore centred on the screen.
  if (Reference && Reference != this && Reference->isVisible())
    Zone = Reference->BoundsRect();
  else if (FPosition == TPosition::poScreenCenter || FPosition == TPosition::poDesktopCenter ||
           FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter)
    Zone = Screen().WorkAreaRect();
  else
    return;
  // With a zone at 0, 0 of 1920 by 1040 and a form of 800 by 600, Left is (1920 - 800) / 2 = 560
  // and Top is (1040 - 600) / 2 = 220.
  SetBounds(Zone.Left + (Zone.Width() - Width()) / 2, Zone.Top + (Zone.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::TextChanged() { setWindowTitle(GetText()); }

void TCustomForm::VisibleChanged() {
  if (GetVisible()) {
    // The position comes first, so that OnShow sees the final bounds and may still change them.
    AppliquerPosition();
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
}

TModalResult TCustomForm::ShowModal() {
  if (GetVisible() || FModale) throw EInvalidOperation(RS_ModaleVisible, {GetText()});
  // Fetched before any state changes, so that an exception here leaves the form as it was.
  const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
  FModale = true;
  FModalResult = mrNone;
  // Qt takes a change of modality into account only when the window is next shown, hence before
  // Show.
  setWindowModality(Qt::ApplicationModal);
  Show();
  BringToFront();
  // Decides when the wait may end. A hidden form ends it, with mrCancel if no result was given; a
  // visible form needs a result that CloseQuery accepts. A refusal puts the result back to mrNone,
  // so that the wait goes on and the next result asks again.
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionFonction>([this] {
    if (!isVisible()) {
      if (FModalResult == mrNone) FModalResult = mrCancel;
      return true;
    }
    if (FModalResult == mrNone) return false;
    if (!CloseQuery()) {
      FModalResult = mrNone;
      return false;
    }
    return true;
  }));
  try {
    Attente->Attendre(Condition.Get(), 0);
  } catch (...) {
    FModale = false;
    setWindowModality(Qt::NonModal);
    Hide();
    throw;
  }
  // The wait can also end without the condition being met, when the application terminates; the
  // caller then gets mrCancel.
  if (FModalResult == mrNone) FModalResult = mrCancel;
  TCloseAction Action = TCloseAction::caHide;
  // A form hidden during the wait does not go through OnClose, and Action stays caHide.
  if (isVisible()) DoClose(Action);
  FModale = false;
  Hide();
  setWindowModality(Qt::NonModal);
  // Only caFree adds something here: for the other actions the form is just hidden. Release defers
  // the deletion, so FModalResult can still be read below.
  if (Action == TCloseAction::caFree) Release();
  return FModalResult;
}

namespace {
// Searches depth first in the order of the children and returns the first match. A hidden or
// inactive container is skipped with everything inside it, so its cancel button cannot be clicked.
TCustomButton* BoutonAnnulation(const TWinControl& AConteneur) {
  for (Integer I = 0; I < AConteneur.ControlCount(); ++I) {
    TControl* const Controle = AConteneur.Controls(I);
    if (!Controle->GetVisible() || !Controle->EstActif()) continue;
    if (auto* const Bouton = dynamic_cast<TCustomButton*>(Controle); Bouton && Bouton->GetCancel()) return Bouton;
    if (const auto* const Conteneur = dynamic_cast<const TWinControl*>(Controle))
      if (TCustomButton* const Bouton = BoutonAnnulation(*Conteneur)) return Bouton;
  }
  return nullptr;
}
}  // namespace

bool TCustomForm::CliquerBoutonAnnulation() {
  TCustomButton* const Bouton = BoutonAnnulation(*this);
  if (!Bouton) return false;
  Bouton->Click();
  return true;
}

void TCustomForm::Close() {
  if (FModale) {
    // Nothing is hidden yet: the condition in ShowModal sees the result, asks CloseQuery and may
    // set it back to mrNone.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = TCloseAction::caHide;
  DoClose(Action);
  switch (Action) {
  case TCloseAction::caHide: Hide(); break;
  case TCloseAction::caMinimize: showMinimized(); break;
  case TCloseAction::caFree: Release(); break;
  case TCloseAction::caNone: return;
  }
  // Hiding or freeing the main form ends the application; minimising it does not. The comparison
  // is still valid after caFree, because Release only schedules the deletion.
  if (Application().GetMainForm() == this && Action != TCloseAction::caNone && Action != TCloseAction::caMinimize)
    Application().Terminate();
}

bool TCustomForm::CloseQuery() {
  bool Accepte = true;
  if (OnCloseQuery) OnCloseQuery(this, Accepte);
  return Accepte;
}

void TCustomForm::DoClose(TCloseAction& AAction) {
  if (OnClose) OnClose(this, AAction);
}

void TCustomForm::Release() {
  Hide();
  // Deletion waits for the event loop, so that a handler of this form can finish first. With this
  // as context, the timer does nothing if the form is destroyed earlier.
  QTimer::singleShot(0, this, [this] { Free(); });
}

void TCustomForm::BringToFront() {
  raise();
  activateWindow();
}

void TCustomForm::closeEvent(QCloseEvent* AEvenement) {
  // An accepted event would let Qt hide the window itself; ignoring it leaves the decision to
  // Close.
  AEvenement->ignore();
  Close();
}

void TCustomForm::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FDeplacementParCorps && AButton == TMouseButton::mbLeft) FPointSaisi = QPoint(AX, AY);
  TWinControl::MouseDown(AButton, AShift, AX, AY);
}

void TCustomForm::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  // The mouse position is relative to the form, so the distance from the grabbed point is the move
  // to make. With the form at (100, 100), grabbed at (10, 10) and the mouse now at (15, 12), it
  // goes to (105, 102), which brings the grabbed point back under the cursor.
  if (FPointSaisi && AShift.Contient(TShiftStateItem::ssLeft)) move(pos() + QPoint(AX, AY) - *FPointSaisi);
  TWinControl::MouseMove(AShift, AX, AY);
}

void TCustomForm::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (AButton == TMouseButton::mbLeft) FPointSaisi.reset();
  TWinControl::MouseUp(AButton, AShift, AX, AY);
}

void TCustomForm::SetMenu(TMainMenu* AMenu) {
  if (AMenu == FMenu) return;
  if (FMenu) RemoveFreeNotification(FMenu);
  FMenu = AMenu;
  if (AMenu) {
    // Asks to be told when the menu is destroyed; Notification then clears FMenu and deletes the
    // bar.
    FreeNotification(AMenu);
    if (!FBarreMenu) FBarreMenu = new QMenuBar(this);
    AMenu->RemplirBarreQt(*FBarreMenu);
    FBarreMenu->show();
  } else {
    delete FBarreMenu;
    FBarreMenu = nullptr;
  }
  // The bar changes the client area, so the layout is done again, whether it was added or removed.
  Resize();
}

TRect TCustomForm::ClientRect() const {
  TRect Resultat = TWinControl::ClientRect();
  // Limited to Bottom, so that a form lower than its bar has an empty client area and not an
  // inverted one: with a height of 10 and a bar of 22, Top is 10.
  if (FBarreMenu) Resultat.Top = std::min(Resultat.Bottom, FBarreMenu->sizeHint().height());
  return Resultat;
}

void TCustomForm::Resize() {
  if (FBarreMenu) FBarreMenu->setGeometry(0, 0, Width(), FBarreMenu->sizeHint().height());
  TWinControl::Resize();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation AOperation) {
  TWinControl::Notification(AComponent, AOperation);
  if (AOperation == TOperation::opRemove && AComponent == FMenu) {
    FMenu = nullptr;
    delete FBarreMenu;
    FBarreMenu = nullptr;
    // No new layout while the form itself is being destroyed.
    if (!ComponentState().Contient(TComponentStateItem::csDestroying)) Resize();
  }
}

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner),
      FHorizontale(new QScrollBar(Qt::Horizontal, this)),
      FVerticale(new QScrollBar(Qt::Vertical, this)) {
  FHorizontale->hide();
  FVerticale->hide();
  // The difference between the old position and the new value moves the children the opposite way:
  // from 30 to 50, ScrollBy receives -20, the children go 20 to the left and FPositionX becomes
  // 50.
  QObject::connect(FHorizontale, &QScrollBar::valueChanged, [this](int AValeur) { ScrollBy(FPositionX - AValeur, 0); });
  QObject::connect(FVerticale, &QScrollBar::valueChanged, [this](int AValeur) { ScrollBy(0, FPositionY - AValeur); });
  BrancherBarre(FHorizontale, TScrollBarKind::sbHorizontal);
  BrancherBarre(FVerticale, TScrollBarKind::sbVertical);
}

void TScrollBox::BrancherBarre(QScrollBar* ABarre, TScrollBarKind AKind) {
  QObject::connect(ABarre, &QScrollBar::actionTriggered, [this, ABarre, AKind](int AAction) {
    TScrollCode Code;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub: Code = TScrollCode::scLineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: Code = TScrollCode::scLineDown; break;
    case QAbstractSlider::SliderPageStepSub: Code = TScrollCode::scPageUp; break;
    case QAbstractSlider::SliderPageStepAdd: Code = TScrollCode::scPageDown; break;
    case QAbstractSlider::SliderToMinimum: Code = TScrollCode::scTop; break;
    case QAbstractSlider::SliderToMaximum: Code = TScrollCode::scBottom; break;
    case QAbstractSlider::SliderMove: Code = TScrollCode::scTrack; break;
    default: return;
    }
    // Qt emits actionTriggered once sliderPosition has been adjusted but before the value follows.
    // A position changed by Defilement can thus still replace the one the bar was about to take.
    Integer Position = ABarre->sliderPosition();
    Defilement(AKind, Code, Position);
    if (Position != ABarre->sliderPosition()) ABarre->setSliderPosition(Position);
  });
}

// isHidden tells whether the bar itself was hidden; isVisible would also be false while the box is
// not on screen, and the layout would then ignore the bar.
bool TScrollBox::BarreHorizontaleVisible() const { return !FHorizontale->isHidden(); }

bool TScrollBox::BarreVerticaleVisible() const { return !FVerticale->isHidden(); }

Integer TScrollBox::LargeurBarreVerticale() const { return FVerticale->sizeHint().width(); }

TRect TScrollBox::ClientRect() const {
  TRect Resultat = TWinControl::ClientRect();
  if (BarreVerticaleVisible()) Resultat.Right = std::max(0, Resultat.Right - FVerticale->sizeHint().width());
  if (BarreHorizontaleVisible()) Resultat.Bottom = std::max(0, Resultat.Bottom - FHorizontale->sizeHint().height());
  return Resultat;
}

Integer TScrollBox::GetPositionHorizontale() const { return FPositionX; }

Integer TScrollBox::GetPositionVerticale() const { return FPositionY; }

// Goes through the bar, which limits the value to its range and then moves the children by
// valueChanged: asking for 80 with a maximum of 50 scrolls to 50.
void TScrollBox::SetPositionHorizontale(Integer APosition) { FHorizontale->setValue(APosition); }

void TScrollBox::SetPositionVerticale(Integer APosition) { FVerticale->setValue(APosition); }

void TScrollBox::ScrollBy(Integer ADX, Integer ADY) {
  if (ADX == 0 && ADY == 0) return;
  FPositionX -= ADX;
  FPositionY -= ADY;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* const Controle = Controls(I);
    // Aligned children are placed by AlignControls and do not scroll.
    if (Controle->GetAlign() != TAlign::alNone) continue;
    TRect Bornes = Controle->BoundsRect();
    Bornes.Offset(ADX, ADY);
    PlacerControle(Controle, Bornes);
  }
}

void TScrollBox::SetPlage(TScrollBarKind AKind, Integer APlage) {
  (AKind == TScrollBarKind::sbHorizontal ? FPlageX : FPlageY) = APlage;
  MettreAJourBarres();
}

void TScrollBox::AlignControls(TRect& ARect) {
  TWinControl::AlignControls(ARect);
  MettreAJourBarres();
}

void TScrollBox::MettreAJourBarres() {
  // Setting a range can lower a bar's value and so run ScrollBy; a layout set off by that returns
  // here at once.
  if (FMiseAJour) return;
  FMiseAJour = true;
  Integer Largeur = 0, Hauteur = 0;
  for (Integer I = 0; I < ControlCount(); ++I) {
    const TControl* const Controle = Controls(I);
    if (!Controle->GetVisible() || Controle->GetAlign() != TAlign::alNone) continue;
    // Adding the scroll position gives the extent as if unscrolled: a right edge at 250 after
    // scrolling by 50 counts as 300.
    Largeur = std::max(Largeur, Controle->BoundsRect().Right + FPositionX);
    Hauteur = std::max(Hauteur, Controle->BoundsRect().Bottom + FPositionY);
  }
  // The range given to SetPlage is a minimum: children that reach further still extend it.
  Largeur = std::max(Largeur, FPlageX);
  Hauteur = std::max(Hauteur, FPlageY);
  // A bar that shows takes room from the other direction: two passes from no bar settle both (starting from the
  // bars already shown, content that fits the whole area would keep them).
  FHorizontale->setVisible(false);
  FVerticale->setVisible(false);
  // For an area of 200 by 100, content of 195 by 120 and bars 15 thick, the first pass shows only
  // the vertical bar. The second finds a width of 185 and shows the horizontal one too. The ranges
  // below then end at 195 - 185 = 10 and 120 - 85 = 35.
  for (int Passe = 0; Passe < 2; ++Passe) {
    const TRect Client = ClientRect();
    FHorizontale->setVisible(Largeur > Client.Width());
    // ClientRect is read again, so that a horizontal bar shown just above already counts in the
    // height.
    FVerticale->setVisible(Hauteur > ClientRect().Height());
  }
  const TRect Client = ClientRect();
  FHorizontale->setRange(0, std::max(0, Largeur - Client.Width()));
  // At least 1, so that a page step still moves when the client area is empty.
  FHorizontale->setPageStep(std::max(1, Client.Width()));
  FVerticale->setRange(0, std::max(0, Hauteur - Client.Height()));
  FVerticale->setPageStep(std::max(1, Client.Height()));
  PlacerBarres();
  FMiseAJour = false;
}

void TScrollBox::PlacerBarres() {
  const TRect Client = ClientRect();
  // Each bar fills the strip that ClientRect left free and stops at the client area, so with both
  // shown the corner between them stays uncovered.
  FHorizontale->setGeometry(0, Client.Bottom, Client.Width(), Height() - Client.Bottom);
  FVerticale->setGeometry(Client.Right, 0, Width() - Client.Right, Client.Height());
}
