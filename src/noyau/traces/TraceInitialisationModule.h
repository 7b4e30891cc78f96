#pragma once
// Where a module announces its initialisation. The announcements are not written anywhere: the start-up
// traces already tell which services came up.

#include "plateforme/Types.h"

inline void TracerInitialisationModule(const String&) {}
