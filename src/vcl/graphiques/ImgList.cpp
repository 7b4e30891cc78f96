/*
 * Keeps images addressed by index: a null image is refused with -1, and an index out of range
 * gives back a null image.
 */
#include "vcl/graphiques/ImgList.h"

#include "vcl/graphiques/Graphics.h"

Integer TImageList::Add(const QImage& AImage) {
  if (AImage.isNull()) return -1;
  FImages.push_back(AImage);
  return Count() - 1;
}

Integer TImageList::AddMasked(const QImage& AImage, TColor AMaskColor) {
  if (AImage.isNull()) return -1;
  QImage Masquee = AImage.convertToFormat(QImage::Format_ARGB32);
  // Alpha is left out of the comparison: a matching pixel turns transparent whatever its alpha
  // was.
  const QRgb Masque = CouleurVersQColor(AMaskColor).rgb() & RGB_MASK;
  for (int Y = 0; Y < Masquee.height(); ++Y) {
    auto* const Ligne = reinterpret_cast<QRgb*>(Masquee.scanLine(Y));
    for (int X = 0; X < Masquee.width(); ++X)
      if ((Ligne[X] & RGB_MASK) == Masque) Ligne[X] = 0;
  }
  return Add(Masquee);
}

QImage TImageList::Image(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FImages[size_t(AIndex)] : QImage();
}
