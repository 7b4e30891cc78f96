#pragma once
// A value that the user-session layer attaches to a session opened through the programming interface.

#include "plateforme/Interface.h"

struct IInformationsSessionApi : IInterface {
  static constexpr TGUID IID = TGUID::De("{D2C1951F-616C-46F5-A230-ACFB7EE466B1}");

  virtual Integer GetValeur() = 0;

protected:
  ~IInformationsSessionApi() = default;
};
