#pragma once
// The result of sending HTML mails.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IResultatEnvoiCourriersHtml : IInterface {
  static constexpr TGUID IID = TGUID::De("{E70DECF3-9552-4D84-996C-45F0BE445CBE}");

protected:
  ~IResultatEnvoiCourriersHtml() = default;
};
