#pragma once
// The stand-in update service as a child process of the test, on the service's pipe in the machine pipe
// folder of the test's private environment, with the settings given. The constructor returns once it
// listens; the destructor kills it. Its lines (descriptions, calls, answers) are read in order.

#include "support/PairEssai.h"

#include <QStringList>

#include <csignal>

class TServiceMajEssai final : public TPairEssai {
public:
  explicit TServiceMajEssai(const QStringList& AOptions = {}) {
    Demarrer(QStringLiteral(SERVICE_MAJ_ESSAI), AOptions);
    if (LigneSuivante(DelaiDemarragePair) != "Prêt") ADD_FAILURE() << "le service d'essai n'a pas dit qu'il écoutait";
  }

  // The next line that starts with ADebut, skipping the others; empty when none came within ADelaiMs (by
  // default, a bound that only a hang reaches, even on a busy machine).
  QString Ligne(const QString& ADebut, int ADelaiMs = 30000) {
    const QByteArray Debut = ADebut.toUtf8();
    for (QByteArray Lu = LigneSuivante(ADelaiMs); !Lu.isEmpty(); Lu = LigneSuivante(ADelaiMs))
      if (Lu.startsWith(Debut)) return QString::fromUtf8(Lu);
    return QString();
  }

  // Gone at once, its pipe dropped, as a service that crashed.
  void Tuer() { ::kill(FProcessus.Pid(), SIGKILL); }
};
