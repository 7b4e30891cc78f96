/*
 * Keeps an application's identity in fields that the constructor fills, so that most getters are
 * plain reads, while years and version labels are worked out on request. Two things can change
 * afterwards: the environment, through SetEnvironnementDeploiement, and the country, which a
 * derived class sets through SetPaysDistribution. The names and the year text do not depend on
 * either, so they never need recomputing. The text resources supply the words of the display
 * names, and the free functions at the end serve callers that have no object at hand.
 */
#pragma once
// The application's information object, fixed at construction except for the deployment environment.

#include "application/I_InformationApplication.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"

// Follows the product name, whereas the words for clients, servers and relays precede it.
inline constexpr TChaineRessource RS_NomMonoposte{u"Monoposte", u"RS_NomMonoposte"};
inline constexpr TChaineRessource RS_NomClient{u"Client", u"RS_NomClient"};
inline constexpr TChaineRessource RS_NomServeur{u"Serveur", u"RS_NomServeur"};
inline constexpr TChaineRessource RS_NomRelais{u"Relais", u"RS_NomRelais"};
inline constexpr TChaineRessource RS_NomControleur{u"Contrôleur", u"RS_NomControleur"};
inline constexpr TChaineRessource RS_NomServiceWeb{u"Service web", u"RS_NomServiceWeb"};
inline constexpr TChaineRessource RS_NomAdminServeur{u"Administration Serveur", u"RS_NomAdminServeur"};
inline constexpr TChaineRessource RS_NomAdminRelais{u"Administration Relais", u"RS_NomAdminRelais"};
// The two markers touch because the second receives a suffix such as ".net", which must stick to
// the product name.
inline constexpr TChaineRessource RS_NomAdministration_SS{u"Administration %s%s", u"RS_NomAdministration_SS"};
// A separate text with a space, for two whole names: the service's and the product's.
inline constexpr TChaineRessource RS_NomAdministrationEspace_SS{u"Administration %s %s",
                                                                u"RS_NomAdministrationEspace_SS"};
inline constexpr TChaineRessource RS_NomAdminControleur{u"Administration Contrôleur", u"RS_NomAdminControleur"};
// Serves both GAN_CahierNotes and GAN_Indefini.
inline constexpr TChaineRessource RS_NomApplication{u"Application", u"RS_NomApplication"};
inline constexpr TChaineRessource RS_NomSurveillant{u"Surveillant", u"RS_NomSurveillant"};
inline constexpr TChaineRessource RS_EnvironnementProduction{u"Environnement Production",
                                                             u"RS_EnvironnementProduction"};
// For display only; the word read and stored for this environment is "staging".
inline constexpr TChaineRessource RS_EnvironnementPreProduction{u"Environnement PréProduction",
                                                                u"RS_EnvironnementPreProduction"};
inline constexpr TChaineRessource RS_EnvironnementDeveloppement{u"Environnement Développement",
                                                                u"RS_EnvironnementDeveloppement"};

// Where the environment is kept in the current user's registry, one value per executable's full path.
inline const String CleEnvironnementDeploiement = u"Software\\Norvik\\EnvironnementDeploiement"_s;
// Consulted only when the origin is OED_VariableEnvironnement and the command line gives no "env".
inline constexpr char VariableEnvironnementDeploiement[] = "ZV_ENVIRONNEMENT";

// A derived class sets the country once this constructor has finished, so nothing computed during
// construction may depend on FPays: it would keep the default country's value.
class TInformationApplication : public TImplemente<TObjetInterfacable, IInformationApplication> {
  NORVIK_CLASSE(TInformationApplication, TObjetInterfacable);

  // The version and platform can be those of another application, but an environment kept in the
  // registry is still looked up under the running executable's path.
  TInformationApplication(const String& ACodeProduit, TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre,
                          const TypeVersion& AVersion, TypePlateforme APlateforme, TypePaysDistribution APays,
                          TypeOrigineEnvironnementDeploiement AOrigine);
  // The version and the platform of the running executable.
  TInformationApplication(const String& ACodeProduit, TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre,
                          TypePaysDistribution APays, TypeOrigineEnvironnementDeploiement AOrigine);

  TypeVersion GetVersion() override { return FVersion; }
  String GetNomProduit() override { return FNomProduit; }
  String GetNomApplication() override { return FNomApplication; }
  String GetNomProduitEtAnnee() override { return FNomProduitEtAnnee; }
  String GetCodeProduit() override { return FCodeProduit; }
  // Empty for GAN_Indefini.
  String GetCodeGenreApplication() override { return FCodeGenre; }
  TypePaysDistribution GetPaysDistribution() override { return FPays; }
  // Empty when the version has no numbers; TDossierSpecial then leaves the year out of its version
  // folder.
  String GetTexteAnnee() override { return FTexteAnnee; }
  TypeProduitNorvik GetProduit() override { return FProduit; }
  TypePlateforme GetPlateforme() override { return FPlateforme; }
  TypeGenreApplicationNorvik GetGenreApplication() override { return FGenre; }
  // Becomes true only when a derived class passes AParDefaut as true to SetPaysDistribution.
  bool GetPaysDistributionParDefaut() override { return FPaysParDefaut; }
  TypeEnvironnementDeploiement GetEnvironnementDeploiement() override { return FEnvironnement; }
  void SetEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement) override;
  String GetLibelleVersion(Integer ANombre, Byte AOptions) override;
  // Keeps this object's product and kind and changes only the version described.
  String GetLibelleAutreVersion(const TypeVersion& AVersion, Integer ANombre, Byte AOptions) override;
  String GetLibelleVersionProduit(const TypeVersion& AVersion, Integer ANombre, Byte AOptions,
                                  TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre) override;
  Integer GetAnneeVersionProduit(TypeProduitNorvik AProduit, Cardinal ANumero, Integer ADecalage) override;
  // Depends on FProduit, which must be set before the constructor asks for the year text.
  Integer GetAnneeVersion(Cardinal ANumero) override { return GetAnneeVersionProduit(FProduit, ANumero, 0); }
  // The text is not necessarily a year: a number outside the product's ranges comes back
  // unchanged, such as "19" for product 1.
  String GetTexteAnneeVersion(Cardinal ANumero) override { return String::number(GetAnneeVersion(ANumero)); }
  // True for the registry and the environment variable alike, although the setter stores its value
  // only in the registry.
  bool EstEnvironnementConfigurable() override { return FOrigine != TypeOrigineEnvironnementDeploiement::OED_Aucune; }

protected:
  // For the derived class that reads the distribution country.
  void SetPaysDistribution(TypePaysDistribution APays, bool AParDefaut) {
    // Country and flag are set together so that the flag always describes the current country.
    FPays = APays;
    FPaysParDefaut = AParDefaut;
  }

private:
  // Runs at the end of construction and needs FOrigine; when it finds no word it leaves
  // FEnvironnement alone.
  void LireEnvironnement();
  // The name part of a version label.
  String NomPourLibelle(TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre, Byte AOptions) const;

  // C++ initialises members in the order declared here, so the constructor's initializer list
  // follows the same order.
  const String FCodeProduit;
  const TypeProduitNorvik FProduit;
  const TypeGenreApplicationNorvik FGenre;
  const TypeVersion FVersion;
  const TypePlateforme FPlateforme;
  TypePaysDistribution FPays;
  // The value that stands when neither the command line nor the origin supplies a word.
  TypeEnvironnementDeploiement FEnvironnement = TypeEnvironnementDeploiement::ED_Production;
  // Constant, so the place the environment is read from is also the one the setter checks before
  // writing.
  const TypeOrigineEnvironnementDeploiement FOrigine;
  String FTexteAnnee;
  String FNomProduit;
  String FNomApplication;
  String FNomProduitEtAnnee;
  String FCodeGenre;
  // Stays false for objects of this class itself, whose country is given by the caller.
  bool FPaysParDefaut = false;
};

// The display name of an application of kind AGenre of the product named ANom.
String GetNomAffichageApplication(const String& ANom, TypeGenreApplicationNorvik AGenre);
// The kind's code word ("ADMINRELAIS" for GAN_AdminRelais).
String GetCodeDeGenreApplication(TypeGenreApplicationNorvik AGenre);
// "production", "staging", "development".
String GetMotEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement);
// The text meant for display, as opposed to the stored word of GetMotEnvironnementDeploiement.
String GetLibelleEnvironnementDeploiement(TypeEnvironnementDeploiement AEnvironnement);
// Same product code, product, kind, first ANombre version numbers (missing ones count as 0) and country.
bool EstMemeApplication(IInformationApplication* A, IInformationApplication* B, Integer ANombre);
// The registered information; raises the registry's error when there is none.
IRef<IInformationApplication> GetInformationApplication();
