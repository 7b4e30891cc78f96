#include "vcl/graphiques/Metafile.h"

#include <QPainter>

void TMetafile::SetSize(Integer AWidth, Integer AHeight) {
  FWidth = std::max(0, AWidth);
  FHeight = std::max(0, AHeight);
}

void TMetafile::Rejouer(QPainter& APeintre, const TRect& ARect) const {
  if (Empty() || FWidth == 0 || FHeight == 0) return;
  APeintre.save();
  APeintre.translate(ARect.Left, ARect.Top);
  // QPainter scales a picture by the device's resolution over the picture's own: that factor is taken
  // back, so that a target pixel of the recording is a pixel of ARect's scale.
  const QPaintDevice* const Peripherique = APeintre.device();
  const double EchelleX = double(FPicture.logicalDpiX()) / Peripherique->logicalDpiX();
  const double EchelleY = double(FPicture.logicalDpiY()) / Peripherique->logicalDpiY();
  APeintre.scale(EchelleX * ARect.Width() / FWidth, EchelleY * ARect.Height() / FHeight);
  APeintre.drawPicture(0, 0, FPicture);
  APeintre.restore();
}

TMetafileCanvas::TMetafileCanvas(TMetafile& AMetafile) : TCanvasQt(nullptr), FMetafile(AMetafile) {
  FMetafile.FPicture = QPicture();
  SetPeripherique(&FMetafile.FPicture);
}

TMetafileCanvas::~TMetafileCanvas() { Terminer(); }

TRect TMetafileCanvas::RectPeripherique() const { return Rect(0, 0, FMetafile.Width(), FMetafile.Height()); }
