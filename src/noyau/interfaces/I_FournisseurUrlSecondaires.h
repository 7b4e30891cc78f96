#pragma once
// Gives the secondary addresses of a service: the further addresses at which the hosting program answers.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

#include <QStringList>

struct IFournisseurUrlSecondaires : IInterface {
  static constexpr TGUID IID = TGUID::De("{98ABF985-96E4-412E-A0F4-95D41611ACB1}");

  virtual QStringList GetUrlsSecondaires() = 0;

protected:
  ~IFournisseurUrlSecondaires() = default;
};
