#pragma once
// Keeps whether the spelling checker is on.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IPersistanceEtatActivationCorrecteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{98FED540-5476-4A48-B1F5-825A19A35A7B}");

protected:
  ~IPersistanceEtatActivationCorrecteur() = default;
};
