#pragma once
// The user spaces and their login modes.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IAccesseurEspacesModesDeLogin : IInterface {
  static constexpr TGUID IID = TGUID::De("{E1EB1BB1-B770-4598-9B95-FB9F4B4397F7}");

protected:
  ~IAccesseurEspacesModesDeLogin() = default;
};
