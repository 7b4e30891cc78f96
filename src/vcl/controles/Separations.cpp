/*
 * Holds a bar that resizes its neighbour and a decorative bevel. In a drag, MouseDown finds the
 * neighbour and notes its size and the pointer's place, MouseMove works out each new size from
 * those two, and MouseUp ends it and reports through OnMoved. A null FControle means that no drag
 * is under way.
 */
#include "vcl/controles/Separations.h"

#include <algorithm>

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetWidth(3);
  SetAlign(TAlign::alLeft);
  SetCursor(crSizeWE);
}

bool TSplitter::EstVertical() const { return GetAlign() == TAlign::alLeft || GetAlign() == TAlign::alRight; }

TControl* TSplitter::ControleRedimensionne() const {
  TWinControl* const Parent = GetParent();
  if (!Parent) return nullptr;
  for (Integer I = 0; I < Parent->ControlCount(); ++I) {
    TControl* const Controle = Parent->Controls(I);
    // The neighbour must be visible, share the splitter's alignment and touch it exactly. With
    // alLeft, a panel whose right edge is at 100 matches a splitter whose left is 100.
    if (Controle == this || !Controle->GetVisible() || Controle->GetAlign() != GetAlign()) continue;
    const TRect Bornes = Controle->BoundsRect();
    const bool Touche = (GetAlign() == TAlign::alLeft && Bornes.Right == Left()) ||
                        (GetAlign() == TAlign::alRight && Bornes.Left == BoundsRect().Right) ||
                        (GetAlign() == TAlign::alTop && Bornes.Bottom == Top()) ||
                        (GetAlign() == TAlign::alBottom && Bornes.Top == BoundsRect().Bottom);
    if (Touche) return Controle;
  }
  return nullptr;
}

void TSplitter::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TGraphicControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft) return;
  FControle = ControleRedimensionne();
  if (!FControle) return;
  // Screen coordinates are needed because the splitter moves with the neighbour's edge, which
  // would shift client coordinates during the drag.
  FDepart = ClientToScreen({AX, AY});
  FTailleDepart = EstVertical() ? FControle->Width() : FControle->Height();
}

void TSplitter::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TGraphicControl::MouseMove(AShift, AX, AY);
  if (!FControle || !AShift.Contient(TShiftStateItem::ssLeft) || FResizeStyle == TResizeStyle::rsNone) return;
  const TPoint Point = ClientToScreen({AX, AY});
  Integer Ecart = EstVertical() ? Point.X - FDepart.X : Point.Y - FDepart.Y;
  // On the right or bottom, the neighbour grows as the pointer moves towards the left or top: from
  // 200 wide, a move of -30 becomes 30 and gives 230.
  if (GetAlign() == TAlign::alRight || GetAlign() == TAlign::alBottom) Ecart = -Ecart;
  // Counts from the size at the start, not the last one, so a drag beyond FMinSize takes effect
  // again only once the pointer has come back.
  const Integer Taille = std::max(FMinSize, FTailleDepart + Ecart);
  if (EstVertical())
    FControle->SetWidth(Taille);
  else
    FControle->SetHeight(Taille);
}

void TSplitter::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TGraphicControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !FControle) return;
  // Cleared first, so the drag is already over when OnMoved runs.
  FControle = nullptr;
  if (OnMoved) OnMoved(this);
}

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 50, 50); }

void TBevel::SetShape(TBevelShape AShape) {
  FShape = AShape;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& LCanvas = Canvas();
  // The last column and row: a height of 50 gives B = 49.
  const Integer D = Width() - 1, B = Height() - 1;
  // The shadow, then the light one pixel further in: a sunken line.
  auto Ligne = [&LCanvas](Integer AX1, Integer AY1, Integer AX2, Integer AY2) {
    LCanvas.Pen().SetColor(clBtnShadow);
    LCanvas.MoveTo(AX1, AY1);
    LCanvas.LineTo(AX2, AY2);
    LCanvas.Pen().SetColor(clBtnHighlight);
    const bool Horizontale = AY1 == AY2;
    LCanvas.MoveTo(AX1 + (Horizontale ? 0 : 1), AY1 + (Horizontale ? 1 : 0));
    LCanvas.LineTo(AX2 + (Horizontale ? 0 : 1), AY2 + (Horizontale ? 1 : 0));
  };
  switch (FShape) {
  case TBevelShape::bsTopLine: Ligne(0, 0, D, 0); break;
  // One row above the last, to leave room for the light line: at a height of 50, the shadow is on
  // row 48 and the light on row 49.
  case TBevelShape::bsBottomLine: Ligne(0, B - 1, D, B - 1); break;
  case TBevelShape::bsLeftLine: Ligne(0, 0, 0, B); break;
  case TBevelShape::bsRightLine: Ligne(D - 1, 0, D - 1, B); break;
  case TBevelShape::bsBox:
  // A box and a frame look the same here: four sunken lines.
  case TBevelShape::bsFrame:
    Ligne(0, 0, D, 0);
    Ligne(0, 0, 0, B);
    Ligne(0, B - 1, D, B - 1);
    Ligne(D - 1, 0, D - 1, B);
    break;
  case TBevelShape::bsSpacer: break;
  }
}
