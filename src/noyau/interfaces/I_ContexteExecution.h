#pragma once
// The context the program runs in.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IContexteExecution : IInterface {
  static constexpr TGUID IID = TGUID::De("{E6DCE300-4977-43EE-B67C-2FAC5A354AB8}");

protected:
  ~IContexteExecution() = default;
};
