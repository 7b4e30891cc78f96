/*
 * Gives the page control, scroll box and tool bar the theme's colours and fonts, and adds the
 * behaviour their base classes lack. The scroll box has the most logic: it moves by a fixed wheel
 * step when the base leaves the wheel unhandled, and it reports a resize later, through a one-shot
 * timer. Resize, VisibleChanged and TimerTick share FTimerRedim, which says that a report is still
 * owed.
 */
#include "gui/controles/ZvComCtrls.h"

#include "gui/fondation/CouleursTheme.h"
#include "gui/fondation/PolicesGui.h"

#include <QApplication>

namespace {

constexpr Cardinal TimerRedimension = 1;
constexpr Integer PasMolette = 120;

}  // namespace

TZvPageControl::TZvPageControl(TComponent* AOwner) : TPageControl(AOwner) { SetTabHeight(FHauteurOnglets); }

void TZvPageControl::ChangeScale(Integer AM, Integer AD) {
  TPageControl::ChangeScale(AM, AD);
  if (AD == 0) return;
  // Computed from the base height of 20, not from the present one, so rounding does not build up:
  // 144 over 96 gives 20 * 144 / 96 = 30. The 64-bit product avoids an overflow before the
  // division.
  FHauteurOnglets = Integer(Int64(20) * AM / AD);
  SetTabHeight(FHauteurOnglets);
}

TColor TZvPageControl::CouleurOnglet(bool AActif) const { return AActif ? GetCouleurFondFenetre() : GetCouleurGrise(); }

TColor TZvPageControl::CouleurTexteOnglet(bool AActif) const { return GetCouleurTexte(AActif || EstActif()); }

TZvScrollBox::TZvScrollBox(TComponent* AOwner) : TScrollBox(AOwner) {
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
  SetColor(GetCouleurFondClair());
}

TZvScrollBox::~TZvScrollBox() { KillTimer(TimerRedimension); }

bool TZvScrollBox::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (TScrollBox::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (!FDefilementMolette || !BarreVerticaleVisible() || AWheelDelta == 0) return false;
  // Only the sign of the delta counts: 120 and 240 both move up by one step, and a negative delta
  // moves down by one.
  SetPositionVerticale(GetPositionVerticale() + (AWheelDelta < 0 ? PasMolette : -PasMolette));
  return true;
}

void TZvScrollBox::Defilement(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  const TScrollEvent& Evenement = AKind == TScrollBarKind::sbHorizontal ? OnHScroll : OnVScroll;
  if (Evenement) Evenement(this, ACode, APosition);
}

void TZvScrollBox::DoPostResize() {
  if (OnPostResize) OnPostResize(this);
}

void TZvScrollBox::Resize() {
  TScrollBox::Resize();
  if (ComponentState().Contient(TComponentStateItem::csLoading)) return;
  // The report waits for the timer instead of running inside the resize; the flag lets
  // VisibleChanged deliver it sooner.
  FTimerRedim = true;
  SetTimer(TimerRedimension, 1);
}

void TZvScrollBox::VisibleChanged() {
  TScrollBox::VisibleChanged();
  // A box that becomes visible with a report owed delivers it at once, without waiting for the
  // tick.
  if (!GetVisible() || !FTimerRedim) return;
  TimerTick(TimerRedimension);
}

void TZvScrollBox::TimerTick(Cardinal AId) {
  if (AId != TimerRedimension) return;
  // The timer is stopped and the flag cleared before the handler runs, so a handler that resizes
  // the box can arm both again.
  KillTimer(TimerRedimension);
  FTimerRedim = false;
  DoPostResize();
}

TZvToolBar::TZvToolBar(TComponent* AOwner)
    : TToolBar(AOwner), FJeuCouleurs(JeuCouleursNeutre()), FCouleurFond(GetCouleurFondClair()) {
  const QFont Menu = QApplication::font("QMenu");
  TFont Police;
  Police.SetName(Menu.family());
  // Qt answers -1 for a font whose size was set in pixels; 9 points then serve instead.
  Police.SetSize(Menu.pointSize() > 0 ? Menu.pointSize() : 9);
  SetFont(Police);
}

void TZvToolBar::DessinerBouton(TToolButton* AButton, TCanvas& ACanvas, const TRect& ARect, TCustomDrawState AState) {
  using enum TCustomDrawStateItem;
  TColor Texte = FCouleurTexte, Fond = FCouleurFond;
  // The order sets the priority: selected wins over hot, and hot over disabled. A hot button
  // changes its background only.
  if (AState.Contient(cdsSelected)) {
    Texte = FJeuCouleurs.Claire;
    Fond = FJeuCouleurs.Fonce;
  } else if (AState.Contient(cdsHot)) {
    Fond = FJeuCouleurs.Fonce;
  } else if (AState.Contient(cdsDisabled)) {
    Texte = FJeuCouleurs.Moyen;
  }
  ACanvas.Font().Assign(Font());
  ACanvas.Brush().SetColor(Fond);
  ACanvas.FillRect(ARect);
  // The background is already filled; a clear brush keeps the text from painting its own box over
  // it.
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(Texte);
  TRect Zone = ARect;
  ACanvas.DrawText(AButton->GetCaption(), Zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
