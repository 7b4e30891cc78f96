#pragma once
// Where a control lies on the screen, and how wide a text is in a font. Main thread only.

#include "vcl/controles/Controls.h"

// The control's bounds in screen coordinates, through its parent; without parent, its bounds as they are.
TRect GetRectEcranControle(const TControl* AControl);

class TZvRetaillageObjet final {
public:
  TZvRetaillageObjet() = delete;

  // In pixels, on the screen.
  static Integer LargeurTexteSelonPolice(const TFont& AFont, const String& ATexte);
};
