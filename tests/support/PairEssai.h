#pragma once
// A real peer of the tests run as a child process on loopback: started by a descendant's constructor,
// killed (this process's own child only) and waited for by the destructor.

#include "plateforme/ProcessusEnfant.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

// How long a peer may take to listen: only a hang takes that long, even on a busy machine.
inline constexpr int DelaiDemarragePair = 30000;

class TPairEssai {
public:
  TPairEssai() = default;
  TPairEssai(const TPairEssai&) = delete;
  TPairEssai& operator=(const TPairEssai&) = delete;

  quint16 Port() const { return FPort; }

protected:
  // The peer ends with the test even when the test dies (a crash, a sanitizer's abort): left behind, it would
  // keep the test's output open and ctest would wait for it until its time limit.
  void Demarrer(const QString& AProgramme, const QStringList& AArguments) {
    ASSERT_TRUE(FProcessus.Demarrer(AProgramme, AArguments,
                                    {.Erreurs = TProcessusEnfant::TypeCanal::Transmis, .FinAvecParent = true}))
        << FProcessus.Erreur().toStdString();
  }

public:
  // A free loopback port, for a peer that cannot be asked to choose its own.
  static quint16 PortLibre() {
    const TDescripteurPossede Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in Adresse{};
    Adresse.sin_family = AF_INET;
    Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Taille = sizeof(Adresse);
    bind(Socket.Get(), reinterpret_cast<sockaddr*>(&Adresse), Taille);
    getsockname(Socket.Get(), reinterpret_cast<sockaddr*>(&Adresse), &Taille);
    return ntohs(Adresse.sin_port);
  }

protected:
  static bool Ecoute(quint16 APort) {
    const TDescripteurPossede Socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in Adresse{};
    Adresse.sin_family = AF_INET;
    Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Adresse.sin_port = htons(APort);
    return connect(Socket.Get(), reinterpret_cast<sockaddr*>(&Adresse), sizeof(Adresse)) == 0;
  }

  // The peer's next whole line of output, trimmed; empty when none came within ADelaiMs.
  QByteArray LigneSuivante(int ADelaiMs) { return FProcessus.LigneSuivante(ADelaiMs); }

  TProcessusEnfant FProcessus;
  quint16 FPort = 0;
};
