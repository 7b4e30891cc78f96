#pragma once
// The tests the structure spy makes on a control: shown on screen, out of step between the VCL's flags and
// the window's, hidden by its parent, lone child aligned alClient, left unplaced by a title panel. And the
// counters line of the process. Main thread only.

#include "vcl/controles/Controls.h"

// A windowed control whose window shows; another control whose parent's window shows.
bool EstAfficheAEcran(const TControl* AControle);
// The window's own enabled or hidden state differs from Enabled or Visible (Enabled not for a form); false
// before the window exists.
bool EstDesynchroniseVcl(const TControl* AControle);
// The client area of a shown windowed control on the screen, stretched to the range of a scroll box's
// visible bars; false and empty otherwise.
bool GetZoneVisibleEcran(const TControl* AControle, TRect& AZone);
// Visible, and its client area on the screen not wholly inside its parent's visible area.
bool EstMasqueParParent(const TControl* AControle);
// Exactly one child, aligned alClient.
bool EstSeulFilsAlClient(const TControl* AControle);
// Parented to a title panel that neither owns it as a button nor placed it.
bool EstDelegueNonPlace(const TControl* AControle);
// Each scroll box among the parents, while they are visible, scrolls the control, or the scroll box below
// it, into view.
void MontrerDansLesParents(TControl* AControle);
// The name, or "[PAS DE NOM]".
String NomOuPasDeNom(const TControl* AControle);

// " RAM: %.fMo - Handles: %d/%d - Handles GDI: %d/%d ": the private memory, the open descriptors and
// their limit, the live widgets and 0.
String LigneCompteursEspion();
