#pragma once
// The face of the skinned push buttons, shared by those that draw more than a caption on it.

#include "vcl/controles/StdCtrls.h"

// Paints the parent's ground and the six-state face of ABouton's state (its frame accented when it has the
// focus or is the default), then leaves ACanvas with the button's font over a clear brush, for the caption.
void PeindreFaceBouton(TCustomButton& ABouton, TCanvas& ACanvas);
