#pragma once
// Protects the account under which a server runs.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGestionSecurisationCompteServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{59EB816C-3A10-4683-80D3-A209BC038500}");

protected:
  ~IGestionSecurisationCompteServeur() = default;
};
