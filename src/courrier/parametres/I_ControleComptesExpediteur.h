#pragma once
// Told by the mail settings store each time the sender accounts have been written.

#include "plateforme/Interface.h"

struct IControleComptesExpediteur : IInterface {
  static constexpr TGUID IID = TGUID::De("{7C0E5B7A-2F4D-4C36-9D0B-5E1F0B7C2A11}");

  virtual void ComptesExpediteurEcrits() = 0;

protected:
  ~IControleComptesExpediteur() = default;
};
