#pragma once
// When the application runs a service on the main thread. Declared here so that the core library's units can
// name a trigger of the application's services.

#include "plateforme/Types.h"

enum class TypeDeclenchementServiceNorvik : Byte {
  dsiBouclePrincApp,  // the main loop, just before it would block, once the idle services are done
  dsiIdle             // idle time, and every pass of a blocking wait
};
