#pragma once
// The local stand-in of the maker's support-contact service and customer site (ServeurContactAssistanceEssai.py),
// started with the tests' access key and X-Token byte string, which the tests also write to the configuration.

#include "support/PairEssai.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

inline const String CleEssai = String(u"0123456789ABCDEF"_s).repeated(7) + u"0123"_s;
inline const QByteArray SecretJetonEssai = QByteArray::fromHex("00ff5a3c0d0a");

class TServeurContactEssai final : public TPairEssai {
public:
  TServeurContactEssai(const QString& ACertificat, const QString& ACle) {
    Demarrer(QStandardPaths::findExecutable(QStringLiteral("python3")),
             {QStringLiteral(SERVEUR_CONTACT_ASSISTANCE_ESSAI), ACertificat, ACle, CleEssai,
              QString::fromLatin1(SecretJetonEssai.toHex())});
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  // The requests reported since the last call, in the order they came; each checked for its access key or
  // its X-Token.
  QList<QJsonObject> Requetes() {
    QList<QJsonObject> Resultat;
    for (QByteArray Ligne; !(Ligne = LigneSuivante(300)).isEmpty();) {
      const QJsonObject Requete = QJsonDocument::fromJson(Ligne).object();
      EXPECT_TRUE(Requete[u"erreurs"_s].toArray().isEmpty()) << Ligne.toStdString();
      EXPECT_TRUE(Requete[u"cle"_s].toBool(true)) << Ligne.toStdString();
      EXPECT_TRUE(Requete[u"jeton"_s].toBool(true)) << Ligne.toStdString();
      Resultat.append(Requete);
    }
    return Resultat;
  }
};
