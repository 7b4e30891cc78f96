#pragma once
// Information on the session of an HTTP client.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IInformationsSessionClientHttp : IInterface {
  static constexpr TGUID IID = TGUID::De("{99B1762A-5A9B-4344-A220-A40164787372}");

  virtual String GetInformations() = 0;

protected:
  ~IInformationsSessionClientHttp() = default;
};
