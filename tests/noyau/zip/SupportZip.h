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
  QProcess LProcessus;
  LProcessus.setWorkingDirectory(ADossier);
  QProcessEnvironment LEnvironnement = QProcessEnvironment::systemEnvironment();
  LEnvironnement.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
  LProcessus.setProcessEnvironment(LEnvironnement);
  LProcessus.setProcessChannelMode(QProcess::MergedChannels);
  LProcessus.start(AProgramme, AArguments);
  TResultatProcessus R;
  if (!LProcessus.waitForFinished(60000)) return R;
  R.Code = LProcessus.exitStatus() == QProcess::NormalExit ? LProcessus.exitCode() : -1;
  R.Sortie = LProcessus.readAll();
  return R;
}

inline void EcrireFichier(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).absolutePath());
  QFile LFichier(AChemin);
  if (LFichier.open(QIODevice::WriteOnly)) LFichier.write(AOctets);
}

inline QByteArray LireFichier(const QString& AChemin) {
  QFile LFichier(AChemin);
  return LFichier.open(QIODevice::ReadOnly) ? LFichier.readAll() : QByteArray();
}

// Bytes that deflate cannot shrink, the same on every run.
inline QByteArray OctetsAleatoires(qsizetype ATaille, quint32 AGraine) {
  QRandomGenerator LGenerateur(AGraine);
  QByteArray LOctets(ATaille, Qt::Uninitialized);
  for (char& C : LOctets)
    C = static_cast<char>(LGenerateur.bounded(256));
  return LOctets;
}

// Text that deflate shrinks a lot.
inline QByteArray TexteRepetitif(int ALignes) {
  QByteArray LTexte;
  for (int I = 0; I < ALignes; ++I)
    LTexte += "Ligne " + QByteArray::number(I) + " : le relais répond.\n";
  return LTexte;
}
