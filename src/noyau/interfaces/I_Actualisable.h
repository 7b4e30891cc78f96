#pragma once
// Something that can be refreshed.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IActualisable : IInterface {
  static constexpr TGUID IID = TGUID::De("{4A9C3747-3532-4017-B1C4-A976183B9E78}");

protected:
  ~IActualisable() = default;
};
