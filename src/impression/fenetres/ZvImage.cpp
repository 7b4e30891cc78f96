#include "impression/fenetres/ZvImage.h"

#include "vcl/graphiques/Graphics.h"

bool TZvImage::SetTailleBitmap(Integer ALargeur, Integer AHauteur) {
  // A size that no image can take leaves a null image: the old picture is put back.
  const QImage Ancienne = FBitmap.Image();
  FBitmap.SetSize(ALargeur, AHauteur);
  if (ALargeur > 0 && AHauteur > 0 && FBitmap.Image().isNull()) {
    FBitmap.Assign(Ancienne);
    return false;
  }
  return true;
}

void TZvImage::SetGraphique(const TGraphic& AGraphique) {
  FBitmap.Assign(AGraphique.Image());
  AjusterTaille();
}

void TZvImage::AjusterTaille() {
  SetBounds(Left(), Top(), FBitmap.Width(), FBitmap.Height());
  Invalidate();
}

void TZvImage::Paint() {
  if (!FBitmap.Empty()) Canvas().Draw(0, 0, FBitmap);
}
