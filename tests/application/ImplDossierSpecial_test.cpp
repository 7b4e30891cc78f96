/*
 * Checks how folder paths are put together from a root, a level, options and names. The parts
 * follow a fixed order: company, product, application, version, country, subfolder and finally the
 * command line's instance, with the level and options deciding which appear. The fixture points
 * shared data and documents into the private environment, so folders created there stay inside it.
 * The command line parameters are state of the whole process, so they are reset after each test.
 */
#include "application/ImplDossierSpecial.h"

#include "application/ImplContexteExecution.h"
#include "application/ImplInformationApplication.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "support/Environnement.h"
#include "plateforme/Format.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

using enum TypeNiveauDossierSpecial;
using enum TypeRacineDossierSpecial;

// The shared data and the documents of the private environment, given as overrides.
class DossierSpecial : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    const IRef<ISurchargeRepertoiresWindows> Surcharges(Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Chemin(u"donnees"_s));
    Surcharges->AjouterSurcharge(SurchargeDocuments, Chemin(u"documents"_s));
    FDossiers = Dossiers(Information(TypeProduitNorvik::PZV_KIV), nullptr, Surcharges.Get());
  }
  // Runs even when an assertion has ended the test early, so substituted parameters never reach
  // the next test.
  void TearDown() override { TLigneDeCommande::DefinirParametresSysteme(std::nullopt); }

  // The second version number is shown divided by 256 in folder names: 2026 with 256 gives
  // "VERSION 2026-1", and 14 with 512 gives "14-2".
  static IRef<IInformationApplication> Information(TypeProduitNorvik AProduit,
                                                   const TypeVersion& AVersion = TypeVersion::Create({2026, 256})) {
    return IRef<IInformationApplication>(Creer<TInformationApplication>(
        GetCodeProduit(AProduit), AProduit, TypeGenreApplicationNorvik::GAN_AdminRelais, AVersion,
        TypePlateforme::win64, TypePaysDistribution::SUISSE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  }
  // Context and overrides are both optional; null leaves them out.
  static IRef<IDossierSpecial> Dossiers(const IRef<IInformationApplication>& AInformation,
                                        IContexteExecution* AContexte = nullptr,
                                        ISurchargeRepertoiresWindows* ASurcharges = nullptr) {
    return IRef<IDossierSpecial>(Creer<TDossierSpecial>(AInformation, AContexte, ASurcharges));
  }
  // Expected paths begin at the company folder, which is part of each level, even the highest.
  QString Donnees(const QString& AChemin) const { return Chemin(u"donnees/Norvik/"_s + AChemin); }

  IRef<IDossierSpecial> FDossiers;
};

TEST_F(DossierSpecial, NiveauxRacinesEtOptions) {
  struct Cas {
    TypeRacineDossierSpecial Racine;
    TypeNiveauDossierSpecial Niveau;
    Byte Options;
    QString SousDossier;
    QString Attendu;
  };
  for (const Cas& C : {
           // Each level extends the one above it: company, product, application, then either the
           // folder common to all versions or that of one version. The country and the subfolder
           // come after the level's own parts.
           Cas{RDS_DonneesCommunes, NDS_Societe, 0, {}, Donnees({})},
           Cas{RDS_DonneesCommunes, NDS_Produit, 0, {}, Donnees(u"KIV/"_s)},
           Cas{RDS_DonneesCommunes, NDS_Application, ODS_SousDossierPays, {}, Donnees(u"KIV/ADMINRELAIS/CH/"_s)},
           Cas{RDS_DonneesCommunes, NDS_ApplicationCommun, 0, u"Journaux"_s,
               Donnees(u"KIV/ADMINRELAIS/TOUTES VERSIONS/Journaux/"_s)},
           // A version numbered by its year: the year is not repeated.
           Cas{RDS_DonneesCommunes, NDS_AppliVersionnee, 0, {}, Donnees(u"KIV/ADMINRELAIS/VERSION 2026-1/"_s)},
           Cas{RDS_Documents, NDS_Produit, 0, {}, Chemin(u"documents/Norvik/KIV/"_s)},
           Cas{RDS_Temporaire, NDS_Societe, 0, {}, QDir::tempPath() + u"/Norvik/"_s},
       }) {
    const QString Dossier = FDossiers->GetDossier(C.Racine, C.Niveau, C.Options, C.SousDossier);
    EXPECT_EQ(Dossier, C.Attendu);
    // Without ODS_Creer the path is only computed, and nothing may appear on disk. The temporary
    // and documents roots are left out of this check.
    if (C.Racine == RDS_DonneesCommunes) {
      EXPECT_FALSE(QFileInfo::exists(Dossier));
    }
  }
  // The given code replaces the application's own ADMINRELAIS, and ODS_Creer makes the missing
  // folders along the path.
  const QString Cree =
      FDossiers->GetDossierApplicationNommee(u"AUTRE"_s, RDS_DonneesCommunes, NDS_Application, ODS_Creer, u"Sous"_s);
  EXPECT_EQ(Cree, Donnees(u"KIV/AUTRE/Sous/"_s));
  EXPECT_TRUE(QFileInfo(Cree).isDir());

  // A version whose year differs from its first number shows both.
  const IRef<IDossierSpecial> Ancienne =
      Dossiers(Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({14, 512})));
  // For this product 14 stands for 2008, so the year is added in brackets.
  EXPECT_EQ(Ancienne->GetDossier(RDS_DonneesCommunes, NDS_AppliVersionnee, 0, {}),
            Donnees(u"KIV/ADMINRELAIS/VERSION 14-2 (2008)/"_s));
}

// The command line's "instance" comes last; what would move the folder elsewhere is refused.
TEST_F(DossierSpecial, InstanceEtNomsRefuses) {
  // The first entry is the program's path, as in a real command line; the option and its value
  // follow.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/admin"_s, u"-instance"_s, u"deux"_s});
  EXPECT_EQ(FDossiers->GetDossier(RDS_DonneesCommunes, NDS_Produit, ODS_SousDossierPays, u"Sous"_s),
            Donnees(u"KIV/CH/Sous/deux/"_s));
  // Not only absolute paths and those that climb are refused: "a/b" is too, so a name has to be a
  // single path element.
  for (const QString& Nom : {u"/etc"_s, u".."_s, u"a/../../b"_s, u"a/b"_s})
    EXPECT_LEVE(FDossiers->GetDossier(RDS_DonneesCommunes, NDS_Produit, 0, Nom), EArgumentException,
                Format(RS_NomDossierRefuse_SS, {Nom, RS_PartieSousDossier.Chaine()}));
  // The instance comes from the command line and passes the same check; the message says which
  // part was refused.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/admin"_s, u"-instance"_s, u"/tmp"_s});
  EXPECT_LEVE(FDossiers->GetDossier(RDS_DonneesCommunes, NDS_Produit, 0, {}), EArgumentException,
              Format(RS_NomDossierRefuse_SS, {u"/tmp"_s, RS_PartieInstance.Chaine()}));
  // A context's name becomes a folder name as well, so ".." is refused there too.
  const IRef<IContexteExecution> Contexte(Creer<TContexteExecution>(TypeGenreContexteExecution::GCE_Serveur, u".."_s));
  EXPECT_LEVE(FDossiers->GetDossierContexte(Contexte.Get()), EArgumentException,
              Format(RS_NomDossierRefuse_SS, {u".."_s, RS_PartieContexte.Chaine()}));
}

TEST_F(DossierSpecial, DossiersDeDonneesEtContextes) {
  const QString Version = u"KIV/ADMINRELAIS/VERSION 2026-1/"_s;
  EXPECT_EQ(FDossiers->GetDossierDonnees(), Donnees(Version + u"CH/"_s));
  // Asking for the data folder also creates it.
  EXPECT_TRUE(QFileInfo(FDossiers->GetDossierDonnees()).isDir());
  FDossiers->SetDossierDonnees(Chemin(u"ailleurs"_s));
  // The folder set by the caller comes back with a trailing slash, and setting it has created it.
  EXPECT_EQ(FDossiers->GetDossierDonnees(), Chemin(u"ailleurs/"_s));
  EXPECT_TRUE(QFileInfo(Chemin(u"ailleurs"_s)).isDir());

  struct Cas {
    TypeGenreContexteExecution Genre;
    QString Attendu;
  };
  // Server, planning and installation contexts get a folder of their own name below the country.
  // The application context ignores "S1" and uses the version folder, without the country.
  for (const Cas& C : {Cas{TypeGenreContexteExecution::GCE_Serveur, Version + u"CH/Serveurs/S1/"_s},
                       Cas{TypeGenreContexteExecution::GCE_Planning, Version + u"CH/Plannings/S1/"_s},
                       Cas{TypeGenreContexteExecution::GCE_Installation, Version + u"CH/Installations/S1/"_s},
                       Cas{TypeGenreContexteExecution::GCE_Application, Version}}) {
    const IRef<IContexteExecution> Contexte(Creer<TContexteExecution>(C.Genre, u"S1"_s));
    // Still below the standard version folder, although the data folder was moved to "ailleurs"
    // above: contexts do not follow that setting.
    EXPECT_EQ(FDossiers->GetDossierContexte(Contexte.Get()), Donnees(C.Attendu));
    // Created with a context, the object's data folder is the context's.
    EXPECT_EQ(Dossiers(Information(TypeProduitNorvik::PZV_KIV), Contexte.Get())->GetDossierDonnees(),
              Donnees(C.Attendu));
  }

  // The maker's tools keep one folder for every version and country.
  const IRef<IDossierSpecial> Outil = Dossiers(Information(TypeProduitNorvik::PZV_AUTRE8));
  EXPECT_EQ(Outil->GetDossierDonnees(), Donnees(GetCodeProduit(TypeProduitNorvik::PZV_AUTRE8) + u"/ADMINRELAIS/"_s));
}

}  // namespace
