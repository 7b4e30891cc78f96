#pragma once
// The plain shapes of buttons and lists, without anti-aliasing: check boxes and radio buttons, triangles,
// thick arrows, small marks and tinted rectangles. Each leaves the canvas's pen and brush as it found them.

#include "graphisme/dessin/ZvDrawTypes.h"

// What SauverStyleCanvas saves and RestaurerStyleCanvas restores.
struct TStyleCanvas {
  TColor CouleurCrayon = clBlack;
  TColor CouleurPinceau = clWhite;
  TBrushStyle StylePinceau = TBrushStyle::bsSolid;
  TPenStyle StyleCrayon = TPenStyle::psSolid;
};

void SauverStyleCanvas(TCanvas& ACanvas, TStyleCanvas& AStyle);
void RestaurerStyleCanvas(TCanvas& ACanvas, const TStyleCanvas& AStyle);

// AColour blended over the rectangle at AOpacity (0 to 255), then framed in AFrameColour unless clNone.
void RemplirRectTransparent(TCanvas& ACanvas, Byte AOpacity, const TRect& ARect, TColor AFrameColour, TColor AColour);
// Red (0) or green (1) at opacity 80.
void TeinterRect(TCanvas& ACanvas, const TRect& ARect, Integer AChoix);

enum class TShapeType : Byte { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
TRect DessinerFormeSimple(TCanvas& ACanvas, Integer AX, Integer AY, Integer AWidth, Integer AHeight, TShapeType AShape,
                          TColor APenColour, TColor ABrushColour);

void DessinerCaseACocherGdi(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, const TCheckDrawState& AState);
void DessinerBoutonRadioGdi(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, const TCheckDrawState& AState);

// Triangle kinds: 0 left, 1 right, 2 up, 3 down, 4 corner.
TSize TailleFleche(Integer ASize, Integer AKind);
TRect DessinerFleche(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                     TColor ABrushColour);
// Horizontally 1 against the right edge, 2 centred, else the left; vertically 1 bottom, 2 centred, else top.
TRect DessinerFlecheDansRect(TCanvas& ACanvas, const TRect& ARect, Integer ASize, Integer AKind, Integer AHorizontal,
                             Integer AVertical, TColor APenColour, TColor ABrushColour);
TRect DessinerFlecheEpaisse(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                            TColor ABrushColour);
// An arrow or chevron with its top-left at (AX, AY): kind 3 a dash ASize wide and 1 pixel high in the pen colour,
// kind 4 the right-pointing thick arrow of DessinerFlecheEpaisse, ASize high, outlined in the pen colour and
// filled with the brush colour (the list markers of HTML); another kind draws nothing and gives an empty rectangle.
TRect DessinerChevron(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
                      TColor ABrushColour);

// Mark kinds: 0 square, 1 disc, 2 bar 2 pixels high, 3 line 1 pixel high, 4 thick right arrow.
inline constexpr Integer tkArrow = 4;
TRect DrawTick(TCanvas& ACanvas, Integer AX, Integer AY, Integer ASize, Integer AKind, TColor APenColour,
               TColor ABrushColour);
