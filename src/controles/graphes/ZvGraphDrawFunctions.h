#pragma once
// The bars of the graphs: a flat or gradient rectangle, outlined in a darker shade of its colour.

#include "vcl/graphiques/Images.h"

// A bar filling ARect narrowed by the insets (when they leave it some width or height): flat, outlined in a
// darker shade with AOutline, or a gradient. The rectangle drawn.
TRect DessinerRectangleBarre(TCanvas& ACanvas, const TRect& ARect, TColor AColor, Integer AInsetX, Integer AInsetY,
                             bool AGradient, bool AVertical, bool AOutline);
// From light to dark, left to right or (AVertical) top to bottom; greys go down by 50 from at least 50 each.
void DessinerBarreDegradee(TCanvas& ACanvas, const TRect& ARect, TColor AColor, bool AVertical, bool AOutline);
// ARect filled with the picture repeated and outlined with the canvas's pen.
void DessinerRectangleMotif(TCanvas& ACanvas, const TRect& ARect, const TBitmap& AMotif);
