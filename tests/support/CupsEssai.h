#pragma once
// A private CUPS for the printing tests: cupsd in the foreground with its configuration, spool and logs in a
// scratch folder, reached through a socket there (CUPS_SERVER), with cups-pdf queues whose PDF files land in
// the scratch folder. cups-pdf reads its per-queue file from the system's CUPS folder: the fixture writes it
// there and removes it. Needs root (cupsd, lpadmin, that folder): the tests skip otherwise. libcups reads
// CUPS_SERVER once per process: each test runs in a process of its own, as CTest runs them.

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

class TEssaiCups : public ::testing::Test {
protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "un CUPS privé demande root (cupsd, lpadmin, /etc/cups)";
    if (!QFile::exists(u"/usr/sbin/cupsd"_s) || !QFile::exists(u"/usr/lib/cups/backend/cups-pdf"_s))
      GTEST_SKIP() << "cups ou printer-driver-cups-pdf absent (scripts/install-deps)";
    ASSERT_TRUE(FDossier.isValid());
    for (const char* Sous : {"conf", "spool/tmp", "cache", "state", "log", "sortie", "spoolpdf"})
      ASSERT_TRUE(QDir().mkpath(Chemin(QString::fromLatin1(Sous))));
    // The filters run as lp.
    for (const QString& Sous : {String(), u"spool"_s, u"spool/tmp"_s, u"sortie"_s, u"spoolpdf"_s, u"cache"_s})
      QFile::setPermissions(Chemin(Sous), QFileDevice::Permissions(0x7777));
    Ecrire(u"conf/cupsd.conf"_s,
           u"Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\nDefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"_s.arg(Socket()));
    Ecrire(u"conf/cups-files.conf"_s,
           u"ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\nStateDir %5\nErrorLog %6\nAccessLog %7\n"
           "PageLog %8\nSystemGroup root\n"_s.arg(Chemin(u"conf"_s), Chemin(u"spool"_s), Chemin(u"spool/tmp"_s),
                                                  Chemin(u"cache"_s), Chemin(u"state"_s), Chemin(u"log/error_log"_s),
                                                  Chemin(u"log/access_log"_s), Chemin(u"log/page_log"_s)));
    FServeur = std::make_unique<TVariableEnvironnement>("CUPS_SERVER", Socket().toUtf8());
    FCupsd.start(u"/usr/sbin/cupsd"_s,
                 {u"-f"_s, u"-c"_s, Chemin(u"conf/cupsd.conf"_s), u"-s"_s, Chemin(u"conf/cups-files.conf"_s)});
    ASSERT_TRUE(FCupsd.waitForStarted(30000));
    const QDeadlineTimer Echeance(30000);
    while (!QFile::exists(Socket()) && !Echeance.hasExpired())
      QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(Socket())) << "cupsd n'a pas ouvert sa socket";
  }

  void TearDown() override {
    if (FCupsd.state() != QProcess::NotRunning) {
      FCupsd.terminate();
      if (!FCupsd.waitForFinished(5000)) FCupsd.kill();
      FCupsd.waitForFinished(2000);
    }
    for (const QString& Queue : FQueues)
      QFile::remove(FichierConfQueue(Queue));
    FServeur.reset();
  }

  // The queue's name: the per-queue files of cups-pdf are shared by the tests that run at the same time.
  static QString NomQueue(const QString& ANom) { return ANom + u"_"_s + QString::number(getpid()); }

  // A cups-pdf queue named NomQueue(ABase); AParDefaut makes it the default printer.
  void AjouterQueuePdf(const QString& ABase, bool AParDefaut) {
    const QString Nom = NomQueue(ABase);
    FQueues << Nom;
    Ecrire(FichierConfQueue(Nom),
           u"Out %1\nAnonDirName %1\nSpool %2\nGrp root\n"_s.arg(Chemin(u"sortie"_s), Chemin(u"spoolpdf"_s)), false);
    ASSERT_EQ(Lancer(u"lpadmin"_s, {u"-p"_s, Nom, u"-E"_s, u"-v"_s, u"cups-pdf:/"_s + Nom, u"-P"_s,
                                    u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s}),
              0);
    if (AParDefaut) {
      ASSERT_EQ(Lancer(u"lpadmin"_s, {u"-d"_s, Nom}), 0);
    }
  }

  // The PDF files cups-pdf wrote, once ANombre are there and the last one is complete, or after the delay.
  QStringList AttendrePdf(Integer ANombre, Integer ADelaiMs = 30000) const {
    QStringList Fichiers;
    for (Integer Attente = 0; Attente <= ADelaiMs; Attente += 100) {
      Fichiers = QDir(Chemin(u"sortie"_s)).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
      if (Fichiers.size() >= ANombre && TravauxEnCours().isEmpty()) break;
      QThread::msleep(100);
    }
    for (QString& Fichier : Fichiers)
      Fichier = Chemin(u"sortie/"_s + Fichier);
    return Fichiers;
  }

  QString Chemin(const QString& ANom) const { return FDossier.filePath(ANom); }
  QString Socket() const { return Chemin(u"cups.sock"_s); }

  // The jobs CUPS has not finished, as lpstat lists them.
  static QString TravauxEnCours() {
    QProcess Processus;
    Processus.start(u"lpstat"_s, {u"-o"_s});
    Processus.waitForFinished(10000);
    return QString::fromUtf8(Processus.readAllStandardOutput()).trimmed();
  }

  static Integer Lancer(const QString& AProgramme, const QStringList& AArguments) {
    QProcess Processus;
    Processus.start(AProgramme, AArguments);
    if (!Processus.waitForFinished(20000)) return -1;
    return Processus.exitStatus() == QProcess::NormalExit ? Processus.exitCode() : -1;
  }

private:
  static QString FichierConfQueue(const QString& ANom) { return u"/etc/cups/cups-pdf-"_s + ANom + u".conf"_s; }

  void Ecrire(const QString& ANom, const QString& ATexte, bool ADansDossier = true) const {
    QFile Fichier(ADansDossier ? Chemin(ANom) : ANom);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ANom.toStdString();
    Fichier.write(ATexte.toUtf8());
  }

  QTemporaryDir FDossier;
  QProcess FCupsd;
  QStringList FQueues;
  std::unique_ptr<TVariableEnvironnement> FServeur;
};
