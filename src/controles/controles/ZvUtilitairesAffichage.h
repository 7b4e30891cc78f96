#pragma once
// Where a control lies on the screen, the standard height of the edits, and how wide a text is in a font. Main thread only.

#include "vcl/controles/Controls.h"

// The control's bounds in screen coordinates, through its parent; without parent, its bounds as they are.
TRect GetRectEcranControle(const TControl* AControl);
// The height of every edit, combo box and spin edit: 20 pixels at 96 DPI, at the control's PPI.
Integer GetHauteurStandard(const TControl* AControl);
// The control keeps AHauteur whatever height it is given.
void FixerHauteur(TControl& AControl, Integer AHauteur);

class TZvRetaillageObjet final {
public:
  TZvRetaillageObjet() = delete;

  // In pixels, on the screen.
  static Integer LargeurTexteSelonPolice(const TFont& AFont, const String& ATexte);
};
