#pragma once
// The running executable's version and platform, read once per process.

#include "noyau/calcul/Version.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypePlateforme : Byte { win32, win64, osx64 };
BOOST_DESCRIBE_ENUM(TypePlateforme, win32, win64, osx64)

// The version marked in the executable, read on first use and kept; an executable without a version marker
// gives the empty version.
TypeVersion GetVersionExecutable();
// The platform the program and its update packages are built for (the update service's word for ours).
TypePlateforme GetPlateformeExecutable();
TypePlateforme GetPlateformeMiseAJour();
// "32bit" or "64bit", for version labels.
String GetTextePlateforme(TypePlateforme APlateforme);
// The suffix of the update packages: "_win64", "_osx64", "" for win32.
String GetSuffixePlateforme(TypePlateforme APlateforme);
