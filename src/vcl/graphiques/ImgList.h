#pragma once
// A list of pictures shown by number: the pictures of menu items and actions. Main thread only.

#include "noyau/types/Couleurs.h"
#include "vcl/composants/Component.h"

#include <QImage>

#include <vector>

class TImageList : public TComponent {
  NORVIK_CLASSE(TImageList, TComponent);
  using TComponent::TComponent;

  Integer Count() const { return Integer(FImages.size()); }
  // The picture's number; −1 for an empty picture, which is not added.
  Integer Add(const QImage& AImage);
  // As Add, the pixels of AMaskColor made transparent.
  Integer AddMasked(const QImage& AImage, TColor AMaskColor);
  // An empty picture out of range.
  QImage Image(Integer AIndex) const;
  void Assign(const TImageList& ASource) { FImages = ASource.FImages; }
  void Clear() { FImages.clear(); }

private:
  std::vector<QImage> FImages;
};
