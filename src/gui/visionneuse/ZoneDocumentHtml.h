#pragma once
// The drawing zone of the HTML viewer: its buffer holds the painted document; each paint copies the buffer,
// then hands the canvas to the viewer's overlay (selection tint, underlines, node effects, debug outlines).

#include "gui/dessin/ZvDrawingZone.h"

class TZoneDocumentHtml : public TZvDrawingZone {
  NORVIK_CLASSE(TZoneDocumentHtml, TZvDrawingZone);
  using TZvDrawingZone::TZvDrawingZone;

  // After the buffer was copied, on the screen's canvas.
  std::function<void(TCanvas& ACanvas)> OnSurcouche;

protected:
  ~TZoneDocumentHtml() override = default;

  void Paint() override {
    TZvDrawingZone::Paint();
    if (OnSurcouche) OnSurcouche(Canvas());
  }
};
