#pragma once
// Access to the search-as-you-type service.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IAccesSmartSearch : IInterface {
  static constexpr TGUID IID = TGUID::De("{631A5D0C-99B4-4BAD-A32A-D970F1812098}");

protected:
  ~IAccesSmartSearch() = default;
};
