#pragma once
// Frames and labels drawn on a page when the report's debug trace is on.

#include "vcl/graphiques/Graphics.h"

class TTraceDebug final {
public:
  TTraceDebug() = delete;

  // A dash-dot frame of AColor, then the text fitted inside when there is one.
  static void TraceZone(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const String& ATexte);
  // Nothing for an empty text; the canvas font is left as it was.
  static void TraceTexte(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const String& ATexte);
  static void TracerRectangleDebug(TCanvas& ACanvas, const TRect& ARect, TColor AColor);
};
