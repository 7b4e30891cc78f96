#pragma once
// The server an application is connected to. Of its operations the console knows only the product's; it
// neither implements nor calls it.

#include "application/I_InformationApplication.h"
#include "noyau/modele/ObjetInterfacable.h"

struct IInfosServeurConnecte : IInterface {
  static constexpr TGUID IID = TGUID::De("{B19F51E0-62DA-4E83-92E6-43BF56EF27DE}");

  virtual TypeProduitNorvik GetProduit() = 0;

protected:
  ~IInfosServeurConnecte() = default;
};
