#include "vcl/graphiques/ImgList.h"

Integer TImageList::Add(const QImage& AImage) {
  if (AImage.isNull()) return -1;
  FImages.push_back(AImage);
  return Count() - 1;
}

QImage TImageList::Image(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FImages[size_t(AIndex)] : QImage();
}
