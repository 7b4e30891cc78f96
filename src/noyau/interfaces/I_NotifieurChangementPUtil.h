#pragma once
// Tells of a change of user settings.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct INotifieurChangementPU : IInterface {
  static constexpr TGUID IID = TGUID::De("{E1F5E8DC-B298-4CA1-9ACE-69024ED6FB45}");

protected:
  ~INotifieurChangementPU() = default;
};
