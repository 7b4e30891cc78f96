#pragma once
// The file of school holidays.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IFichierVacances : IInterface {
  static constexpr TGUID IID = TGUID::De("{8227E05D-4B7B-4AE8-BC98-AA5D3C67E7FF}");

protected:
  ~IFichierVacances() = default;
};
