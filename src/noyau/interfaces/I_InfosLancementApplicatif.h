#pragma once
// How the application was launched.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IInfosLancementApplicatif : IInterface {
  static constexpr TGUID IID = TGUID::De("{364F13D7-2A63-4FCF-A89A-ACBCA7525EC8}");

protected:
  ~IInfosLancementApplicatif() = default;
};
