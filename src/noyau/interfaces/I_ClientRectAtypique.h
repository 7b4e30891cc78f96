#pragma once
// A control whose client area is not its whole surface.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IClientRectAtypique : IInterface {
  static constexpr TGUID IID = TGUID::De("{372238FB-8C02-49E3-AA96-402153D4F1B9}");

protected:
  ~IClientRectAtypique() = default;
};
