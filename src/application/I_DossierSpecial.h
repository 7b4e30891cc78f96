#pragma once
// The application's special folders; implemented by the application object. Only the operations that the
// libraries below it call are declared here.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

enum class TypeNiveauDossierSpecial : Byte {
  NDS_Societe,
  NDS_Produit,
  NDS_Application,
  NDS_ApplicationCommun,
  NDS_AppliVersionnee
};

struct IDossierSpecial : IInterface {
  static constexpr TGUID IID = TGUID::De("{97D44588-E77B-4674-AF7C-41BC63C241CF}");

  // A special folder of the application by kind and level, ending with "/".
  virtual String GetDossier(Integer AGenre, TypeNiveauDossierSpecial ANiveau, Cardinal AOptions) = 0;
  // The application's own data folder, ending with "/"; computed once.
  virtual String GetDossierApplication() = 0;

protected:
  ~IDossierSpecial() = default;
};
