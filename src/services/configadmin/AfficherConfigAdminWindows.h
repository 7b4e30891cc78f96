#pragma once
// Carries out a Windows-administration request: the skinned window, in this process, works on the machine
// through the administration helper, which asks polkit for each change. The console never runs as root;
// a user whom polkit refuses sees the settings read-only. Returns once the window is closed, or at once
// when the request leaves no tab to show (its messages shown first). Main thread only.

#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "services/configadmin/ContexteConfigAdminWindows.h"

class TWinControl;

// AParent may be nil. The window works on the machine (TContexteConfigAdminWindows::Machine), unless AContexte
// is given.
void AfficherConfigAdminWindows(TWinControl* AParent, const TypeParamConfigAdminWindows& AParam);
void AfficherConfigAdminWindows(TWinControl* AParent, const TypeParamConfigAdminWindows& AParam,
                                TContexteConfigAdminWindows AContexte);
