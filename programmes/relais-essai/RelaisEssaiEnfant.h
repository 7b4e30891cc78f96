#pragma once
// The stand-in relay as a child process of a program: started on the arguments given, ready once it has said
// "Prêt", stopped at the end. It dies with the thread that started it, so that a program that ends badly
// leaves no relay behind.

#include "plateforme/ProcessusEnfant.h"

#include <csignal>

// Reads the relay's output until its "Prêt", at most ADelaiMs for each line; its TCP port into APort. False
// when it ended or fell silent before, what it had said then in ASortie.
inline bool AttendreRelaisEssaiPret(TProcessusEnfant& ARelais, int ADelaiMs, quint16& APort, QByteArray& ASortie) {
  for (QByteArray Ligne = ARelais.LigneSuivante(ADelaiMs); !Ligne.isEmpty(); Ligne = ARelais.LigneSuivante(ADelaiMs)) {
    if (Ligne.startsWith("Port TCP : ")) APort = static_cast<quint16>(Ligne.mid(11).toUInt());
    if (Ligne == "Prêt") return true;
    ASortie += Ligne + '\n';
  }
  return false;
}

class TRelaisEssaiEnfant {
public:
  TRelaisEssaiEnfant() = default;
  TRelaisEssaiEnfant(const TRelaisEssaiEnfant&) = delete;
  TRelaisEssaiEnfant& operator=(const TRelaisEssaiEnfant&) = delete;
  ~TRelaisEssaiEnfant() { Arreter(); }

  // Starts the relay AProgramme with AArguments, its error output the program's own; false, the reason in
  // Erreur(), when it could not start or was not ready within ADelaiMs.
  bool Demarrer(const QString& AProgramme, const QStringList& AArguments, int ADelaiMs) {
    if (!FProcessus.Demarrer(AProgramme, AArguments,
                             {.Erreurs = TProcessusEnfant::TypeCanal::Transmis, .FinAvecParent = true})) {
      FErreur = FProcessus.Erreur();
      return false;
    }
    QByteArray Sortie;
    if (AttendreRelaisEssaiPret(FProcessus, ADelaiMs, FPort, Sortie)) return true;
    FErreur = QStringLiteral("Le relais d'essai ne s'est pas mis à l'écoute : %1").arg(QString::fromUtf8(Sortie));
    Arreter();
    return false;
  }

  quint16 Port() const { return FPort; }
  const QString& Erreur() const { return FErreur; }

  // Asks the relay to stop and waits for it, at most ADelaiMs, then kills it.
  void Arreter(int ADelaiMs = 5000) {
    FProcessus.Signaler(SIGTERM);
    if (!FProcessus.AttendreFin(ADelaiMs)) FProcessus.Signaler(SIGKILL);
    FProcessus.AttendreFin(-1);
  }

private:
  TProcessusEnfant FProcessus;
  quint16 FPort = 0;
  QString FErreur;
};
