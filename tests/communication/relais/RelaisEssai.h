#pragma once
// The stand-in relay server as a child process of the test, on a loopback port that it picks (or the one
// given) and on the pipe given, with the misbehaviour switches given. The constructor returns once the
// server listens; the destructor kills it.

#include "support/PairEssai.h"

class TRelaisEssai final : public TPairEssai {
public:
  explicit TRelaisEssai(const QString& ATube, const QStringList& AOptions = {}, quint16 APort = 0) {
    Demarrer(QStringLiteral(RELAIS_ESSAI),
             QStringList{QStringLiteral("--port"), QString::number(APort), QStringLiteral("--tube"), ATube} + AOptions);
    QByteArray Sortie;
    for (QByteArray Ligne = LigneSuivante(DelaiDemarragePair); !Ligne.isEmpty();
         Ligne = LigneSuivante(DelaiDemarragePair)) {
      if (Ligne.startsWith("Port TCP : ")) FPort = static_cast<quint16>(Ligne.mid(11).toUInt());
      if (Ligne == "Prêt") return;
      Sortie += Ligne + '\n';
    }
    ADD_FAILURE() << "le relais d'essai n'a pas dit qu'il écoutait : " << Sortie.toStdString();
  }

  qint64 Pid() const { return FProcessus.processId(); }
};
