#pragma once
// Manages the connection to a server.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IGestionConnexionServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{6B927A2F-FD1C-46A9-906A-621795739739}");

  // 1 disconnected, 2 reconnecting, 3 connected.
  virtual Integer GetEtatConnexion() = 0;
  virtual Word GetPortTcp() = 0;
  virtual void SetPortTcp(Word APort) = 0;
  virtual String GetAdresseIp() = 0;
  virtual void SetAdresseIp(const String& AAdresse) = 0;
  virtual void Reserve() = 0;
  // Connects when disconnected, else disconnects (a reconnection in progress is interrupted).
  virtual void BasculerConnexion() = 0;

protected:
  ~IGestionConnexionServeur() = default;
};
