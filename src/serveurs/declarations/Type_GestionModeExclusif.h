#pragma once
// What a server's exclusive mode records of the action that changed it.

#include "plateforme/Types.h"

enum class TypeActionExclusive : Byte { AE_ChangementManuelMode, AE_ChangementConnexion };
