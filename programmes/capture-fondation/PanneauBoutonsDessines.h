#pragma once
// A panel of the demo window that hosts one of each drawn button, picture, click zone, zone bar and row of
// grouped buttons, painted as a host paints them.

#include "vcl/controles/Controls.h"

// Owned by AOwner, as any control.
TCustomControl* CreerPanneauBoutonsDessines(TComponent* AOwner);
