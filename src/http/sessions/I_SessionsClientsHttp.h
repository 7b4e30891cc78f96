#pragma once
// The program's HTTP sessions, registered by the application. A thread other than the one that owns this
// object asks CreerSessionsPourThread first and uses the object it gets.

#include "http/sessions/I_ConfigClientsHttp.h"

class TSessionClientsHttp;

struct ISessionsClientsHttp : IConfigClientsHttp {
  static constexpr TGUID IID = TGUID::De("{F830481E-3747-4FB2-AA63-615146DAA1E2}");

  // The sessions belong to this object. GetSessionClientsHttp follows the configured TLS choice.
  virtual TSessionClientsHttp* GetSessionClientsHttpSansAnciennesVersionsTLS() = 0;
  virtual TSessionClientsHttp* GetSessionClientsHttpAvecAnciennesVersionsTLS() = 0;
  virtual TSessionClientsHttp* GetSessionClientsHttp() = 0;
  // A new object on the same configuration thread, to be freed before this one.
  virtual IRef<ISessionsClientsHttp> CreerSessionsPourThread() = 0;

protected:
  ~ISessionsClientsHttp() = default;
};
