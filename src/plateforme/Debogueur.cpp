/*
 * Looks for a tracer in the kernel's status text, which decides whether the trap is raised, and
 * flushes each debug line to stderr.
 */
#include "plateforme/Debogueur.h"

#include <QFile>

#include <csignal>
#include <cstdio>

Integer TracerPidDeStatut(const QByteArray& AStatut) {
  static const QByteArray Cle = QByteArrayLiteral("TracerPid:");
  for (const QByteArray& Ligne : AStatut.split('\n')) {
    if (!Ligne.startsWith(Cle)) continue;
    bool Valide = false;
    const Integer Pid = Ligne.mid(Cle.size()).trimmed().toInt(&Valide);
    // An unreadable number counts as no tracer, like the unopened file below, so no signal is
    // raised.
    return Valide ? Pid : 0;
  }
  return 0;
}

bool DebogueurAttache() {
  QFile Statut(QStringLiteral("/proc/self/status"));
  if (!Statut.open(QIODevice::ReadOnly)) return false;
  return TracerPidDeStatut(Statut.readAll()) != 0;
}

void ArreterDansDebogueur() {
  if (DebogueurAttache()) std::raise(SIGTRAP);
}

void EcrireDebogueur(const QString& ATexte) {
  std::fprintf(stderr, "%s\n", ATexte.toUtf8().constData());
  std::fflush(stderr);
}
