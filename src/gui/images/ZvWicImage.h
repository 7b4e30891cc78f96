#pragma once
// High-quality resizing of pictures in place (smooth interpolation of the pixels, alpha kept).

#include "vcl/graphiques/Images.h"

// Nothing when a side is 1 or less, or when the picture already has that size.
void RedimensionnerGraphique(TPngImage& AGraphique, Integer AWidth, Integer AHeight);
void RedimensionnerGraphique(TBitmap& AGraphique, Integer AWidth, Integer AHeight);
