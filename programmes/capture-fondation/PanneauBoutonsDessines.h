#pragma once
// A panel of the demo window that hosts one of each drawn control (picture, button, click zone, zone bar,
// row of grouped buttons, check box, radio button, toggle switch, edit, combo box), painted as a host paints
// them, and an integer edit.

#include "vcl/controles/Controls.h"

// Owned by AOwner, as any control.
TCustomControl* CreerPanneauBoutonsDessines(TComponent* AOwner);
