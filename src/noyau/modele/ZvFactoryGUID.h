#pragma once
// New GUIDs as text, and the writable-folder test built on them.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

class TZvFactoryGUID : public TClasseNonInstanciable {
public:
  // A new random GUID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case (38 characters).
  static String CreateGUID();
};

// True when a file can be created in ARepertoire and deleted again; leaves nothing behind.
bool EstRepertoireAccessibleEnEcriture(const String& ARepertoire);
