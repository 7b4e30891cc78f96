#include "vcl/formes/Forms.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Screen.h"
#include "vcl/menus/Menus.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>

namespace {

// Met once the form leaves its modal state (ModalResult set and accepted, or the form hidden), and when
// the application stops.
class TConditionModale final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionModale, TObjetInterfacable);

  explicit TConditionModale(std::function<bool()> AFin) : TImplemente(true), FFin(std::move(AFin)) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || FFin(); }

private:
  std::function<bool()> FFin;
};

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FVisible = false;
  setWindowFlag(Qt::Window);
  AppliquerStyle();
  Screen().FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
  Destroying();
  std::erase(Screen().FForms, this);
  if (Application().GetMainForm() == this) Application().SetMainForm(nullptr);
}

void TCustomForm::AppliquerParent(TWinControl* AParent) {
  if (AParent) {
    QWidget::setParent(AParent, Qt::Widget);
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
  if (GetParent()) return;
  const bool Visible = isVisible();
  Qt::WindowFlags Drapeaux = Qt::Window;
  switch (FBorderStyle) {
  case TFormBorderStyle::bsNone: Drapeaux |= Qt::FramelessWindowHint; break;
  case TFormBorderStyle::bsDialog: Drapeaux = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
  case TFormBorderStyle::bsToolWindow:
  case TFormBorderStyle::bsSizeToolWin: Drapeaux = Qt::Tool; break;
  default: break;
  }
  if (FDeplacementParCorps) Drapeaux |= Qt::FramelessWindowHint;
  setWindowFlags(Drapeaux);
  if (Visible) show();
}

void TCustomForm::AppliquerPosition() {
  if (FPositionAppliquee || GetParent()) return;
  FPositionAppliquee = true;
  const TCustomForm* Reference = nullptr;
  if (FPosition == TPosition::poMainFormCenter) Reference = Application().GetMainForm();
  if (FPosition == TPosition::poOwnerFormCenter) Reference = dynamic_cast<TCustomForm*>(Owner());
  TRect Zone;
  if (Reference && Reference != this && Reference->isVisible())
    Zone = Reference->BoundsRect();
  else if (FPosition == TPosition::poScreenCenter || FPosition == TPosition::poDesktopCenter ||
           FPosition == TPosition::poMainFormCenter || FPosition == TPosition::poOwnerFormCenter)
    Zone = Screen().WorkAreaRect();
  else
    return;
  SetBounds(Zone.Left + (Zone.Width() - Width()) / 2, Zone.Top + (Zone.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::TextChanged() { setWindowTitle(GetText()); }

void TCustomForm::VisibleChanged() {
  if (GetVisible()) {
    AppliquerPosition();
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
}

TModalResult TCustomForm::ShowModal() {
  if (GetVisible() || FModale) throw EInvalidOperation(RS_ModaleVisible, {GetText()});
  const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
  FModale = true;
  FModalResult = mrNone;
  setWindowModality(Qt::ApplicationModal);
  Show();
  BringToFront();
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionModale>([this] {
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
  if (FModalResult == mrNone) FModalResult = mrCancel;
  TCloseAction Action = TCloseAction::caHide;
  if (isVisible()) DoClose(Action);
  FModale = false;
  Hide();
  setWindowModality(Qt::NonModal);
  if (Action == TCloseAction::caFree) Release();
  return FModalResult;
}

void TCustomForm::Close() {
  if (FModale) {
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
  QTimer::singleShot(0, this, [this] { Free(); });
}

void TCustomForm::BringToFront() {
  raise();
  activateWindow();
}

void TCustomForm::closeEvent(QCloseEvent* AEvenement) {
  AEvenement->ignore();
  Close();
}

void TCustomForm::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FDeplacementParCorps && AButton == TMouseButton::mbLeft) FPointSaisi = QPoint(AX, AY);
  TWinControl::MouseDown(AButton, AShift, AX, AY);
}

void TCustomForm::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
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
    FreeNotification(AMenu);
    if (!FBarreMenu) FBarreMenu = new QMenuBar(this);
    AMenu->RemplirBarreQt(*FBarreMenu);
    FBarreMenu->show();
  } else {
    delete FBarreMenu;
    FBarreMenu = nullptr;
  }
  Resize();
}

TRect TCustomForm::ClientRect() const {
  TRect Resultat = TWinControl::ClientRect();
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
    if (!ComponentState().Contient(TComponentStateItem::csDestroying)) Resize();
  }
}
