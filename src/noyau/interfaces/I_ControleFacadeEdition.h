#pragma once
// A control that stands in front of an edit field.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

struct IControleFacadeEdition : IInterface {
  static constexpr TGUID IID = TGUID::De("{331FC059-5A73-43ED-A37E-DB928F064646}");

protected:
  ~IControleFacadeEdition() = default;
};
