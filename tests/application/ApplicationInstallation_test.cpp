// The installation variant, run as a program into a private machine root.

#include "application/ApplicationInstallation.h"

#include "application/ChangementDeLangue.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/PareFeu.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs a separate test program with install and uninstall arguments, then checks its exit code and
// what it leaves behind: a firewall rule, a language value, a desktop entry and a marker file. The
// fixture first points the machine root and the shared data at private folders, so the child
// process and the checks look at the same places. One test compares the machine before and after a
// full cycle, another goes through option combinations, and the last checks the naming of rules
// without starting a process.
const QString Programme = QString::fromUtf8(APPLICATION_ESSAI);

class ApplicationInstallationEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }

  static int Executer(const QStringList& AArguments) {
    QProcess Processus;
    Processus.start(Programme, AArguments);
    // An ASSERT macro needs a function returning void, so a program still running after 30 seconds
    // is recorded as a failure and the test goes on.
    EXPECT_TRUE(Processus.waitForFinished(30000));
    return Processus.exitCode();
  }

  // Every file of the machine root and the machine hive, with its content.
  QStringList EtatMachine() const {
    QStringList Etat;
    for (const QString& Racine : {Chemin(u"racine"_s), Chemin(u"machine"_s)}) {
      QDirIterator Fichiers(Racine, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      while (Fichiers.hasNext()) {
        QFile Fichier(Fichiers.next());
        Fichier.open(QIODevice::ReadOnly);
        Etat << Fichier.fileName() + u" : "_s + QString::fromUtf8(Fichier.readAll());
      }
    }
    // QDirIterator promises no order, so two snapshots can only be compared once sorted.
    Etat.sort();
    return Etat;
  }

  QStringList Marqueurs() const {
    QStringList Trouves;
    QDirIterator Fichiers(Chemin(u"donnees"_s), {u"install.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (Fichiers.hasNext())
      Trouves << Fichiers.next();
    return Trouves;
  }

  // Initialised with the fixture, before SetUp and the test body, so that each QProcess started
  // later inherits the variable.
  const TVariableEnvironnement FRacine{"NORVIK_RACINE_MACHINE", QFile::encodeName(Chemin(u"racine"_s))};
};

TEST_F(ApplicationInstallationEssai, InstallerPuisDesinstallerRendLaMachineCommeAvant) {
  const QStringList Avant = EtatMachine();
  ASSERT_EQ(Executer({u"INSTALL"_s, u"--lang"_s, u"1033"_s}), 0);
  // Installing again, in another letter case and without a language, must leave a single rule and
  // keep 1033 from the first run.
  ASSERT_EQ(Executer({u"install"_s}), 0);
  EXPECT_TRUE(RegleParFeuExiste(NomRegleParFeu(Programme, TypeGenreApplicationNorvik::GAN_AdminRelais)));
  TCleRegistre Cle;
  EXPECT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleReglesPareFeu, false, false), 0);
  QStringList Regles;
  Cle.NomsValeurs(Regles);
  EXPECT_EQ(Regles.size(), 1);
  Word Langue = 0;
  EXPECT_TRUE(LireLangueRegistre(true, Programme, Langue));
  EXPECT_EQ(Langue, 1033);
  EXPECT_TRUE(QFile::exists(DossierEntreesBureau() + u"/application_essai.desktop"_s));
  const QStringList LMarqueurs = Marqueurs();
  ASSERT_EQ(LMarqueurs.size(), 1);
  // The folder holding the marker must not be readable by other users.
  EXPECT_EQ(QFileInfo(QFileInfo(LMarqueurs.first()).path()).permissions() & QFileDevice::ReadOther, 0);

  ASSERT_EQ(Executer({u"uninstall"_s}), 0);
  EXPECT_EQ(EtatMachine(), Avant);
  // The marker lives under the shared data, outside the two folders EtatMachine reads, and
  // uninstalling must leave it there.
  EXPECT_EQ(Marqueurs(), LMarqueurs);
}

TEST_F(ApplicationInstallationEssai, OptionsEtCodesDeSortie) {
  // A non-zero code does not mean nothing was installed: "--service" ends with 70, yet both marker
  // and rule are expected.
  const struct {
    QStringList Arguments;
    int Code;
    bool Marqueur;
    bool Regle;
  } Cas[] = {
      {{u"installer"_s}, 64, false, false},           {{u"install"_s, u"--lang"_s, u"anglais"_s}, 64, false, false},
      {{u"install"_s, u"-serveur"_s}, 0, true, true}, {{u"install"_s, u"--serveur"_s, u"--admin"_s}, 0, false, true},
      {{u"install"_s, u"--admin"_s}, 0, true, false}, {{u"install"_s, u"--service"_s}, 70, true, true},
  };
  for (const auto& [Arguments, Code, Marqueur, Regle] : Cas) {
    // Clears the marker and the rule left by the previous case, so that each row is judged on its
    // own run.
    QDir(Chemin(u"donnees"_s)).removeRecursively();
    SupprimerRegleParFeu(NomRegleParFeu(Programme, TypeGenreApplicationNorvik::GAN_AdminRelais));
    EXPECT_EQ(Executer(Arguments), Code) << Arguments.join(u' ').toStdString();
    EXPECT_EQ(Marqueurs().size() == 1, Marqueur) << Arguments.join(u' ').toStdString();
    EXPECT_EQ(RegleParFeuExiste(NomRegleParFeu(Programme, TypeGenreApplicationNorvik::GAN_AdminRelais)), Regle)
        << Arguments.join(u' ').toStdString();
  }
}

TEST(ApplicationInstallation, NomsDesRegles) {
  EXPECT_NE(NomRegleParFeu(u"/opt/a/admin"_s, TypeGenreApplicationNorvik::GAN_AdminRelais),
            NomRegleParFeu(u"/opt/b/admin"_s, TypeGenreApplicationNorvik::GAN_AdminRelais));
  // The extension is dropped, and an uppercase hexadecimal suffix follows the base name.
  EXPECT_TRUE(NomRegleParFeu(u"/opt/a/admin.exe"_s, TypeGenreApplicationNorvik::GAN_AdminRelais)
                  .contains(QRegularExpression(u"^admin \\([0-9A-F]+\\)$"_s)));
  EXPECT_EQ(NomRegleParFeu(u"/opt/a/serveur"_s, TypeGenreApplicationNorvik::GAN_ServeurHttp), u"serveur (http.sys)"_s);
  EXPECT_TRUE(TApplicationInstallation::GereCePremierParametre(u"UnInstall"_s));
}

}  // namespace
