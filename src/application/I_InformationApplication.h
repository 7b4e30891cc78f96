#pragma once
// What the application says about itself: product, kind, version, platform, distribution country and
// deployment environment. Registered in the extension registry by the application object.

#include "application/InfosVersionExecutable.h"
#include "noyau/calcul/Version.h"
#include "noyau/types/Type_EnvironnementDeploiement.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "noyau/types/Type_ProduitNorvik.h"
#include "plateforme/Interface.h"

#include <boost/describe/enum.hpp>

enum class TypeGenreApplicationNorvik : Byte {
  GAN_Monoposte,
  GAN_Client,
  GAN_ServeurDonnees,
  GAN_Relais,
  GAN_ServeurHttp,
  GAN_Controleur,
  GAN_ServiceWeb,
  GAN_AdminServeurDonnees,
  GAN_AdminRelais,
  GAN_AdminServeurHttp,
  GAN_AdminControleur,
  GAN_AdminServiceWeb,
  GAN_CahierNotes,
  GAN_Indefini,
  GAN_Surveillant,
  GAN_AdminClientEchangeData,
  GAN_ClientEchangeData
};
BOOST_DESCRIBE_ENUM(TypeGenreApplicationNorvik, GAN_Monoposte, GAN_Client, GAN_ServeurDonnees, GAN_Relais,
                    GAN_ServeurHttp, GAN_Controleur, GAN_ServiceWeb, GAN_AdminServeurDonnees, GAN_AdminRelais,
                    GAN_AdminServeurHttp, GAN_AdminControleur, GAN_AdminServiceWeb, GAN_CahierNotes, GAN_Indefini,
                    GAN_Surveillant, GAN_AdminClientEchangeData, GAN_ClientEchangeData)

// Where the deployment environment is kept beside the command line's "env".
enum class TypeOrigineEnvironnementDeploiement : Byte { OED_Aucune, OED_Registre, OED_VariableEnvironnement };
BOOST_DESCRIBE_ENUM(TypeOrigineEnvironnementDeploiement, OED_Aucune, OED_Registre, OED_VariableEnvironnement)

// Option bits of the version labels.
constexpr Byte OLV_SansNom = 0x01;         // no name part
constexpr Byte OLV_NomApplication = 0x02;  // the application's display name instead of the product's
constexpr Byte OLV_AvecPlateforme = 0x10;  // " (64bit)" at the end

struct IInformationApplication : IInterface {
  static constexpr TGUID IID = TGUID::De("{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}");

  virtual TypeVersion GetVersion() = 0;
  virtual String GetNomProduit() = 0;
  virtual String GetNomApplication() = 0;
  // The product's name, a blank and the year of the version, or the name alone without a version.
  virtual String GetNomProduitEtAnnee() = 0;
  virtual String GetCodeProduit() = 0;
  virtual String GetCodeGenreApplication() = 0;
  virtual TypePaysDistribution GetPaysDistribution() = 0;
  virtual String GetTexteAnnee() = 0;
  virtual TypeProduitNorvik GetProduit() = 0;
  virtual TypePlateforme GetPlateforme() = 0;
  virtual TypeGenreApplicationNorvik GetGenreApplication() = 0;
  // True when the distribution file gave no valid country and the default was taken.
  virtual bool GetPaysDistributionParDefaut() = 0;
  virtual TypeEnvironnementDeploiement GetEnvironnementDeploiement() = 0;
  // Also written to the registry when the environment is kept there.
  virtual void SetEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement) = 0;
  // ANombre: how many version numbers to show; AOptions: the OLV_ bits.
  virtual String GetLibelleVersion(Integer ANombre, Byte AOptions) = 0;
  virtual String GetLibelleAutreVersion(const TypeVersion& AVersion, Integer ANombre, Byte AOptions) = 0;
  virtual String GetLibelleVersionProduit(const TypeVersion& AVersion, Integer ANombre, Byte AOptions,
                                          TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre) = 0;
  // The year of a first version number for a product, plus ADecalage.
  virtual Integer GetAnneeVersionProduit(TypeProduitNorvik AProduit, Cardinal ANumero, Integer ADecalage) = 0;
  virtual Integer GetAnneeVersion(Cardinal ANumero) = 0;
  virtual String GetTexteAnneeVersion(Cardinal ANumero) = 0;
  virtual bool EstEnvironnementConfigurable() = 0;

protected:
  ~IInformationApplication() = default;
};
