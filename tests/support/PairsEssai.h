#pragma once
// The real peers of the request tests, on loopback: the local HTTP(S) server (ServeurHttpEssai.py) and
// tinyproxy, with or without basic authentication. Each is started by its constructor, which returns once
// it listens, and stopped by its destructor.

#include "support/PairEssai.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

class TServeurHttpEssai final : public TPairEssai {
public:
  // HTTPS with the certificate and key PEM files when given, TLS 1.3 only with ATls13Seulement; with
  // ACertificatClient, each handshake asks the client for a certificate, which it may leave out.
  explicit TServeurHttpEssai(const QString& ACertificat = {}, const QString& ACle = {}, bool ATls13Seulement = false,
                             bool ACertificatClient = false) {
    QStringList Arguments{QStringLiteral(SERVEUR_HTTP_ESSAI)};
    if (!ACertificat.isEmpty()) Arguments << ACertificat << ACle;
    if (ATls13Seulement) Arguments << QStringLiteral("tls1_3");
    if (ACertificatClient) Arguments << QStringLiteral("certificatclient");
    Demarrer(QStandardPaths::findExecutable(QStringLiteral("python3")), Arguments);
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  struct TRapportRecu {
    QByteArray TypeContenu;
    QByteArray Corps;
  };

  // The next error report that the server received, waiting for it up to ADelaiMs; empty when none came.
  TRapportRecu RapportRecu(int ADelaiMs) {
    const QList<QByteArray> Parties = LigneSuivante(ADelaiMs).split(' ');
    if (Parties.size() != 2) return {};
    return {QByteArray::fromHex(Parties[0]), QByteArray::fromHex(Parties[1])};
  }

  // True once the server holds a request for /lent, within ADelaiMs.
  bool RequeteLenteRecue(int ADelaiMs) { return LigneSuivante(ADelaiMs) == "lent"; }
  // True when the server has answered a request for /lent, which it does only to a client that has not left
  // a minute after asking; the line is written before the answer, so that a client that had it finds it.
  bool RequeteLenteServie() { return FProcessus.LireSortie().contains("tard"); }
};

class TProxyEssai final : public TPairEssai {
public:
  // With AIdentifiant, the proxy asks for basic authentication.
  explicit TProxyEssai(const QByteArray& AIdentifiant = {}, const QByteArray& AMotDePasse = {}) {
    FPort = PortLibre();
    QFile Configuration(FDossier.filePath(QStringLiteral("tinyproxy.conf")));
    EXPECT_TRUE(Configuration.open(QIODevice::WriteOnly));
    Configuration.write("Port " + QByteArray::number(FPort) +
                        "\nListen 127.0.0.1\nTimeout 30\nMaxClients 50\nAllow 127.0.0.1\nLogLevel Critical\n");
    if (!AIdentifiant.isEmpty()) Configuration.write("BasicAuth " + AIdentifiant + ' ' + AMotDePasse + '\n');
    Configuration.close();
    Demarrer(QStringLiteral("tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), Configuration.fileName()});
    const QDeadlineTimer Echeance(DelaiDemarragePair);
    while (!Ecoute(FPort) && !Echeance.hasExpired() && FProcessus.EnCours())
      QThread::msleep(20);
    EXPECT_TRUE(Ecoute(FPort)) << "tinyproxy n'écoute pas sur le port " << FPort;
  }

  QString Adresse() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }

private:
  QTemporaryDir FDossier;
};
