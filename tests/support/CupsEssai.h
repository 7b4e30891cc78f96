#pragma once
// A private CUPS for the printing tests: cupsd in the foreground under the test's own account, its
// configuration, spool, logs and programs in a scratch folder, reached through a socket there (CUPS_SERVER).
// Its queues print through a backend of that folder which turns each job into a PDF file there with
// Ghostscript, as cups-pdf does: nothing of the host's CUPS is read or written, and the tests run the same as
// root or as any user. libcups reads CUPS_SERVER once per process: each test runs in a process of its own, as
// CTest runs them.

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <memory>
#include <pwd.h>
#include <unistd.h>

class TEssaiCups : public ::testing::Test {
protected:
  void SetUp() override {
    for (const QString& Fichier : {u"/usr/sbin/cupsd"_s, u"/usr/bin/gs"_s, PpdPdf()})
      if (!QFile::exists(Fichier))
        GTEST_SKIP() << Fichier.toStdString() << " absent : cups, ghostscript, printer-driver-cups-pdf "
                     << "(scripts/install-deps)";
    ASSERT_TRUE(FDossier.isValid());
    for (const char* Sous : {"conf", "spool/tmp", "cache", "state", "log", "sortie", "bin/backend"})
      ASSERT_TRUE(QDir().mkpath(Chemin(QString::fromLatin1(Sous))));
    // The system's filters and helpers; the one backend is the test's.
    for (const char* Sous : {"filter", "cgi-bin", "daemon", "driver", "monitor", "notifier"})
      ASSERT_TRUE(
          QFile::link(u"/usr/lib/cups/"_s + QString::fromLatin1(Sous), Chemin(u"bin/"_s + QString::fromLatin1(Sous))));
    Ecrire(u"bin/backend/essaipdf"_s,
           u"#!/bin/sh\n"
           "# Without arguments CUPS asks for the devices: there are none to list.\n"
           "[ $# -eq 0 ] && exit 0\n"
           "dossier=\"${DEVICE_URI#essaipdf:}\"\n"
           "if [ $# -ge 6 ]; then entree=\"$6\"; else entree=-; fi\n"
           "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=\"$dossier/travail-$1.tmp\" \"$entree\" "
           "|| exit 1\n"
           "mv \"$dossier/travail-$1.tmp\" \"$dossier/travail-$1.pdf\"\n"_s);
    QFile::setPermissions(Chemin(u"bin/backend/essaipdf"_s), QFileDevice::Permissions(0x7755));
    Ecrire(u"conf/cupsd.conf"_s,
           u"Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\nAccessLogLevel all\nDefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"_s.arg(Socket()));
    const QString Compte = PreparerCompte();
    Ecrire(u"conf/cups-files.conf"_s,
           u"ServerRoot %1\nServerBin %2\nRequestRoot %3\nTempDir %4\nCacheDir %5\nStateDir %6\nErrorLog %7\n"
           "AccessLog %8\nPageLog %9\n"_s.arg(
               Chemin(u"conf"_s), Chemin(u"bin"_s), Chemin(u"spool"_s), Chemin(u"spool/tmp"_s), Chemin(u"cache"_s),
               Chemin(u"state"_s), Chemin(u"log/error_log"_s), Chemin(u"log/access_log"_s), Chemin(u"log/page_log"_s)) +
               Compte);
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
    FServeur.reset();
  }

  // A queue named ANom whose jobs become PDF files in the scratch folder; AParDefaut makes it the default.
  void AjouterQueuePdf(const QString& ANom, bool AParDefaut) {
    ASSERT_EQ(Lancer(u"lpadmin"_s,
                     {u"-p"_s, ANom, u"-E"_s, u"-v"_s, u"essaipdf:"_s + Chemin(u"sortie"_s), u"-P"_s, PpdPdf()}),
              0);
    if (AParDefaut) {
      ASSERT_EQ(Lancer(u"lpadmin"_s, {u"-d"_s, ANom}), 0);
    }
  }

  // The PDF files the queues wrote, once ANombre are there and no job is left, or after the delay.
  QStringList AttendrePdf(Integer ANombre, Integer ADelaiMs = 30000) const {
    QStringList Fichiers;
    const QDeadlineTimer Echeance(ADelaiMs);
    do {
      Fichiers = QDir(Chemin(u"sortie"_s)).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time | QDir::Reversed);
      if (Fichiers.size() >= ANombre && TravauxEnCours().isEmpty()) break;
      QThread::msleep(100);
    } while (!Echeance.hasExpired());
    for (QString& Fichier : Fichiers)
      Fichier = Chemin(u"sortie/"_s + Fichier);
    return Fichiers;
  }

  // The requests of the IPP operation AOperation ("CUPS-Get-Printers") that cupsd answered so far.
  Integer RequetesIpp(const QString& AOperation) const {
    QFile Journal(Chemin(u"log/access_log"_s));
    if (!Journal.open(QIODevice::ReadOnly)) return 0;
    return Integer(QString::fromUtf8(Journal.readAll()).count(u' ' + AOperation + u' '));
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
  static QString PpdPdf() { return u"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"_s; }

  // The account lines of cups-files.conf. Under root cupsd runs the filters and the backend as lp, which is
  // given the scratch folders it works in; under another account, as that account.
  QString PreparerCompte() const {
    if (geteuid() == 0) {
      for (const QString& Sous : {QString(), u"spool"_s, u"spool/tmp"_s, u"sortie"_s, u"cache"_s})
        QFile::setPermissions(Chemin(Sous), QFileDevice::Permissions(0x7777));
      // cupsd refuses programs in a folder that others may write to.
      for (const QString& Sous : {u"bin"_s, u"bin/backend"_s})
        QFile::setPermissions(Chemin(Sous), QFileDevice::Permissions(0x7755));
      return u"SystemGroup root\n"_s;
    }
    const passwd* const Utilisateur = getpwuid(geteuid());
    const group* const Groupe = getgrgid(getegid());
    const QString NomGroupe = QString::fromLocal8Bit(Groupe ? Groupe->gr_name : "");
    return u"User %1\nGroup %2\nSystemGroup %2\n"_s.arg(QString::fromLocal8Bit(Utilisateur ? Utilisateur->pw_name : ""),
                                                        NomGroupe);
  }

  void Ecrire(const QString& ANom, const QString& ATexte) const {
    QFile Fichier(Chemin(ANom));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ANom.toStdString();
    Fichier.write(ATexte.toUtf8());
  }

  QTemporaryDir FDossier;
  QProcess FCupsd;
  std::unique_ptr<TVariableEnvironnement> FServeur;
};
