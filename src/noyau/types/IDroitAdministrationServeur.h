#pragma once
// Rights of a session over the administration of a server, one getter per bit; the console tests the
// fourth (bit 3) before acting on a server. Attached to the session as its extension under this GUID.

#include "plateforme/Interface.h"

struct IDroitAdministrationServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{25E3ADB4-351E-461F-A611-ECC3B2520674}");

  virtual bool GetDroit0() const = 0;
  virtual bool GetDroit1() const = 0;
  virtual bool GetDroit2() const = 0;
  virtual bool GetDroit3() const = 0;
  virtual bool GetDroit4() const = 0;

protected:
  ~IDroitAdministrationServeur() = default;
};
