#pragma once
// The console's texts in its user's language: at start-up, the language module that the ".lng" file beside the
// executable names, with the program's key map, which the build makes from the resource texts of the sources.

#include "plateforme/Types.h"

// Loads them for the executable ACheminExe; raises "Installation incorrecte : impossible de charger le module
// de ressources." when no usable module is there. Main thread, once the Qt application exists.
void ChargerTraductionsConsole(const String& ACheminExe);
