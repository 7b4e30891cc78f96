#pragma once
// The VCL's global lookup of a component by name, across the program's top-level components: units that
// hold such components register a procedure; the procedures are asked in the order they were registered
// and the first answer wins. Main thread only.

#include "vcl/composants/Component.h"

// nullptr when the procedure knows no component of that name.
using TFindGlobalComponent = TComponent* (*)(const String& AName);

// A procedure registered twice is asked once.
void RegisterFindGlobalComponentProc(TFindGlobalComponent AProc);
void UnregisterFindGlobalComponentProc(TFindGlobalComponent AProc);
// nullptr when no registered procedure knows the name.
TComponent* FindGlobalComponent(const String& AName);
