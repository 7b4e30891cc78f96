#pragma once
// Manages the running instances of the application: how many of the same name may run, and asking the
// running one to come forward when a new one is refused.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IGestionInstancesApplication : IInterface {
  static constexpr TGUID IID = TGUID::De("{F8D63F24-72CB-4558-9E87-E9A09D0FEA02}");

  virtual String GetNomInstance() = 0;
  // The inter-process message that asks the running instance to come forward; 0 when it has none.
  virtual Cardinal GetMessageActivation() = 0;
  // Takes the first free slot of 1 to ANombreMax and keeps it; false when none is free.
  virtual bool ReserverInstance(Integer ANombreMax) = 0;
  // ReserverInstance; when refused, AMessage says why and, with ANotifier, the running instances are asked
  // to come forward.
  virtual bool ControlerInstance(Integer ANombreMax, String& AMessage, bool ANotifier) = 0;
  // True when one of the slots 1 to ANombreMax is taken, by this process too; keeps nothing.
  virtual bool InstanceEnCours(Integer ANombreMax) = 0;

protected:
  ~IGestionInstancesApplication() = default;
};
