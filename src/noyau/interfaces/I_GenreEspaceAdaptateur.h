#pragma once
// Adapts the product's user spaces to their kinds.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGenreEspaceAdaptateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{75AD2CD3-AE37-4CC1-A198-C21E7D1605FA}");

protected:
  ~IGenreEspaceAdaptateur() = default;
};
