#pragma once
// The console lock as the server entries reach it: a locked entry waits for a login before the console uses
// it again. The lock itself (delay, activity watch, button) lives with the main window, which registers it in
// the extension registry; the entries only ask it to lock or unlock and tell it when their server comes and
// goes. Main thread.

#include "plateforme/Interface.h"

class TEntiteAdministrable;

struct IVerrouillageAdministrationAuthentification : IInterface {
  static constexpr TGUID IID = TGUID::De("{11D06ACE-8587-4595-AE56-447F8DE02458}");

  virtual bool EstVerrouille() = 0;
  // Nothing when the state is already AVerrouiller, else AppliquerVerrouillage.
  virtual void ChangerVerrouillage(bool AVerrouiller) = 0;
  // Every entry.
  virtual void VerrouillerTout() = 0;
  // The active entry only.
  virtual void AppliquerVerrouillage(bool AVerrouiller) = 0;

protected:
  ~IVerrouillageAdministrationAuthentification() = default;
};

// The same lock, told about one entry.
struct IVerrouillageAdminAS : IInterface {
  static constexpr TGUID IID = TGUID::De("{480F8B44-A289-45CE-8E93-314DC89C3350}");

  // Applies AVerrouiller to AEntite alone (its SetVerrouille) and tells the lock's subscribers.
  virtual void VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) = 0;

protected:
  ~IVerrouillageAdminAS() = default;
};
