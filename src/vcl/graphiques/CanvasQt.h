#pragma once
// The canvas over a Qt paint device (an image, a widget while it paints). The painter starts at the first
// drawing and lasts until Terminer, or until the device changes; the tools, the clipping and the saved
// states belong to the canvas and survive a restart.

#include "vcl/graphiques/Graphics.h"

#include <memory>

class QPaintDevice;

class TCanvasQt : public TCanvas {
public:
  // ADevice may be nullptr: a canvas without device until SetPeripherique.
  explicit TCanvasQt(QPaintDevice* ADevice = nullptr);
  ~TCanvasQt() override;

  bool HandleAllocated() const override { return FDevice != nullptr; }
  // Ends the painting on the old device first.
  void SetPeripherique(QPaintDevice* ADevice);
  // Ends the painting; the next drawing starts it again. Needed before the device is read or resized.
  void Terminer();

protected:
  TRect RectPeripherique() const override;
  QPainter* PeintreBrut() override;

private:
  QPaintDevice* FDevice;
  std::unique_ptr<QPainter> FPeintre;
};
