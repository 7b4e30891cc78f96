#pragma once
// The drawing zone of the HTML viewer: its buffer holds the painted document, as tall as the document; each
// paint copies only the part of the buffer that is exposed (the view), then hands the canvas to the viewer's
// overlay (selection tint, underlines, node effects, debug outlines).

#include "graphisme/dessin/ZvDrawingZone.h"

#include <QPaintEvent>
#include <QPainter>

class TZoneDocumentHtml : public TZvDrawingZone {
  NORVIK_CLASSE(TZoneDocumentHtml, TZvDrawingZone);
  using TZvDrawingZone::TZvDrawingZone;

  // After the buffer was copied, on the screen's canvas.
  std::function<void(TCanvas& ACanvas)> OnSurcouche;

protected:
  ~TZoneDocumentHtml() override = default;

  void paintEvent(QPaintEvent* AEvenement) override {
    FPartieExposee = TRect::DeQRect(AEvenement->rect());
    TZvDrawingZone::paintEvent(AEvenement);
  }
  void Paint() override {
    // Copying the whole buffer would cost as much for a view of a few lines as for the whole document.
    if (!EstContenuDessine() || !GetTampon())
      TZvDrawingZone::Paint();
    else if (QPainter* const Peintre = Canvas().Peintre()) {
      // The buffer is opaque: a straight copy, not a blend of every pixel.
      const QPainter::CompositionMode Mode = Peintre->compositionMode();
      Peintre->setCompositionMode(QPainter::CompositionMode_Source);
      Peintre->drawImage(FPartieExposee.Left, FPartieExposee.Top, Tampon().Image(), FPartieExposee.Left,
                         FPartieExposee.Top, FPartieExposee.Width(), FPartieExposee.Height());
      Peintre->setCompositionMode(Mode);
    }
    if (OnSurcouche) OnSurcouche(Canvas());
  }

private:
  TRect FPartieExposee;
};
