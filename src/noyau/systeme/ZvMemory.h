#pragma once
// The memory used by the process.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/Types.h"

class TMemory : public TClasseNonInstanciable {
public:
  // The process's private bytes, resident or swapped (Private_Clean + Private_Dirty + Swap of
  // /proc/self/smaps_rollup). EOSError when they cannot be read.
  static UInt64 ProcessMemory();
};
