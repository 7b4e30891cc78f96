#pragma once
// What the windows' layer tells the services below it of the control that has the focus. Registered as an
// application extension by the levels with windows; without it, no control is active. Main thread only.

#include "plateforme/Interface.h"

struct IControleActif : IInterface {
  static constexpr TGUID IID = TGUID::De("{47BBCDD4-2BD2-4D37-9D2B-5072D32FE038}");
  // The active control is a combo box whose list is dropped down.
  virtual bool EstListeDerouleeOuverte() = 0;

protected:
  ~IControleActif() = default;
};
