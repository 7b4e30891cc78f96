/*
 * Resizes a picture in place by replacing its pixels with a scaled copy, behind a test shared by
 * both overloads.
 */
#include "gui/images/ZvWicImage.h"

namespace {

// One differing side is enough: a 32 x 32 picture is scaled for 32 x 16 but left alone for 32 x
// 32, which avoids a needless resampling.
bool ARedimensionner(const TGraphic& AGraphique, Integer AWidth, Integer AHeight) {
  return AWidth > 1 && AHeight > 1 && !AGraphique.Empty() &&
         (AWidth != AGraphique.Width() || AHeight != AGraphique.Height());
}

QImage Redimensionnee(const QImage& AImage, Integer AWidth, Integer AHeight) {
  // The ratio is ignored so that the result has exactly the requested sides.
  return AImage.scaled(AWidth, AHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void RedimensionnerGraphique(TPngImage& AGraphique, Integer AWidth, Integer AHeight) {
  if (ARedimensionner(AGraphique, AWidth, AHeight))
    AGraphique.Assign(Redimensionnee(AGraphique.Image(), AWidth, AHeight));
}

void RedimensionnerGraphique(TBitmap& AGraphique, Integer AWidth, Integer AHeight) {
  if (ARedimensionner(AGraphique, AWidth, AHeight))
    AGraphique.Assign(Redimensionnee(AGraphique.Image(), AWidth, AHeight));
}
