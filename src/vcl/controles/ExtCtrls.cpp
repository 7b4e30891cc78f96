#include "vcl/controles/ExtCtrls.h"

namespace {

// AAvant's edges top and left, AApres's bottom and right, ALargeur times inwards; ARect ends inside them.
void Cadre3D(TCanvas& ACanvas, TRect& ARect, TColor AAvant, TColor AApres, Integer ALargeur) {
  for (Integer I = 0; I < ALargeur && !ARect.IsEmpty(); ++I) {
    ACanvas.Brush().SetColor(AAvant);
    ACanvas.FillRect(Rect(ARect.Left, ARect.Top, ARect.Right - 1, ARect.Top + 1));
    ACanvas.FillRect(Rect(ARect.Left, ARect.Top, ARect.Left + 1, ARect.Bottom - 1));
    ACanvas.Brush().SetColor(AApres);
    ACanvas.FillRect(Rect(ARect.Left, ARect.Bottom - 1, ARect.Right, ARect.Bottom));
    ACanvas.FillRect(Rect(ARect.Right - 1, ARect.Top, ARect.Right, ARect.Bottom));
    ARect.Inflate(-1, -1);
  }
}

void DessinerBiseau(TCanvas& ACanvas, TRect& ARect, TBevelCut ABiseau, Integer ALargeur) {
  if (ABiseau == TBevelCut::bvNone) return;
  const bool Creux = ABiseau == TBevelCut::bvLowered;
  Cadre3D(ACanvas, ARect, Creux ? clBtnShadow : clBtnHighlight, Creux ? clBtnHighlight : clBtnShadow, ALargeur);
}

Cardinal FormatLegende(TAlignment AAlignement, TVerticalAlignment AVertical) {
  Cardinal Format = DT_SINGLELINE;
  if (AAlignement == TAlignment::taCenter) Format |= DT_CENTER;
  if (AAlignement == TAlignment::taRightJustify) Format |= DT_RIGHT;
  if (AVertical == TVerticalAlignment::taVerticalCenter) Format |= DT_VCENTER;
  if (AVertical == TVerticalAlignment::taAlignBottom) Format |= DT_BOTTOM;
  return Format;
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // The parent's background shows through until the panel is told to fill its own.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  PlacerWidget(Bounds(0, 0, 185, 41));
}

void TCustomPanel::Modifier() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment AValeur) {
  FVerticalAlignment = AValeur;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut AValeur) {
  FBevelInner = AValeur;
  Modifier();
}

void TCustomPanel::SetBevelOuter(TBevelCut AValeur) {
  FBevelOuter = AValeur;
  Modifier();
}

void TCustomPanel::SetBevelWidth(Integer AValeur) {
  FBevelWidth = std::max(1, AValeur);
  Modifier();
}

void TCustomPanel::SetBorderWidth(Integer AValeur) {
  FBorderWidth = std::max(0, AValeur);
  Modifier();
}

void TCustomPanel::SetBorderStyle(TBorderStyle AValeur) {
  FBorderStyle = AValeur;
  Modifier();
}

void TCustomPanel::SetShowCaption(bool AValeur) {
  FShowCaption = AValeur;
  Invalidate();
}

void TCustomPanel::SetParentBackground(bool AValeur) {
  FParentBackground = AValeur;
  setAttribute(Qt::WA_OpaquePaintEvent, !AValeur);
  Invalidate();
}

TRect TCustomPanel::ClientRect() const {
  TRect Resultat = TCustomControl::ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle && Resultat.Width() >= 2 && Resultat.Height() >= 2)
    Resultat.Inflate(-1, -1);
  return Resultat;
}

Integer TCustomPanel::LargeurBords() const {
  Integer Largeur = FBorderWidth;
  if (FBevelOuter != TBevelCut::bvNone) Largeur += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) Largeur += FBevelWidth;
  return Largeur;
}

TRect TCustomPanel::RectInterieur() const {
  TRect Resultat = ClientRect();
  const Integer Bords = std::min({LargeurBords(), Resultat.Width() / 2, Resultat.Height() / 2});
  Resultat.Inflate(-Bords, -Bords);
  return Resultat;
}

void TCustomPanel::AlignControls(TRect& ARect) {
  const Integer Bords = std::min({LargeurBords(), ARect.Width() / 2, ARect.Height() / 2});
  ARect.Inflate(-Bords, -Bords);
  TCustomControl::AlignControls(ARect);
}

void TCustomPanel::TextChanged() { Invalidate(); }

void TCustomPanel::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  if (FBorderStyle == TBorderStyle::bsSingle) {
    LCanvas.Brush().SetColor(clWindowFrame);
    LCanvas.FrameRect(Rect(0, 0, Width(), Height()));
  }
  TRect Zone = ClientRect();
  DessinerBiseau(LCanvas, Zone, FBevelOuter, FBevelWidth);
  if (FParentBackground)
    Zone.Inflate(-FBorderWidth, -FBorderWidth);
  else
    Cadre3D(LCanvas, Zone, GetColor(), GetColor(), FBorderWidth);
  DessinerBiseau(LCanvas, Zone, FBevelInner, FBevelWidth);
  if (!FParentBackground) {
    LCanvas.Brush().SetColor(GetColor());
    LCanvas.FillRect(Zone);
  }
  if (!FShowCaption || GetCaption().isEmpty()) return;
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.Font().Assign(Font());
  if (!EstActif()) LCanvas.Font().SetColor(clGrayText);
  LCanvas.DrawText(GetCaption(), Zone, FormatLegende(FAlignment, FVerticalAlignment));
}
