#pragma once
// Manages the connection to a server.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IGestionConnexionServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{6B927A2F-FD1C-46A9-906A-621795739739}");

protected:
  ~IGestionConnexionServeur() = default;
};
