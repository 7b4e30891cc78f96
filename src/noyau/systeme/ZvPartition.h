#pragma once
// Whether a mount is a local fixed disk.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

class TZvPartition : public TClasseNonInstanciable {
public:
  // False for ""; otherwise APartionName is given exactly one trailing "/" and the answer is true unless the
  // file system holding it is a local disk file system (network, memory, removable-media and pseudo file
  // systems, and a path that does not exist, all give true).
  static bool EstDisqueDistant(const String& APartionName);
};
