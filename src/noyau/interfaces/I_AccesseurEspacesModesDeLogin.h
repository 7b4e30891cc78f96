#pragma once
// The user spaces and their login modes, implemented by the program that hosts the delegated-authentication
// settings. Declared by its GUID, through which the extension registry finds it.

#include "noyau/types/Type_OrdinalEspace.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IAccesseurEspacesModesDeLogin : IInterface {
  static constexpr TGUID IID = TGUID::De("{E1EB1BB1-B770-4598-9B95-FB9F4B4397F7}");

  virtual String GetNomEspace(TypeOrdinalEspace AOrdinal) = 0;
  // May raise for a name it does not know.
  virtual TypeOrdinalEspace GetOrdinalEspace(const String& ANom) = 0;

protected:
  ~IAccesseurEspacesModesDeLogin() = default;
};
