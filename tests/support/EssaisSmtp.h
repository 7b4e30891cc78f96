#pragma once
// What the SMTP tests share: the local SMTP server (ServeurSmtpEssai.py, aiosmtpd) started and stopped by the
// test, a callback that records what the client reports, and a composed mail.

#include "courrier/mime/CourrierHtml.h"
#include "courrier/smtp/ClientSmtp.h"
#include "support/PairsEssai.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class TServeurSmtpEssai final : public TPairEssai {
public:
  // The script's options, e.g. {"--tls", "starttls", "--certificat", ..., "--auth"}.
  explicit TServeurSmtpEssai(const QStringList& AOptions = {}) {
    Demarrer(u"/usr/bin/python3"_s, QStringList{QStringLiteral(SERVEUR_SMTP_ESSAI)} + AOptions);
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  // The server's next event (an authentication or a mail received); empty when none came within ADelaiMs (by
  // default, a bound that only a hang reaches, even on a busy machine).
  QJsonObject Evenement(int ADelaiMs = 30000) { return QJsonDocument::fromJson(LigneSuivante(ADelaiMs)).object(); }
};

// Supplies its mails at the first request, then nothing; keeps every report.
class TCallBackEssai final : public TImplemente<TObjetInterfacable, ICallBackClientSmtp> {
  NORVIK_CLASSE(TCallBackEssai, TObjetInterfacable);

  explicit TCallBackEssai(TypeCourriersSmtp ACourriers = {}) : TImplemente(true), Courriers(std::move(ACourriers)) {}

  TypeCourriersSmtp DemanderApprovisionement() override {
    ++Approvisionnements;
    return std::exchange(Courriers, {});
  }
  void TraiterTrace(const String& ATrace) override { Traces.append(ATrace); }
  void TraiterErreur(const String& AErreur) override { Erreurs.append(AErreur); }
  void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) override {
    Echecs.append({AErreur, ACourrier.Identifiant});
  }
  void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override { Succes.append(ACourrier.Identifiant); }

  TypeCourriersSmtp Courriers;
  int Approvisionnements = 0;
  QStringList Traces;
  QStringList Erreurs;
  QList<std::pair<String, String>> Echecs;
  QStringList Succes;

protected:
  ~TCallBackEssai() override = default;
};

// A mail from moi@exemple.fr to ADestinataires (direct), its subject, an HTML body and, when given, one
// attachment; its identifier names it in the reports.
inline TypeCourrierSmtp CourrierEssai(const String& AIdentifiant, const QStringList& ADestinataires,
                                      const String& AObjet = u"Essai"_s, const TBytes& APieceJointe = {}) {
  const TPossede<TCourrierHtml> Courrier(new TCourrierHtml(u"FRONTIERE-"_s + AIdentifiant));
  Courrier->SetIdentifiant(AIdentifiant + u"@exemple.fr"_s);
  Courrier->SetObjet(AObjet);
  for (const String& Adresse : ADestinataires)
    Courrier->AjouterDestinataireDeGenre({{}, Adresse}, TypeGenreDestinataireEMail::gdeDirect);
  Courrier->SetContenuHtml(u"<html><body><p>Bonjour</p>\r\n.\r\n<p>fin</p></body></html>"_s);
  if (!APieceJointe.isEmpty()) Courrier->AjouterPieceJointe(APieceJointe, u"données.bin"_s);
  Courrier->Finaliser(TCourrierHtml::GetDateRfc822());
  TypeInfoExpediteurSmtp Expediteur;
  Expediteur.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
  return TypeCourrierSmtp::Create(AIdentifiant, Expediteur.NomEtAdresse, Courrier->Destinataires(), AObjet,
                                  !APieceJointe.isEmpty(), Courrier->EntetesEtContenu(Expediteur), {});
}
