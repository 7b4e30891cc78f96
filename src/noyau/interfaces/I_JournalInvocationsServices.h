#pragma once
// Journal of the calls to invocable services.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IJournalInvocationsServices : IInterface {
  static constexpr TGUID IID = TGUID::De("{7812A69C-CBA2-4EAC-B44F-EE8B3F307E04}");

protected:
  ~IJournalInvocationsServices() = default;
};
