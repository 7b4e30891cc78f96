/*
 * Checks the object that describes an application. Names come from product and kind, the year from
 * the product and its version number, and version labels combine them. The deployment environment
 * is looked up on the command line first, then in the source chosen when the object was created,
 * with production as the fallback. Registry, environment variables and command line are process or
 * user state, so the tests work in a private environment and undo their changes by scope.
 */
#include "application/ImplInformationApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/ObjRegistre.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

namespace {

using enum TypeGenreApplicationNorvik;
using enum TypeEnvironnementDeploiement;
using enum TypeOrigineEnvironnementDeploiement;

// Platform and country are fixed; passing {} as the version gives an object without version,
// enough for the environment tests.
IRef<IInformationApplication> Information(const TypeVersion& AVersion,
                                          TypeGenreApplicationNorvik AGenre = GAN_AdminRelais,
                                          TypeOrigineEnvironnementDeploiement AOrigine = OED_Aucune,
                                          TypeProduitNorvik AProduit = TypeProduitNorvik::PZV_KIV) {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(GetCodeProduit(AProduit), AProduit, AGenre,
                                                                      AVersion, TypePlateforme::win64,
                                                                      TypePaysDistribution::BELGIQUE, AOrigine));
}

// The command line of one test.
class TLigneDeCommandeEssai {
public:
  // Puts a program path in front, because the parameters are expected to start with it.
  explicit TLigneDeCommandeEssai(const QStringList& AParametres) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/admin"_s} + AParametres);
  }
  // Goes back to no substitute, not to an earlier one, so two of these objects must not be nested.
  ~TLigneDeCommandeEssai() { TLigneDeCommande::DefinirParametresSysteme(std::nullopt); }
};

class InformationApplication : public TEssaiEnvironnementPrive {};

TEST_F(InformationApplication, NomsEtCodes) {
  const IRef<IInformationApplication> Admin = Information(TypeVersion::Create({14, 0, 2}));
  EXPECT_EQ(Admin->GetNomProduit(), u"Kiv"_s);
  EXPECT_EQ(Admin->GetNomApplication(), u"Administration Relais Kiv"_s);
  EXPECT_EQ(Admin->GetCodeGenreApplication(), u"ADMINRELAIS"_s);
  EXPECT_EQ(Admin->GetCodeProduit(), u"KIV"_s);
  // 14 of this product is 2008.
  EXPECT_EQ(Admin->GetTexteAnnee(), u"2008"_s);
  EXPECT_EQ(Admin->GetNomProduitEtAnnee(), u"Kiv 2008"_s);

  // Undefined kind: the code stands for both names, no kind code.
  const IRef<IInformationApplication> Indefini = Information(TypeVersion::Create({1}), GAN_Indefini);
  EXPECT_EQ(Indefini->GetNomProduit(), u"KIV"_s);
  EXPECT_EQ(Indefini->GetNomApplication(), u"KIV"_s);
  EXPECT_EQ(Indefini->GetCodeGenreApplication(), u""_s);

  // Without a version there is no year.
  const IRef<IInformationApplication> SansVersion = Information(TypeVersion{});
  EXPECT_EQ(SansVersion->GetTexteAnnee(), u""_s);
  EXPECT_EQ(SansVersion->GetNomProduitEtAnnee(), u"Kiv"_s);

  struct Cas {
    TypeGenreApplicationNorvik Genre;
    QString Nom;
  };
  // The kind may put text before the product name, after it, or both: "Kiv" becomes
  // "Administration Kiv.net" for the HTTP server's administration.
  for (const Cas& C :
       {Cas{GAN_Monoposte, u"Kiv Monoposte"_s}, Cas{GAN_ServeurHttp, u"Kiv.net"_s},
        Cas{GAN_AdminServeurHttp, u"Administration Kiv.net"_s},
        Cas{GAN_AdminServiceWeb, u"Administration Service web Kiv"_s}, Cas{GAN_CahierNotes, u"Application Kiv"_s},
        Cas{GAN_ClientEchangeData, u"Kiv.data"_s}, Cas{GAN_AdminClientEchangeData, u"Administration Kiv.data"_s}})
    EXPECT_EQ(GetNomAffichageApplication(u"Kiv"_s, C.Genre), C.Nom);
}

// The test program carries no version marker: the information object takes the empty version instead of
// failing.
TEST_F(InformationApplication, ExecutableSansVersion) {
  // Confirms the premise first: if the test program had a version, the checks below would prove
  // nothing.
  EXPECT_THROW(TypeVersion::DepuisFichier(CheminExecutableCourant()), Exception);
  // This constructor takes neither version nor platform, so the object has to find both itself.
  const IRef<IInformationApplication> Admin(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, GAN_AdminRelais, TypePaysDistribution::FRANCE, OED_Aucune));
  EXPECT_TRUE(Admin->GetVersion().Numeros.isEmpty());
  EXPECT_EQ(Admin->GetPlateforme(), TypePlateforme::win64);
  EXPECT_EQ(Admin->GetNomProduitEtAnnee(), u"Kiv"_s);
}

TEST_F(InformationApplication, AnneesDesVersions) {
  const IRef<IInformationApplication> Admin = Information(TypeVersion::Create({1}));
  struct Cas {
    int Produit;
    Cardinal Numero;
    Integer Annee;
  };
  // No single offset fits: for product 2, 11 is 2005 and 16 is 2010, but 22 is 2012 and 24 is
  // 2013. A number without a known year comes back unchanged, as 21 does for product 2 and 15 for
  // product 5, and so does a number that already is a year, such as 2026.
  for (const Cas& C : {Cas{1, 21, 2011}, Cas{1, 23, 2012}, Cas{2, 11, 2005}, Cas{2, 16, 2010}, Cas{2, 21, 21},
                       Cas{2, 22, 2012}, Cas{3, 0, 1998}, Cas{3, 21, 2011}, Cas{2, 24, 2013}, Cas{3, 28, 2017},
                       Cas{4, 15, 2017}, Cas{5, 15, 15}, Cas{2, 2026, 2026}})
    EXPECT_EQ(Admin->GetAnneeVersionProduit(static_cast<TypeProduitNorvik>(C.Produit), C.Numero, 0), C.Annee)
        << C.Produit << " " << C.Numero;
  // The last argument also counts. For this product 14 is 2008, and counting back three would give
  // 2005, yet 11 with 1 is 2006.
  EXPECT_EQ(Admin->GetAnneeVersionProduit(TypeProduitNorvik::PZV_KIV, 11, 1), 2006);
}

TEST_F(InformationApplication, LibellesDeVersion) {
  const IRef<IInformationApplication> Annee = Information(TypeVersion::Create({2026, 1, 0, 3}));
  // The first argument sets how much of the version is shown. For a version numbered by year, 0
  // shows none, 1 the year alone and 2 here the remaining numbers too.
  EXPECT_EQ(Annee->GetLibelleVersion(2, 0), u"Kiv 2026.1.0.3"_s);
  EXPECT_EQ(Annee->GetLibelleVersion(1, 0), u"Kiv 2026"_s);
  EXPECT_EQ(Annee->GetLibelleVersion(0, OLV_NomApplication), u"Administration Relais Kiv"_s);
  // Without the name the label keeps its leading space, so it can be appended directly to another
  // text.
  EXPECT_EQ(Annee->GetLibelleVersion(2, OLV_SansNom | OLV_AvecPlateforme), u" 2026.1.0.3 (64bit)"_s);
  // A year at most 2000: the numbers asked for, after a dash.
  EXPECT_EQ(Annee->GetLibelleAutreVersion(TypeVersion::Create({5, 2, 9}), 2, 0), u"Kiv - 5.2"_s);
  // Another kind of the same product, and another product.
  EXPECT_EQ(Annee->GetLibelleVersionProduit(TypeVersion::Create({2026}), 1, OLV_NomApplication,
                                            TypeProduitNorvik::PZV_KIV, GAN_Relais),
            u"Relais Kiv 2026"_s);
  // Another product is labelled with its own name, not with that of the object asked.
  EXPECT_EQ(
      Annee->GetLibelleVersionProduit(TypeVersion::Create({2026}), 1, 0, TypeProduitNorvik::PZV_AUTRE4, GAN_Relais),
      GetNomProduit(TypeProduitNorvik::PZV_AUTRE4) + u" 2026"_s);
  // The family's product with 22 is this product's 2012.
  EXPECT_EQ(
      Annee->GetLibelleVersionProduit(TypeVersion::Create({22, 1}), 2, 0, TypeProduitNorvik::PZV_OMBRIX, GAN_Relais),
      u"Kiv 2012.1"_s);
}

TEST_F(InformationApplication, EnvironnementDeploiement) {
  {
    // Written with a capital, so this also shows that the variable is read without regard to case.
    const TVariableEnvironnement Variable(VariableEnvironnementDeploiement, "Development");
    EXPECT_EQ(Information({}, GAN_AdminRelais, OED_VariableEnvironnement)->GetEnvironnementDeploiement(),
              ED_Developpement);
    // Not a source of this object.
    EXPECT_EQ(Information({})->GetEnvironnementDeploiement(), ED_Production);
    // An object created without a source has nowhere to keep a setting.
    EXPECT_FALSE(Information({})->EstEnvironnementConfigurable());
  }
  // Kept in the registry, read by the next object.
  Information({}, GAN_AdminRelais, OED_Registre)->SetEnvironnementDeploiement(ED_PreProduction);
  // Stored under the program's path as the word "staging", not as the enumeration's number. The
  // object that wrote it is already gone, so the next line reads it from the registry.
  EXPECT_EQ(TRegistre().LireUserClef(CleEnvironnementDeploiement, CheminExecutableCourant()), u"staging"_s);
  EXPECT_EQ(Information({}, GAN_AdminRelais, OED_Registre)->GetEnvironnementDeploiement(), ED_PreProduction);
  // The command line comes first, whatever its case; an unknown word is production.
  Information({}, GAN_AdminRelais, OED_Registre)->SetEnvironnementDeploiement(ED_Production);
  {
    const TLigneDeCommandeEssai Ligne({u"-env"_s, u"StAgInG"_s});
    // The registry holds production at this point, so pre-production can only come from the
    // command line.
    EXPECT_EQ(Information({}, GAN_AdminRelais, OED_Registre)->GetEnvironnementDeploiement(), ED_PreProduction);
  }
  {
    const TLigneDeCommandeEssai Ligne({u"-env"_s, u"recette"_s});
    const TVariableEnvironnement Variable(VariableEnvironnementDeploiement, "development");
    // The unknown word settles the matter: the lookup does not go on to the variable, which would
    // have given development.
    EXPECT_EQ(Information({}, GAN_AdminRelais, OED_VariableEnvironnement)->GetEnvironnementDeploiement(),
              ED_Production);
  }
  EXPECT_EQ(GetLibelleEnvironnementDeploiement(ED_PreProduction), u"Environnement PréProduction"_s);
}

TEST_F(InformationApplication, MemeApplication) {
  const IRef<IInformationApplication> A = Information(TypeVersion::Create({4, 2}));
  EXPECT_TRUE(EstMemeApplication(A.Get(), Information(TypeVersion::Create({4, 2, 0, 0})).Get(), 4));
  // The last argument limits how many numbers are compared: over two, 4.2 and 4.2.7 match; over
  // three, 0 meets 7 and they differ.
  EXPECT_TRUE(EstMemeApplication(A.Get(), Information(TypeVersion::Create({4, 2, 7})).Get(), 2));
  EXPECT_FALSE(EstMemeApplication(A.Get(), Information(TypeVersion::Create({4, 2, 7})).Get(), 3));
  // A different kind is enough to tell them apart, even with the same version.
  EXPECT_FALSE(EstMemeApplication(A.Get(), Information(TypeVersion::Create({4, 2}), GAN_Relais).Get(), 2));
}

}  // namespace
