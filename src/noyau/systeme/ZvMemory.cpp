#include "noyau/systeme/ZvMemory.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QFile>

#include <cerrno>

namespace {

[[noreturn]] void LeverDerniereErreur() {
  const Integer code = errno != 0 ? errno : EIO;
  throw EOSError(SOSError, {code, SysErrorMessage(code)});
}

}  // namespace

UInt64 TMemory::ProcessMemory() {
  QFile fichier(u"/proc/self/smaps_rollup"_s);
  errno = 0;
  if (!fichier.open(QIODevice::ReadOnly)) LeverDerniereErreur();
  const QList<QByteArray> lignes = fichier.readAll().split('\n');
  UInt64 kio = 0;
  bool trouve = false;
  for (const QByteArray& ligne : lignes) {
    if (!ligne.startsWith("Private_Clean:") && !ligne.startsWith("Private_Dirty:") && !ligne.startsWith("Swap:"))
      continue;
    const QList<QByteArray> champs = ligne.simplified().split(' ');
    if (champs.size() < 2) continue;
    kio += champs[1].toULongLong();
    trouve = true;
  }
  if (!trouve) {
    errno = EIO;
    LeverDerniereErreur();
  }
  return kio * 1024;
}
