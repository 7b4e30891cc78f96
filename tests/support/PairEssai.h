#pragma once
// A real peer of the tests run as a child process on loopback: started by a descendant's constructor,
// killed (this process's own child only) and waited for by the destructor.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// How long a peer may take to listen.
inline constexpr int DelaiDemarragePair = 10000;

class TPairEssai {
public:
  TPairEssai() = default;
  TPairEssai(const TPairEssai&) = delete;
  TPairEssai& operator=(const TPairEssai&) = delete;
  ~TPairEssai() {
    FProcessus.kill();
    FProcessus.waitForFinished();
  }

  quint16 Port() const { return FPort; }

protected:
  void Demarrer(const QString& AProgramme, const QStringList& AArguments) {
    FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcessus.start(AProgramme, AArguments);
    ASSERT_TRUE(FProcessus.waitForStarted(DelaiDemarragePair)) << AProgramme.toStdString();
  }

public:
  // A free loopback port, for a peer that cannot be asked to choose its own.
  static quint16 PortLibre() {
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Adresse{};
    Adresse.sin_family = AF_INET;
    Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Taille = sizeof(Adresse);
    bind(Socket, reinterpret_cast<sockaddr*>(&Adresse), Taille);
    getsockname(Socket, reinterpret_cast<sockaddr*>(&Adresse), &Taille);
    close(Socket);
    return ntohs(Adresse.sin_port);
  }

protected:
  static bool Ecoute(quint16 APort) {
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Adresse{};
    Adresse.sin_family = AF_INET;
    Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Adresse.sin_port = htons(APort);
    const bool Connecte = connect(Socket, reinterpret_cast<sockaddr*>(&Adresse), sizeof(Adresse)) == 0;
    close(Socket);
    return Connecte;
  }

  // The peer's next whole line of output, trimmed; empty when none came within ADelaiMs. A line may arrive in
  // pieces: reading a partial one would leave its end of line to pass for an empty line later.
  QByteArray LigneSuivante(int ADelaiMs) {
    const QDeadlineTimer Echeance(ADelaiMs);
    while (!FProcessus.canReadLine() && FProcessus.waitForReadyRead(int(Echeance.remainingTime()))) {
    }
    return FProcessus.canReadLine() ? FProcessus.readLine().trimmed() : QByteArray();
  }

  QProcess FProcessus;
  quint16 FPort = 0;
};
