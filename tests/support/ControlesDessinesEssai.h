#pragma once
// For the drawn-control tests: one host paint that shows a control and places it (which draws it), then
// repaints it non-hot, as the hosts do.

#include "controles/controlesdessines/ZvDrawControls.h"

// ALargeur 0: the control's own width.
inline void PlacerControle(TDrawControl& AControle, TCanvas& ACanvas, TPoint APoint, Integer ALargeur = 0) {
  AControle.SetVisible(false);
  AControle.SetVisible(true);
  AControle.SetLargeur(ALargeur);
  AControle.SetPosition(APoint);
  AControle.SetEtatSouris(false, ACanvas.TextExtent(u"0"_s));
}
