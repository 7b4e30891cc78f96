#pragma once
// The overview of a list's display table as the list reaches it: the window selects the row of a source
// article; the calling list, when it takes part, finds an article among its own rows.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IFicheVisuTableAff : IInterface {
  static constexpr TGUID IID = TGUID::De("{2C544C3B-0BE1-4031-A253-276C3FF16709}");

  // Selects and reveals the row of the source article ANumero.
  virtual void SelectionnerArticle(Cardinal ANumero) = 0;

protected:
  ~IFicheVisuTableAff() = default;
};

struct IListeOrigineVisuTableAff : IInterface {
  static constexpr TGUID IID = TGUID::De("{BD4F26CA-C3D6-4F90-94F2-3E7197505030}");

  // Selects the article in the calling list; false when it is not visible there.
  virtual bool SelectionnerNumero(Cardinal ANumero) = 0;

protected:
  ~IListeOrigineVisuTableAff() = default;
};
