#pragma once
// The application's internal folder, shared by the users of the machine: installation creates it with the
// application's group and mode 2770 (see DroitsDossierPartage.h); nothing here changes rights.

#include "plateforme/Types.h"

// The machine's shared application-data folder when no override is set.
inline const String DossierDonneesCommunes = u"/var/lib"_s;

// The application-data override of AExecutable (the running executable when ""), or DossierDonneesCommunes,
// joined with "Norvik/_Interne/Applications/" and the executable's path without its extension, its leading
// "/" dropped and every other "/" made "#"; with a final "/". /opt/norvik/admin.bin gives
// ".../Applications/opt#norvik#admin/".
String GetRepertoireInterneApplication(const String& AExecutable);
