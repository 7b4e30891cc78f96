#pragma once
// Checks a password against the rules of the network, for the network password window.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGestionVerificationMDPReseau : IInterface {
  static constexpr TGUID IID = TGUID::De("{1D6C550C-8928-4598-B8A1-CF910CAD8203}");

protected:
  ~IGestionVerificationMDPReseau() = default;
};
