#pragma once
// A subscriber to the loading of a database.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IDroitAbonneChargementBase : IInterface {
  static constexpr TGUID IID = TGUID::De("{6A32F0F6-81E5-4E69-90A1-BA22B518D103}");

  // A database has been loaded.
  virtual void SurChargementBase() = 0;

protected:
  ~IDroitAbonneChargementBase() = default;
};
