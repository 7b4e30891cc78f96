#pragma once
// Asks whether a window may be disabled.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IRequeteFenetreDesactivable : IInterface {
  static constexpr TGUID IID = TGUID::De("{8C0F68B9-CDDA-4BA3-A017-61BD96EA5913}");

  // True: the window disabler leaves the form enabled (the wait windows answer true).
  virtual bool EstExclueDesactivation() = 0;

protected:
  ~IRequeteFenetreDesactivable() = default;
};
