#pragma once
// High-quality resizing of pictures in place (smooth interpolation of the pixels, alpha kept).

#include "vcl/graphiques/Images.h"

// Nothing when a side is 1 or less, or when the picture already has that size.
void RedimensionnerGraphique(TPngImage& AGraphique, Integer AWidth, Integer AHeight);
void RedimensionnerGraphique(TBitmap& AGraphique, Integer AWidth, Integer AHeight);
// Proportions kept: the other side becomes Round(other side × new side / side).
void RedimensionnerWicLargeur(TPngImage& AGraphique, Integer AWidth);
void RedimensionnerWicHauteur(TPngImage& AGraphique, Integer AHeight);
// Fitted by height when width / AWidth is less than height / AHeight, else by width.
void RedimensionnerWicDansCadre(TPngImage& AGraphique, Integer AWidth, Integer AHeight);
