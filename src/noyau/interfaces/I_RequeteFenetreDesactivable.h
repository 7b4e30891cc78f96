#pragma once
// Asks whether a window may be disabled.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IRequeteFenetreDesactivable : IInterface {
  static constexpr TGUID IID = TGUID::De("{8C0F68B9-CDDA-4BA3-A017-61BD96EA5913}");

protected:
  ~IRequeteFenetreDesactivable() = default;
};
