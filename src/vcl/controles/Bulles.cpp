/*
 * Watches the mouse through an event filter on the application and turns a stay on a control into
 * a hint window. Survoler records the control and its deadline, the timer polls Verifier, and
 * Verifier sends the due control a tooltip event, whose handling is to lead to Afficher. A control
 * passes from FCandidat (waiting) to FControleAffiche (shown) and, when its time runs out, to
 * FExpire. The timer runs only while a control waits or a window is visible.
 */
#include "vcl/controles/Bulles.h"

#include "vcl/controles/Screen.h"

#include "noyau/dates/HorlogeApplication.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>

namespace {

TGestionnaireBulles* GInstance = nullptr;
constexpr int IntervalleVerificationMs = 50;
constexpr Integer MargeTexte = 3;

}  // namespace

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  SetVisible(false);
  SetColor(clInfoBk);
}

TRect THintWindow::CalcHintRect(Integer AMaxWidth, const String& AHint, void*) {
  TRect Resultat = Rect(0, 0, AMaxWidth, 0);
  QImage Image(1, 1, QImage::Format_RGB32);
  TCanvasQt Mesure(&Image);
  Mesure.Font().Assign(Font());
  // The wrapping flags must match those of Paint, or the text would break differently from its
  // measure. A text of 100 by 13 needs 106 by 19 with the margins.
  Mesure.DrawText(AHint, Resultat, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  Resultat.Right += 2 * MargeTexte;
  Resultat.Bottom += 2 * MargeTexte;
  return Resultat;
}

void THintWindow::ActivateHintData(const TRect& ARect, const String& AHint, void*) {
  FTexte = AHint;
  SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  Show();
  Invalidate();
}

void THintWindow::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.Pen().SetColor(clWindowFrame);
  LCanvas.Rectangle(0, 0, Width(), Height());
  TRect Zone = Rect(MargeTexte, MargeTexte, Width() - MargeTexte, Height() - MargeTexte);
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.DrawText(FTexte, Zone, DT_WORDBREAK | DT_NOPREFIX);
}

TGestionnaireBulles::TGestionnaireBulles() {
  GInstance = this;
  FTimer.setInterval(IntervalleVerificationMs);
  connect(&FTimer, &QTimer::timeout, this, [this] { Verifier(); });
  if (QCoreApplication* const Application = QCoreApplication::instance()) Application->installEventFilter(this);
}

TGestionnaireBulles::~TGestionnaireBulles() {
  // A manager created later may have taken the place; it must not be cleared then.
  if (GInstance == this) GInstance = nullptr;
}

TGestionnaireBulles* TGestionnaireBulles::Instance() { return GInstance; }

THintWindow* TGestionnaireBulles::FenetreAffichee() const {
  // Masquer keeps the window object, so only its visibility tells whether a hint is shown.
  return FFenetre && FFenetre->isVisible() ? FFenetre.Get() : nullptr;
}

bool TGestionnaireBulles::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (!AObjet->isWidgetType()) return false;
  auto* const Controle = dynamic_cast<TControl*>(AObjet);
  if (!Controle) return false;
  switch (AEvenement->type()) {
  case QEvent::Enter:
  case QEvent::MouseMove: Survoler(Controle); break;
  case QEvent::Leave:
    if (Controle == FExpire) FExpire = nullptr;
    if (Controle == FCandidat || Controle == FControleAffiche) {
      FCandidat = nullptr;
      Masquer();
    }
    break;
  case QEvent::MouseButtonPress:
  case QEvent::Wheel: Masquer(); break;
  // Qt's own tooltip timing is replaced by ours.
  case QEvent::ToolTip: return !FLivraison;
  default: break;
  }
  return false;
}

void TGestionnaireBulles::Survoler(TControl* AControle) {
  // Further moves on the candidate return here, so its deadline counts from the first event and is
  // not pushed back.
  if (AControle == FCandidat || AControle == FExpire) return;
  FExpire = nullptr;
  if (AControle == FControleAffiche && FenetreAffichee()) return;
  FCandidat = AControle;
  FEcheance = THorlogeApplication::Maintenant() + PauseMs;
  MettreAJourTimer();
}

void TGestionnaireBulles::Verifier() {
  const Int64 Maintenant = THorlogeApplication::Maintenant();
  if (FenetreAffichee() && Maintenant >= FFin) {
    // Noted before Masquer, which clears FControleAffiche.
    FExpire = FControleAffiche;
    Masquer();
  }
  if (FCandidat && Maintenant >= FEcheance) {
    const QPointer<TControl> Controle = FCandidat;
    // Cleared before the event is sent, so that one stay on the control delivers one event.
    FCandidat = nullptr;
    const QPoint Global = QCursor::pos();
    QHelpEvent Aide(QEvent::ToolTip, Controle->mapFromGlobal(Global), Global);
    // eventFilter swallows tooltip events unless this flag is set. sendEvent returns only after
    // the handling, so the flag covers this one delivery.
    FLivraison = true;
    QCoreApplication::sendEvent(Controle.data(), &Aide);
    FLivraison = false;
  }
  MettreAJourTimer();
}

void TGestionnaireBulles::Afficher(TControl* AControle, THintInfo& AInfos) {
  bool Afficher = true;
  TFabriqueFenetreBulle Fabrique = [] { return new THintWindow(nullptr); };
  // The handler works on the text, the permission and the factory by reference; all three are read
  // again below.
  if (OnShowHint) OnShowHint(AInfos.HintStr, Afficher, AInfos, Fabrique);
  if (!Afficher || AInfos.HintStr.isEmpty()) {
    Masquer();
    return;
  }
  FFenetre = TPossede<THintWindow>(Fabrique());
  const Integer Largeur = AInfos.HintMaxWidth > 0 ? AInfos.HintMaxWidth : LargeurMax;
  TRect Zone = FFenetre->CalcHintRect(Largeur, AInfos.HintStr, nullptr);
  // The measured rectangle starts at (0, 0) and is moved to the hint's place.
  Zone.Offset(AInfos.HintPos.X, AInfos.HintPos.Y);
  FFenetre->ActivateHintData(Zone, AInfos.HintStr, nullptr);
  FControleAffiche = AControle;
  // Shown at 2000 with the default pause, the hint ends at 7000.
  FFin = THorlogeApplication::Maintenant() + (AInfos.HideTimeout > 0 ? AInfos.HideTimeout : FPauseMasquage);
  MettreAJourTimer();
}

void TGestionnaireBulles::Masquer() {
  if (FFenetre) FFenetre->Hide();
  FControleAffiche = nullptr;
  MettreAJourTimer();
}

void TGestionnaireBulles::MettreAJourTimer() {
  if (FCandidat || FenetreAffichee()) {
    // Starting an active QTimer again would restart its interval and delay the next check.
    if (!FTimer.isActive()) FTimer.start();
  } else {
    FTimer.stop();
  }
}
