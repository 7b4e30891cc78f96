// The console's installation command run in the test's process, into a private machine: a standard
// installation activates the list of remote servers in the console's parameter file; the other kinds leave it.

#include "console/application/ApplicationInstallationAdmin.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "support/ApplicationWidgets.h"
#include "support/Environnement.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace {

class ApplicationInstallationAdminEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // The exit code; the data folder goes to the test's own group, as the installed program's to its group.
  static Integer Executer(const QStringList& AArguments) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s} + AArguments);
    SetCodeSortieProcessus(0);
    auto* const Installation = new TApplicationInstallationAdmin(
        Creer<TInformationApplicationCommuneNorvik>(TypeProduitNorvik::PZV_KIV,
                                                    TypeGenreApplicationNorvik::GAN_AdminRelais, false,
                                                    TypePaysDistribution::FRANCE),
        {}, QString::fromLocal8Bit(getgrgid(getegid())->gr_name));
    Installation->Execute();
    Installation->Free();
    return GetCodeSortieProcessus();
  }

  // The parameter files of the data folders, with their contents.
  QString ParametresConsole() const {
    QString Contenu;
    QDirIterator Fichiers(Chemin(u"donnees"_s), {u"*.xcfg"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (Fichiers.hasNext()) {
      QFile Fichier(Fichiers.next());
      if (Fichier.open(QIODevice::ReadOnly)) Contenu += QString::fromUtf8(Fichier.readAll());
    }
    return Contenu;
  }

  const TVariableEnvironnement FRacine{"NORVIK_RACINE_MACHINE", QFile::encodeName(Chemin(u"racine"_s))};
};

TEST_F(ApplicationInstallationAdminEssai, LaListeDesServeursDistantsEstActiveeParLInstallationStandard) {
  const struct {
    QStringList Arguments;
    bool Active;
  } Cas[] = {
      {{u"install"_s}, true},
      {{u"install"_s, u"--admin"_s}, false},
      {{u"install"_s, u"--serveur"_s}, false},
  };
  for (const auto& [Arguments, Active] : Cas) {
    QDir(Chemin(u"donnees"_s)).removeRecursively();
    ASSERT_EQ(Executer(Arguments), 0) << Arguments.join(u' ').toStdString();
    const QString Parametres = ParametresConsole();
    EXPECT_EQ(Parametres.contains(u"<ACTIVE>true</ACTIVE>"_s), Active)
        << Arguments.join(u' ').toStdString() << " : " << Parametres.toStdString();
  }
}

}  // namespace
