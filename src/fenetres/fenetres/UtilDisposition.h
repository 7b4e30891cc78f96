#pragma once
// Layout routines that any code calls on any control: focus when possible, scrolling into view, the size that
// aligned children need, and the ordering of a run of controls aligned on one side.

#include "vcl/controles/Controls.h"
#include "vcl/formes/Forms.h"

#include <vector>

// Gives the focus to a visible, enabled control that can take it; whether it has the focus afterwards.
bool DonnerFocusSiPossible(TWinControl* AControl);
// Going up through the visible parents, each scroll box scrolls the control, or the scroll box met before,
// into its client area, moving as little as it can.
void RendreControleVisible(TControl* AControl);
// The width and height that the visible children of AControl need; ARecursif measures the children that
// have children themselves.
TSize GetTailleControlesAlignes(TControl* AControl, bool ARecursif);
// The same with AControl's own margins (when it aligns with them) and inner margins.
TSize GetTailleAvecMarges(TControl* AControl, bool ARecursif);
// Places AControls one after the other from their parent's edge on their side, in list order, and gives the
// windowed ones consecutive tab orders; nothing unless they share one parent and one alignment on a side.
// Answers the position reached.
Integer OrdonnerControlesAlignes(const std::vector<TControl*>& AControls);
// Gives AControls to AParent one under the other from its top, in list order, each with AMarge on every
// side; answers the position reached.
Integer EmpilerEnHaut(const std::vector<TControl*>& AControls, TWinControl* AParent, Integer AMarge);
// AFiche AClientLargeur wide and as tall as its aligned controls need.
void AjusterFicheAuContenu(TCustomForm& AFiche, Integer ALargeur);
