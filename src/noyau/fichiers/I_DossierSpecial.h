#pragma once
// Special folders by level: the maker's, the product's, the application's, shared by its versions or
// per version.

#include "plateforme/Interface.h"

#include <boost/describe/enum.hpp>

enum class TypeNiveauDossierSpecial : Byte {
  NDS_Societe, NDS_Produit, NDS_Application, NDS_ApplicationCommun, NDS_AppliVersionnee
};
BOOST_DESCRIBE_ENUM(TypeNiveauDossierSpecial,
                    NDS_Societe, NDS_Produit, NDS_Application, NDS_ApplicationCommun, NDS_AppliVersionnee)

struct IDossierSpecial : IInterface {
  static constexpr TGUID IID = TGUID::De("{97D44588-E77B-4674-AF7C-41BC63C241CF}");

protected:
  ~IDossierSpecial() = default;
};
