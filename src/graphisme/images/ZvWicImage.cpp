/*
 * Resizes pictures in place with Qt's smooth scaling. The proportional functions only compute the
 * missing side and hand over to RedimensionnerGraphique, whose checks decide whether anything
 * changes.
 */
#include "graphisme/images/ZvWicImage.h"

#include <cmath>

namespace {

bool ARedimensionner(const TGraphic& AGraphique, Integer AWidth, Integer AHeight) {
  return AWidth > 1 && AHeight > 1 && !AGraphique.Empty() &&
         (AWidth != AGraphique.Width() || AHeight != AGraphique.Height());
}

QImage Redimensionnee(const QImage& AImage, Integer AWidth, Integer AHeight) {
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

void RedimensionnerWicLargeur(TPngImage& AGraphique, Integer AWidth) {
  if (AGraphique.Empty()) return;
  // 300 x 200 taken to width 100 gives 66.67, hence 67. A very flat picture can round to a side of
  // 0 or 1 and is then left as it is: 1000 x 4 to width 100 gives 0.4.
  RedimensionnerGraphique(AGraphique, AWidth,
                          Integer(std::nearbyint(double(AGraphique.Height()) * AWidth / AGraphique.Width())));
}

void RedimensionnerWicHauteur(TPngImage& AGraphique, Integer AHeight) {
  if (AGraphique.Empty()) return;
  RedimensionnerGraphique(AGraphique,
                          Integer(std::nearbyint(double(AGraphique.Width()) * AHeight / AGraphique.Height())), AHeight);
}

void RedimensionnerWicDansCadre(TPngImage& AGraphique, Integer AWidth, Integer AHeight) {
  if (AGraphique.Empty() || AWidth <= 0 || AHeight <= 0) return;
  // 400 x 100 in a frame of 200 x 200 compares 2 with 0.5 and goes by width, giving 200 x 50.
  if (double(AGraphique.Width()) / AWidth < double(AGraphique.Height()) / AHeight)
    RedimensionnerWicHauteur(AGraphique, AHeight);
  else
    RedimensionnerWicLargeur(AGraphique, AWidth);
}
