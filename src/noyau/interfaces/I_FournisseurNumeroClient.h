#pragma once
// Gives the customer number.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IFournisseurNumeroClient : IInterface {
  static constexpr TGUID IID = TGUID::De("{BBFA67EE-D86B-4BFB-9C52-49E6EC616EF1}");

protected:
  ~IFournisseurNumeroClient() = default;
};
