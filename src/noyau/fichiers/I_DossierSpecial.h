#pragma once
// The application's special folders by level: the maker's, the product's, the application's, shared by its
// versions or per version. Implemented by the application object, found in the extension registry.

#include "noyau/interfaces/I_ContexteExecution.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

enum class TypeNiveauDossierSpecial : Byte {
  NDS_Societe,
  NDS_Produit,
  NDS_Application,
  NDS_ApplicationCommun,
  NDS_AppliVersionnee
};
BOOST_DESCRIBE_ENUM(TypeNiveauDossierSpecial, NDS_Societe, NDS_Produit, NDS_Application, NDS_ApplicationCommun,
                    NDS_AppliVersionnee)

// Where a special folder starts: common application data, the user's documents, the temporary folder.
enum class TypeRacineDossierSpecial : Byte { RDS_DonneesCommunes, RDS_Documents, RDS_Temporaire };
BOOST_DESCRIBE_ENUM(TypeRacineDossierSpecial, RDS_DonneesCommunes, RDS_Documents, RDS_Temporaire)

// Option bits of the folder operations.
constexpr Byte ODS_Creer = 0x01;            // creates the folder with its missing parents
constexpr Byte ODS_SousDossierPays = 0x02;  // appends the distribution country's code

struct IDossierSpecial : IInterface {
  static constexpr TGUID IID = TGUID::De("{97D44588-E77B-4674-AF7C-41BC63C241CF}");

  // Paths end with "/". The application part of the path is the kind code of the application.
  virtual String GetDossier(TypeRacineDossierSpecial ARacine, TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                            const String& ASousDossier) = 0;
  // The same with an explicit application part.
  virtual String GetDossierApplicationNommee(const String& AApplication, TypeRacineDossierSpecial ARacine,
                                             TypeNiveauDossierSpecial ANiveau, Byte AOptions,
                                             const String& ASousDossier) = 0;
  // The data folder of an execution context.
  virtual String GetDossierContexte(IContexteExecution* AContexte) = 0;
  // The application's own data folder; computed once.
  virtual String GetDossierDonnees() = 0;
  // Replaces the data folder and creates it.
  virtual void SetDossierDonnees(const String& ADossier) = 0;

protected:
  ~IDossierSpecial() = default;
};
