#pragma once
// Notifications through the taskbar button.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct ITaskbarNotifications : IInterface {
  static constexpr TGUID IID = TGUID::De("{44A8167E-87B8-4754-BE3A-DF2F783252F7}");

protected:
  ~ITaskbarNotifications() = default;
};
