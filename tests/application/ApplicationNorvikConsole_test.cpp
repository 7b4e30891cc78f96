// The console-mode level and the start-up, seen from outside: a real program run through its life cycle.

#include "application/ApplicationNorvikConsole.h"
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "plateforme/Registre.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString Programme = QString::fromUtf8(APPLICATION_ESSAI);

// The shared data of the machine, where the option files live, in the private environment.
class ApplicationNorvikConsole : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }

  // Runs the program to its end; its standard output, line by line.
  static QStringList Executer(const QStringList& AArguments, int& ACodeSortie, const QString& AProgramme = Programme) {
    QProcess Processus;
    Processus.start(AProgramme, AArguments);
    EXPECT_TRUE(Processus.waitForFinished(30000));
    ACodeSortie = Processus.exitCode();
    return QString::fromUtf8(Processus.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }

  static void Demarrer(QProcess& AProcessus, const QStringList& AArguments, const QString& AProgramme = Programme) {
    AProcessus.start(AProgramme, AArguments);
    ASSERT_TRUE(AProcessus.waitForStarted(30000));
    // The program says when it listens.
    while (!AProcessus.readAllStandardOutput().contains("PRET"))
      ASSERT_TRUE(AProcessus.waitForReadyRead(30000));
  }
};

// Each failure is one line with its own exit code; a failed initialisation skips the run step, and
// finalisation always runs.
TEST_F(ApplicationNorvikConsole, EchecsDesEtapes) {
  struct Cas {
    QString Mode;
    QStringList Sortie;
    int Code;
  };
  for (const Cas& C : {
           Cas{u"echec-initialisation"_s,
               {u"Échec à l'initialisation - [EConvertError] initialisation impossible"_s, u"FINALISER"_s},
               1},
           Cas{u"echec-deroulement"_s,
               {u"DEROULER"_s, u"Échec - [Exception] déroulement impossible"_s, u"FINALISER"_s},
               2},
           Cas{u"echec-finalisation"_s,
               {u"DEROULER"_s, u"FINALISER"_s, u"Échec à la finalisation - [EAbort] finalisation impossible"_s},
               3},
       }) {
    int Code = -1;
    EXPECT_EQ(Executer({C.Mode}, Code), C.Sortie) << C.Mode.toStdString();
    EXPECT_EQ(Code, C.Code) << C.Mode.toStdString();
  }
}

// The start-up ran the cipher self-test, installed the grades' order, read the option file and registered
// the libraries' extensions and meta-information.
TEST_F(ApplicationNorvikConsole, DemarrageMetEnPlaceLesLibrairies) {
  int Code = -1;
  Executer({u"preparer-options"_s}, Code);
  ASSERT_EQ(Code, 0);
  EXPECT_EQ(
      Executer({u"demarrage"_s}, Code),
      QStringList({u"DEROULER"_s, u"chiffrement défaillant: non"_s, u"notes: N.Not Abs 08 12"_s, u"debug: oui"_s,
                   u"outil durée: oui"_s, u"tâches planifiées: oui"_s, u"méta-informations: oui"_s, u"FINALISER"_s}));
  EXPECT_EQ(Code, 0);
}

// A second instance under the same name is refused, asks the first to come forward and ends.
TEST_F(ApplicationNorvikConsole, SecondeInstancePasseLaMain) {
  QProcess Premiere;
  Demarrer(Premiere, {u"instance"_s});
  int Code = -1;
  EXPECT_EQ(Executer({u"instance"_s}, Code),
            QStringList({u"DEROULER"_s, u"Cette application ne peut être lancée qu'une seule fois sur ce poste."_s,
                         u"FINALISER"_s}));
  EXPECT_EQ(Code, 4);
  ASSERT_TRUE(Premiere.waitForFinished(30000));
  EXPECT_TRUE(Premiere.readAllStandardOutput().contains("ACTIVEE"));
  EXPECT_EQ(Premiere.exitCode(), 0);
}

// The sister-closing variant counts the other processes of its executable with "RechercherUniquement"
// (exit code 2, 1 when there are none) and otherwise asks them to stop (exit code 1); a sister that does not
// listen is killed after the delay.
TEST_F(ApplicationNorvikConsole, FermetureDesApplicationsSoeurs) {
  // A copy of its own: the other tests' processes are no sisters of it.
  const QString Copie = Chemin(u"application_essai"_s);
  ASSERT_TRUE(QFile::copy(Programme, Copie));
  int Code = -1;
  Executer({u"FERMETUREAPPSOEURS"_s, u"-RechercherUniquement"_s}, Code, Copie);
  EXPECT_EQ(Code, 1);
  QProcess Soeur;
  Demarrer(Soeur, {u"attendre"_s}, Copie);
  Executer({u"FERMETUREAPPSOEURS"_s, u"-RechercherUniquement"_s}, Code, Copie);
  EXPECT_EQ(Code, 2);
  EXPECT_EQ(Soeur.state(), QProcess::Running);
  Executer({u"FERMETUREAPPSOEURS"_s}, Code, Copie);
  EXPECT_EQ(Code, 1);
  ASSERT_TRUE(Soeur.waitForFinished(30000));
  EXPECT_TRUE(Soeur.readAllStandardOutput().contains("ARRET"));
  EXPECT_EQ(Soeur.exitCode(), 0);

  QProcess Sourde;
  Demarrer(Sourde, {u"ignorer"_s}, Copie);
  const QString CheminCopie = QFileInfo(Copie).canonicalFilePath();
  EXPECT_EQ(FermerApplicationsSoeurs(CheminCopie, false, 200), 1);
  ASSERT_TRUE(Sourde.waitForFinished(30000));
  EXPECT_EQ(Sourde.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(FermerApplicationsSoeurs(CheminCopie, true), 0);
}

}  // namespace
