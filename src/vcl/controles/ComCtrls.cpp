#include "vcl/controles/ComCtrls.h"

#include <algorithm>

namespace {

// The thumb's length along the channel and its thickness across.
constexpr Integer LongueurCurseur = 11;
constexpr Integer MargeCanal = 8;

}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 150, 45);
}

void TTrackBar::SetMin(Integer AValeur) {
  FMin = AValeur;
  FMax = std::max(FMax, FMin);
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(Integer AValeur) {
  FMax = AValeur;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetPosition(Integer AValeur) {
  const Integer Position = std::clamp(AValeur, FMin, FMax);
  if (Position == FPosition) return;
  FPosition = Position;
  Invalidate();
  Change();
}

void TTrackBar::SetFrequency(Integer AValeur) {
  FFrequency = AValeur;
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation AValeur) {
  if (AValeur == FOrientation) return;
  FOrientation = AValeur;
  SetBounds(Left(), Top(), Height(), Width());
}

void TTrackBar::Change() {
  if (OnChange) OnChange(this);
}

Integer TTrackBar::DebutCourse() const { return MargeCanal; }

Integer TTrackBar::Course() const {
  const Integer Longueur = FOrientation == TTrackBarOrientation::trHorizontal ? Width() : Height();
  return std::max(1, Longueur - 2 * MargeCanal);
}

Integer TTrackBar::PositionSelonPixel(Integer APixel) const {
  const Integer Etendue = FMax - FMin;
  return FMin + Integer((Int64(APixel - DebutCourse()) * Etendue * 2 + Course()) / (2 * Int64(Course())));
}

TRect TTrackBar::RectCurseur() const {
  const Integer Etendue = std::max(1, FMax - FMin);
  const Integer Centre = DebutCourse() + Integer(Int64(FPosition - FMin) * Course() / Etendue);
  const Integer Demi = LongueurCurseur / 2;
  if (FOrientation == TTrackBarOrientation::trHorizontal)
    return Rect(Centre - Demi, 4, Centre + Demi + 1, std::max(8, Height() / 2 + 6));
  return Rect(4, Centre - Demi, std::max(8, Width() / 2 + 6), Centre + Demi + 1);
}

void TTrackBar::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !EstActif()) return;
  if (CanFocus()) SetFocus();
  if (RectCurseur().Contains({AX, AY})) {
    FGlissement = true;
    return;
  }
  const Integer Cible = PositionSelonPixel(FOrientation == TTrackBarOrientation::trHorizontal ? AX : AY);
  SetPosition(Cible < FPosition ? std::max(Cible, FPosition - FPageSize) : std::min(Cible, FPosition + FPageSize));
}

void TTrackBar::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  if (FGlissement) SetPosition(PositionSelonPixel(FOrientation == TTrackBarOrientation::trHorizontal ? AX : AY));
}

void TTrackBar::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton == TMouseButton::mbLeft) FGlissement = false;
}

void TTrackBar::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyDown(AKey, AShift);
  switch (AKey) {
  case VK_LEFT:
  case VK_UP: SetPosition(FPosition - 1); break;
  case VK_RIGHT:
  case VK_DOWN: SetPosition(FPosition + 1); break;
  case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
  case VK_NEXT: SetPosition(FPosition + FPageSize); break;
  case VK_HOME: SetPosition(FMin); break;
  case VK_END: SetPosition(FMax); break;
  default: break;
  }
}

bool TTrackBar::WantSpecialKey(Word AKey, TShiftState) {
  return AKey == VK_LEFT || AKey == VK_RIGHT || AKey == VK_UP || AKey == VK_DOWN;
}

bool TTrackBar::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (AWheelDelta == 0 || !EstActif()) return false;
  SetPosition(FPosition + (AWheelDelta > 0 ? -1 : 1));
  return true;
}

void TTrackBar::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  const bool Horizontale = FOrientation == TTrackBarOrientation::trHorizontal;
  const TRect Curseur = RectCurseur();
  LCanvas.Brush().SetColor(CouleurCanal());
  const Integer Milieu = Horizontale ? (Curseur.Top + Curseur.Bottom) / 2 : (Curseur.Left + Curseur.Right) / 2;
  const Integer Fin = DebutCourse() + Course();
  LCanvas.FillRect(Horizontale ? Rect(DebutCourse(), Milieu - 1, Fin, Milieu + 2)
                               : Rect(Milieu - 1, DebutCourse(), Milieu + 2, Fin));
  LCanvas.Pen().SetColor(CouleurCanal());
  const Integer Etendue = std::max(1, FMax - FMin);
  for (Integer Valeur = FMin; FFrequency > 0 && Valeur <= FMax; Valeur += FFrequency) {
    const Integer Pixel = DebutCourse() + Integer(Int64(Valeur - FMin) * Course() / Etendue);
    const Integer Pied = Horizontale ? Curseur.Bottom + 2 : Curseur.Right + 2;
    if (Horizontale) {
      LCanvas.MoveTo(Pixel, Pied);
      LCanvas.LineTo(Pixel, Pied + 4);
    } else {
      LCanvas.MoveTo(Pied, Pixel);
      LCanvas.LineTo(Pied + 4, Pixel);
    }
  }
  LCanvas.Brush().SetColor(EstActif() ? CouleurCurseur() : clBtnShadow);
  LCanvas.FillRect(Curseur);
}
