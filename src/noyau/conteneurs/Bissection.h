#pragma once
// The bisection the sorted containers share.

#include "plateforme/Types.h"

// Over the items ABas .. AHaut, AOrdre(i) < 0 when item i comes before the sought value, > 0 after, 0 equal.
// True with the equal item's index, or false with the index where the value would go.
template <typename F>
bool Bissecter(Integer ABas, Integer AHaut, F&& AOrdre, Integer& AIndice) {
  while (ABas <= AHaut) {
    const Integer Milieu = ABas + (AHaut - ABas) / 2;
    const Integer C = AOrdre(Milieu);
    if (C < 0)
      ABas = Milieu + 1;
    else if (C > 0)
      AHaut = Milieu - 1;
    else {
      AIndice = Milieu;
      return true;
    }
  }
  AIndice = ABas;
  return false;
}
