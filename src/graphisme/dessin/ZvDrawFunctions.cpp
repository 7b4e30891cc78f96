/*
 * Draws small control shapes straight on a canvas and returns, for most of them, the rectangle
 * they take. The arrows, check box and radio button save the canvas's style, set their colours,
 * draw, then restore it; DessinerFormeSimple sets colours without restoring, so the check box and
 * radio button wrap it. Triangles are sized by TailleFleche, which DessinerFlecheDansRect also
 * uses to place them before drawing. DessinerChevron passes through DrawTick, which picks a simple
 * shape or the thick arrow.
 */
#include "graphisme/dessin/ZvDrawFunctions.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include <QPainter>

namespace {

// Built from unnamed values in this order: outline, mark, background.
struct TCouleursCoche {
  TColor Contour;
  TColor Marque;
  TColor Fond;
};

// Disabled wins over contrast, and contrast over hovering. Hovering changes the outline only, so a
// disabled box under the mouse stays grey.
TCouleursCoche CouleursCocheGdi(const TCheckDrawState& AState) {
  if (!AState.Enabled) return {CouleurHtml(0x6B6E77), CouleurHtml(0x6B6E77), CouleurHtml(0xEDEDED)};
  if (AState.Contrast) return {clBlack, clBlack, clWhite};
  return {AState.Hot ? CouleurHtml(0x0175E4) : CouleurHtml(0x4B4B4B), CouleurHtml(0x4B4B4B), clWhite};
}

// clNone keeps the colour already on the canvas. The pen is made solid in any case, while the
// brush's style is left alone.
void Couleurs(TCanvas& ACanvas, TColor APenColour, TColor ABrushColour) {
  if (APenColour != clNone) ACanvas.Pen().SetColor(APenColour);
  if (ABrushColour != clNone) ACanvas.Brush().SetColor(ABrushColour);
  ACanvas.Pen().SetStyle(TPenStyle::psSolid);
}

// APoints must not be empty, as its first point starts the box. Right and Bottom are the largest
// coordinates themselves, not one past them.
TRect BoitePoints(const std::vector<TPoint>& APoints) {
  TRect Boite{APoints[0].X, APoints[0].Y, APoints[0].X, APoints[0].Y};
  for (const TPoint& P : APoints) {
    Boite.Left = std::min(Boite.Left, P.X);
    Boite.Top = std::min(Boite.Top, P.Y);
    Boite.Right = std::max(Boite.Right, P.X);
    Boite.Bottom = std::max(Boite.Bottom, P.Y);
  }
  return Boite;
}

}  // namespace

void SauverStyleCanvas(TCanvas& ACanvas, TStyleCanvas& AStyle) {
  // The order is that of TStyleCanvas's fields; swapping the two colours would still compile. The
  // pen's width is not saved, so whoever changes it must put it back.
  AStyle = {ACanvas.Pen().GetColor(), ACanvas.Brush().GetColor(), ACanvas.Brush().GetStyle(), ACanvas.Pen().GetStyle()};
}

// Styles go back after the colours, so that the saved style stands even if setting a colour were
// to change it.
void RestaurerStyleCanvas(TCanvas& ACanvas, const TStyleCanvas& AStyle) {
  ACanvas.Pen().SetColor(AStyle.CouleurCrayon);
  ACanvas.Brush().SetColor(AStyle.CouleurPinceau);
  ACanvas.Brush().SetStyle(AStyle.StylePinceau);
  ACanvas.Pen().SetStyle(AStyle.StyleCrayon);
}

// The fill goes directly to the painter and leaves the canvas's brush alone; only the frame, which
// FrameRect draws with the brush, needs the save and restore. Without a painter the fill is
// skipped.
void RemplirRectTransparent(TCanvas& ACanvas, Byte AOpacity, const TRect& ARect, TColor AFrameColour, TColor AColour) {
  if (ARect.IsEmpty()) return;
  if (QPainter* const Peintre = ACanvas.Peintre())
    Peintre->fillRect(ARect.VersQRect(), CouleurVersQColor(AColour, AOpacity));
  if (AFrameColour == clNone) return;
  TStyleCanvas Style;
  SauverStyleCanvas(ACanvas, Style);
  ACanvas.Brush().SetColor(AFrameColour);
  ACanvas.FrameRect(ARect);
  RestaurerStyleCanvas(ACanvas, Style);
}

void TeinterRect(TCanvas& ACanvas, const TRect& ARect, Integer AChoix) {
  // 80 out of 255 lets about two thirds of what lies beneath show through. Any choice but 0 gives
  // green.
  RemplirRectTransparent(ACanvas, 80, ARect, clNone, AChoix == 0 ? CouleurHtml(0xFF0000) : CouleurHtml(0x008000));
}

TRect DessinerFormeSimple(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, Integer AHeight, TShapeType AShape,
                          TColor APenColour, TColor ABrushColour) {
  Couleurs(ACanvas, APenColour, ABrushColour);
  const TRect Zone = Bounds(AX, AY, AWidth, AHeight);
  // The other shapes, rounded ones included, come out as plain rectangles, and a circle or square
  // is not forced to equal sides.
  if (AShape == TShapeType::stEllipse || AShape == TShapeType::stCircle)
    ACanvas.Ellipse(Zone);
  else
    ACanvas.Rectangle(Zone);
  return Zone;
}

void DessinerCaseACocherGdi(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, const TCheckDrawState& AState) {
  TStyleCanvas Style;
  SauverStyleCanvas(ACanvas, Style);
  const TCouleursCoche C = CouleursCocheGdi(AState);
  // Kept because the tick is drawn with a pen of 1, and RestaurerStyleCanvas does not cover the
  // width.
  const Integer W = ACanvas.Pen().GetWidth();
  DessinerFormeSimple(ACanvas, AX, AY, ASize, ASize, TShapeType::stRectangle, C.Contour, C.Fond);
  if (AState.Checked) {
    ACanvas.Pen().SetColor(C.Marque);
    ACanvas.Pen().SetWidth(1);
    const Integer E = W / 2 + 2;
    // At least 2 pixels right of the start, so the short stroke of the tick survives in small
    // boxes: at size 9 with W at 1, 9 / 3 gives 3 and 4 is used.
    const Integer F = std::max(ASize / 3, E + 2);
    // The tick is 2 * W one-pixel lines stacked downwards. Size 13 and W at 1 give (2, 6), (4, 9),
    // (11, 2), then the same one pixel lower.
    for (Integer I = 0; I < 2 * W; ++I)
      ACanvas.Polyline(
          {{AX + E, AY + ASize / 2 + I}, {AX + F, AY + ASize - E - 2 * W + I}, {AX + ASize - E, AY + E + I}});
    ACanvas.Pen().SetWidth(W);
  }
  RestaurerStyleCanvas(ACanvas, Style);
}

void DessinerBoutonRadioGdi(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, const TCheckDrawState& AState) {
  TStyleCanvas Style;
  SauverStyleCanvas(ACanvas, Style);
  const TCouleursCoche C = CouleursCocheGdi(AState);
  const Integer Taille = RendreImpair(ASize, true);
  DessinerFormeSimple(ACanvas, AX, AY, Taille, Taille, TShapeType::stEllipse, C.Contour, C.Fond);
  if (AState.Checked) {
    Integer Retrait = Taille / 4 + 1;
    // A dot under 2 pixels would hardly show, so the mark fills the whole disc instead. Taille 13
    // gives an inset of 4 and a dot of 5; Taille 5 gives an inset of 2, leaving 1, so the inset
    // becomes 0.
    if (Taille - 2 * Retrait < 2) Retrait = 0;
    DessinerFormeSimple(ACanvas, AX + Retrait, AY + Retrait, Taille - 2 * Retrait, Taille - 2 * Retrait,
                        TShapeType::stEllipse, C.Marque, C.Marque);
  }
  RestaurerStyleCanvas(ACanvas, Style);
}

// The span of the points in DessinerFleche, which must adjust ASize by the same call or the
// placing goes wrong. With S at 7, a left or right triangle is 4 by 8, an up or down one 8 by 4.
// An unknown kind gives an empty size.
TSize TailleFleche(Integer ASize, Integer AKind) {
  const Integer S = RendreImpair(ASize, AKind != 4);
  switch (AKind) {
  case 0:
  case 1: return {S / 2 + 1, S + 1};
  case 2:
  case 3: return {S + 1, S / 2 + 1};
  case 4: return {S, S};
  default: return {};
  }
}

TRect DessinerFleche(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                     TColor ABrushColour) {
  const Integer A = RendreImpair(ASize, AKind != 4);
  const Integer D = A / 2;
  std::vector<TPoint> Points;
  switch (AKind) {
  case 0: Points = {{AX + D + 1, AY}, {AX, AY + D + 1}, {AX + D + 1, AY + A + 1}}; break;
  case 1: Points = {{AX, AY}, {AX + D + 1, AY + D + 1}, {AX, AY + A + 1}}; break;
  case 2: Points = {{AX, AY + D + 1}, {AX + D + 1, AY}, {AX + A + 1, AY + D + 1}}; break;
  case 3: Points = {{AX, AY}, {AX + D + 1, AY + D + 1}, {AX + A + 1, AY}}; break;
  case 4: Points = {{AX, AY + A}, {AX + A, AY + A}, {AX + A, AY}}; break;
  // Leaves before the style is saved, so there is nothing to restore.
  default: return Rect(AX, AY, AX, AY);
  }
  TStyleCanvas Style;
  SauverStyleCanvas(ACanvas, Style);
  Couleurs(ACanvas, APenColour, ABrushColour);
  // Couleurs leaves the brush's style alone; a clear brush would leave the triangle hollow.
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  ACanvas.Polygon(Points);
  RestaurerStyleCanvas(ACanvas, Style);
  const TSize Taille = TailleFleche(ASize, AKind);
  TRect Resultat = Bounds(AX, AY, Taille.cx, Taille.cy);
  // Only these two kinds add the pen's width to the result. It can be read after the restore,
  // since the width was never changed.
  if (AKind == 3 || AKind == 4) {
    Resultat.Right += ACanvas.Pen().GetWidth();
    Resultat.Bottom += ACanvas.Pen().GetWidth();
  }
  return Resultat;
}

// A triangle of 8 centred in a width of 20 starts 6 from the left. One larger than the rectangle
// is not shrunk and sticks out of it.
TRect DessinerFlecheDansRect(TCanvas& ACanvas, const TRect& ARect, Integer ASize, Integer AKind, Integer AHorizontal,
                             Integer AVertical, TColor APenColour, TColor ABrushColour) {
  const TSize Taille = TailleFleche(ASize, AKind);
  const Integer X = AHorizontal == 1   ? ARect.Right - Taille.cx
                    : AHorizontal == 2 ? ARect.Left + (ARect.Width() - Taille.cx) / 2
                                       : ARect.Left;
  const Integer Y = AVertical == 1   ? ARect.Bottom - Taille.cy
                    : AVertical == 2 ? ARect.Top + (ARect.Height() - Taille.cy) / 2
                                     : ARect.Top;
  return DessinerFleche(ACanvas, X, Y, ASize, AKind, APenColour, ABrushColour);
}

// Seven points, the head and a shaft set in by E on both sides. With A at 9, D is 4 and E is 3:
// the right arrow has its shaft from 3 to 7 and its head from 0 to 10, with the tip at (9, 5).
TRect DessinerFlecheEpaisse(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                            TColor ABrushColour) {
  const Integer A = RendreImpair(ASize, true);
  const Integer D = A / 2, E = A / 3;
  std::vector<TPoint> Points;
  switch (AKind) {
  case 0:
    Points = {{AX, AY + D + 1},        {AX + D + 1, AY},         {AX + D + 1, AY + E},
              {AX + A, AY + E},        {AX + A, AY + A - E + 1}, {AX + D + 1, AY + A - E + 1},
              {AX + D + 1, AY + A + 1}};
    break;
  case 1:
    Points = {{AX, AY + E},         {AX + D, AY + E},         {AX + D, AY},        {AX + A, AY + D + 1},
              {AX + D, AY + A + 1}, {AX + D, AY + A - E + 1}, {AX, AY + A - E + 1}};
    break;
  case 2:
    Points = {{AX, AY + D + 1},         {AX + D + 1, AY}, {AX + A + 1, AY + D + 1}, {AX + A - E + 1, AY + D + 1},
              {AX + A - E + 1, AY + A}, {AX + E, AY + A}, {AX + E, AY + D + 1}};
    break;
  case 3:
    Points = {{AX, AY + D},         {AX + E, AY + D},    {AX + E, AY}, {AX + A - E + 1, AY}, {AX + A - E + 1, AY + D},
              {AX + A + 1, AY + D}, {AX + D + 1, AY + A}};
    break;
  default: return Rect(AX, AY, AX, AY);
  }
  TStyleCanvas Style;
  SauverStyleCanvas(ACanvas, Style);
  Couleurs(ACanvas, APenColour, ABrushColour);
  ACanvas.Polygon(Points);
  RestaurerStyleCanvas(ACanvas, Style);
  // Taken from the points, as TailleFleche only describes the plain triangles.
  return BoitePoints(Points);
}

TRect DessinerChevron(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                      TColor ABrushColour) {
  // These are DrawTick's kinds, not the directions of the triangles.
  switch (AKind) {
  case 3:
  case 4: return DrawTick(ACanvas, AX, AY, ASize, AKind, APenColour, ABrushColour);
  default: return Rect(AX, AY, AX, AY);
  }
}

TRect DrawTick(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
               TColor ABrushColour) {
  switch (AKind) {
  case 0: return DessinerFormeSimple(ACanvas, AX, AY, ASize, ASize, TShapeType::stRectangle, APenColour, ABrushColour);
  case 1: return DessinerFormeSimple(ACanvas, AX, AY, ASize, ASize, TShapeType::stEllipse, APenColour, ABrushColour);
  case 2: return DessinerFormeSimple(ACanvas, AX, AY, ASize, 2, TShapeType::stRectangle, APenColour, ABrushColour);
  // The pen's colour serves as brush too, so the line has a single colour and ABrushColour is
  // ignored.
  case 3: return DessinerFormeSimple(ACanvas, AX, AY, ASize, 1, TShapeType::stRectangle, APenColour, APenColour);
  case tkArrow: return DessinerFlecheEpaisse(ACanvas, AX, AY, ASize, 1, APenColour, ABrushColour);
  default: return Rect(AX, AY, AX, AY);
  }
}
