#pragma once
// The help-card service of the windows.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IMonsieurFiche : IInterface {
  static constexpr TGUID IID = TGUID::De("{DA2A1438-2E27-402D-9781-EA0A61FE00FE}");

protected:
  ~IMonsieurFiche() = default;
};
