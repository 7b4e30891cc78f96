#pragma once
// A control that stands in front of an edit field: it shows a value, and an in-place entry opens over it.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

#include <QRect>

struct IControleFacadeEdition : IInterface {
  static constexpr TGUID IID = TGUID::De("{331FC059-5A73-43ED-A37E-DB928F064646}");

  // Where the control shows its text, in its own coordinates: the place of an in-place entry over it.
  // AGenre tells which rectangle the caller wants; controls with one text ignore it.
  virtual QRect GetRectTexte(Integer AGenre) = 0;

protected:
  ~IControleFacadeEdition() = default;
};
