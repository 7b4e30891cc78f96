/*
 * Measures, places and paints a small hint window that does not take the focus. DisplayHint gets
 * the size from CalcHintRect, moves the window if it would pass the monitor's right edge, then
 * activates it; Paint draws the text with the same flags and margins as the measurement.
 */
#include "controles/controles/editions/ZvInfoTypeWindow.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/graphiques/Images.h"

namespace {

constexpr Cardinal FlagsTexte = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
// The margins the platform's tips keep around their text.
constexpr Integer MargeLargeur = 6;
constexpr Integer MargeHauteur = 2;

}  // namespace

TInfoTipWindow* TInfoTipWindow::CreateAvecControle(TControl* AControl) { return new TInfoTipWindow(AControl); }

TInfoTipWindow::TInfoTipWindow(TControl* AControl) : THintWindow(nullptr), FControl(AControl) {
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  SetColor(clWhite);
  InitialiserPoliceStandard(&Font());
  Font().SetColor(clInfoText);
}

TRect TInfoTipWindow::CalcHintRect(Integer AMaxWidth, const String& AHint, void*) {
  TBitmap Mesure(1, 1);
  Mesure.Canvas().Font().Assign(Font());
  TRect Resultat = Rect(0, 0, AMaxWidth, 0);
  // DT_CALCRECT draws nothing and fits Resultat to the wrapped text, so a bitmap of one pixel is
  // enough.
  Mesure.Canvas().DrawText(AHint, Resultat, FlagsTexte | DT_CALCRECT);
  Resultat.Right += MargeLargeur;
  Resultat.Bottom += MargeHauteur;
  return Resultat;
}

TRect TInfoTipWindow::DisplayHint(const String& AHint, const TRect& AMonitorRect, const TPoint& APoint) {
  const TRect Taille = CalcHintRect(AdapterDPIEcran(250), AHint, nullptr);
  TPoint Position = APoint;
  // With a monitor ending at 1000, a tip 256 wide and 34 high asked for at (900, 500) would end at
  // 1156: it moves to (744, 466).
  if (APoint.X + Taille.Width() > AMonitorRect.Right) {
    Position.Y = APoint.Y - Taille.Height() >= AMonitorRect.Top ? APoint.Y - Taille.Height() : APoint.Y + Height();
    Position.X = std::max(AMonitorRect.Left, AMonitorRect.Right - Taille.Width());
  }
  const TRect Bornes = Bounds(Position.X, Position.Y, Taille.Width(), Taille.Height());
  ActivateHintData(Bornes, AHint, nullptr);
  return Bornes;
}

void TInfoTipWindow::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  LCanvas.Brush().SetColor(GetCouleurCadre());
  LCanvas.FrameRect(ClientRect());
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect Zone = ClientRect();
  // Takes off 3 pixels at each side and 1 above and below, which leaves the size measured by
  // CalcHintRect, so the lines break at the same places.
  Zone.Inflate(-MargeLargeur / 2, -MargeHauteur / 2);
  LCanvas.DrawText(GetTexte(), Zone, FlagsTexte);
}
