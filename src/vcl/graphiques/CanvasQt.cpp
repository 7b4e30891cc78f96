/*
 * Starts a QPainter on the first drawing and ends it when the device changes or the canvas is
 * destroyed.
 */
#include "vcl/graphiques/CanvasQt.h"

#include <QPaintDevice>
#include <QPainter>

TCanvasQt::TCanvasQt(QPaintDevice* ADevice) : FDevice(ADevice) {}

TCanvasQt::~TCanvasQt() { Terminer(); }

void TCanvasQt::SetPeripherique(QPaintDevice* ADevice) {
  if (ADevice == FDevice) return;
  Terminer();
  FDevice = ADevice;
}

void TCanvasQt::Terminer() {
  if (!FPeintre) return;
  FPeintre->end();
  FPeintre.reset();
}

TRect TCanvasQt::RectPeripherique() const {
  return FDevice ? Rect(0, 0, FDevice->width(), FDevice->height()) : TRect{};
}

QPainter* TCanvasQt::PeintreBrut() {
  if (!FDevice) return nullptr;
  if (!FPeintre) {
    auto Peintre = std::make_unique<QPainter>();
    if (!Peintre->begin(FDevice)) return nullptr;
    FPeintre = std::move(Peintre);
    // A new painter has Qt's default tools, so the next AppliquerOutils must set them all again.
    OublierOutilsAppliques();
  }
  return FPeintre.get();
}
