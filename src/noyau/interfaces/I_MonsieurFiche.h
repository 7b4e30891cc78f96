#pragma once
// The help-card service of the windows.
// Declared by its GUID, through which the extension registry finds it.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IMonsieurFiche : IInterface {
  static constexpr TGUID IID = TGUID::De("{DA2A1438-2E27-402D-9781-EA0A61FE00FE}");

  // Shows the help page of that identifier and answers the modal result of its box; 0 for none.
  virtual Integer AfficherAide(const String& AIdentifiant) = 0;
  virtual String GetTitreAide(const String& AIdentifiant) = 0;

protected:
  ~IMonsieurFiche() = default;
};
