#pragma once
// A control whose client area is not its whole surface.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"

#include <QRect>

struct IClientRectAtypique : IInterface {
  static constexpr TGUID IID = TGUID::De("{372238FB-8C02-49E3-AA96-402153D4F1B9}");

  // The rectangle that the control really offers to its children, in its client coordinates.
  virtual QRect GetClientRectReel() = 0;

protected:
  ~IClientRectAtypique() = default;
};
