#pragma once
// Diagnoses network trouble.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IDiagnostiqueurReseau : IInterface {
  static constexpr TGUID IID = TGUID::De("{566D1F6A-408C-49D0-A7E2-3D11BE82E270}");

protected:
  ~IDiagnostiqueurReseau() = default;
};
