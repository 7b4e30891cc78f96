#pragma once
// Something that the periodic refresh keeps current.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IActualisable : IInterface {
  static constexpr TGUID IID = TGUID::De("{4A9C3747-3532-4017-B1C4-A976183B9E78}");

  // Refreshes now.
  virtual void Actualiser() = 0;

protected:
  ~IActualisable() = default;
};
