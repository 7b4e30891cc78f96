/*
 * Adds up the process's private memory from the kernel's summary, and raises EOSError when that
 * file cannot be opened or holds none of the expected lines.
 */
#include "noyau/systeme/ZvMemory.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QFile>

#include <cerrno>

namespace {

[[noreturn]] void LeverDerniereErreur() {
  const Integer Code = errno != 0 ? errno : EIO;
  throw EOSError(SOSError, {Code, SysErrorMessage(Code)});
}

}  // namespace

UInt64 TMemory::ProcessMemory() {
  QFile Fichier(u"/proc/self/smaps_rollup"_s);
  // Cleared so that a failed open which sets no errno is reported as EIO, not as an older error.
  errno = 0;
  if (!Fichier.open(QIODevice::ReadOnly)) LeverDerniereErreur();
  const QList<QByteArray> Lignes = Fichier.readAll().split('\n');
  UInt64 Kio = 0;
  bool Trouve = false;
  for (const QByteArray& Ligne : Lignes) {
    if (!Ligne.startsWith("Private_Clean:") && !Ligne.startsWith("Private_Dirty:") && !Ligne.startsWith("Swap:"))
      continue;
    // The padding is collapsed first, so that "Swap:    120 kB" gives "120" as its second field.
    const QList<QByteArray> Champs = Ligne.simplified().split(' ');
    if (Champs.size() < 2) continue;
    Kio += Champs[1].toULongLong();
    Trouve = true;
  }
  if (!Trouve) {
    errno = EIO;
    LeverDerniereErreur();
  }
  return Kio * 1024;
}
