#pragma once
// A piece of work that reports its progress.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IProgressable : IInterface {
  static constexpr TGUID IID = TGUID::De("{E57D0650-E704-4263-9663-C7D6D34DAC23}");

protected:
  ~IProgressable() = default;
};
