#pragma once
// The automaton of a client's connection.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IAutomateClient : IInterface {
  static constexpr TGUID IID = TGUID::De("{2D304E6E-B410-4266-A011-768C76A222F0}");

protected:
  ~IAutomateClient() = default;
};
