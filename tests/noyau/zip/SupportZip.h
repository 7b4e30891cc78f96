#pragma once
// Shared by the zip tests: a temporary folder, files in it, and Debian's zip and unzip run as real processes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct TResultatProcessus {
  int Code = -1;
  QByteArray Sortie;
};

// Runs AProgramme in ADossier under a UTF-8 locale (unzip honours the UTF-8 name flag only then); the
// output merges stdout and stderr.
inline TResultatProcessus Executer(const QString& AProgramme, const QStringList& AArguments, const QString& ADossier) {
  QProcess Processus;
  Processus.setWorkingDirectory(ADossier);
  QProcessEnvironment Environnement = QProcessEnvironment::systemEnvironment();
  Environnement.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
  Processus.setProcessEnvironment(Environnement);
  Processus.setProcessChannelMode(QProcess::MergedChannels);
  Processus.start(AProgramme, AArguments);
  TResultatProcessus R;
  if (!Processus.waitForFinished(60000)) return R;
  R.Code = Processus.exitStatus() == QProcess::NormalExit ? Processus.exitCode() : -1;
  R.Sortie = Processus.readAll();
  return R;
}

inline void EcrireFichier(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).absolutePath());
  QFile Fichier(AChemin);
  if (Fichier.open(QIODevice::WriteOnly)) Fichier.write(AOctets);
}

inline QByteArray LireFichier(const QString& AChemin) {
  QFile Fichier(AChemin);
  return Fichier.open(QIODevice::ReadOnly) ? Fichier.readAll() : QByteArray();
}

// Bytes that deflate cannot shrink, the same on every run.
inline QByteArray OctetsAleatoires(qsizetype ATaille, quint32 AGraine) {
  QRandomGenerator Generateur(AGraine);
  QByteArray Octets(ATaille, Qt::Uninitialized);
  for (char& C : Octets)
    C = static_cast<char>(Generateur.bounded(256));
  return Octets;
}

// Text that deflate shrinks a lot.
inline QByteArray TexteRepetitif(int ALignes) {
  QByteArray Texte;
  for (int I = 0; I < ALignes; ++I)
    Texte += "Ligne " + QByteArray::number(I) + " : le relais répond.\n";
  return Texte;
}
