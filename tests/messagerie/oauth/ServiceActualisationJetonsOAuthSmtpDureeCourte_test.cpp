// The background refresh against a local authorisation server whose tokens live 300 seconds, a common
// default, and whose refresh tokens change at each refresh (ServeurAutorisationEssai.py "duree-courte").
#include "messagerie/oauth/ServiceActualisationJetonsOAuthSmtp.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/dates/HorlogeApplication.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/PairEssai.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

using enum TypeEtatJetonsOAuth;

// The clock set in SetUp reads this at each call, so a test moves time forward by adding
// milliseconds to it. Nothing here waits for a token to age.
Int64 GMaintenantJetonsCourts = 1000000000;

// Runs the authorisation server as a child process and reads back the requests it prints. Its
// constructor waits for the port, which is the first line printed, so the server is ready when a
// test uses Port.
class TPointTermJetonsCourtsEssai final : public TPairEssai {
public:
  TPointTermJetonsCourtsEssai(const QString& ACertificat, const QString& ACle) {
    Demarrer(u"/usr/bin/python3"_s,
             {QStringLiteral(SERVEUR_AUTORISATION_ESSAI), ACertificat, ACle, u"suffixe-essai"_s, u"duree-courte"_s});
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  // The refresh tokens of the token requests received, waiting up to ADelaiMs for the first one.
  QStringList JetonsActualisationRecus(int ADelaiMs) {
    QStringList Resultat;
    // Waits up to ADelaiMs until a token is found, then 300 ms for a further line, and stops at
    // the first silence. A refresh too many thus appears as a second entry in the list, where
    // reading one request would hide it.
    for (QByteArray Ligne; !(Ligne = LigneSuivante(Resultat.isEmpty() ? ADelaiMs : 300)).isEmpty();) {
      const QJsonObject Requete = QJsonDocument::fromJson(Ligne).object();
      if (Requete[u"chemin"_s].toString() != u"/jeton"_s) continue;
      // The value is left as it was sent, without percent decoding. The prefix with its equals
      // sign is 14 characters long, hence the offset.
      for (const QString& Champ : Requete[u"corps"_s].toString().split(u'&'))
        if (Champ.startsWith(u"refresh_token="_s)) Resultat << Champ.mid(14);
    }
    return Resultat;
  }
};

// Keeps the SMTP settings and counts their writings; the refresh uses nothing else.
class TStockageJetonsCourtsEssai final : public TImplemente<TObjetInterfacable, IStockageParametresInternet> {
  NORVIK_CLASSE(TStockageJetonsCourtsEssai, TObjetInterfacable);
  explicit TStockageJetonsCourtsEssai(const TypeConfigSmtp& AConfig) : TImplemente(true), Config(AConfig) {}

  TypeComptesExpediteur GetComptesExpediteur() override { return {}; }
  TypeConfigSmtp GetConfigSmtp() override { return Config; }
  // The count tells a single writing from several that end with the same configuration, which
  // Config alone could not show.
  void SetConfigSmtp(const TypeConfigSmtp& AConfig) override {
    Config = AConfig;
    ++Ecritures;
  }
  TypeParametresEmail GetParametresEmail() override { return {}; }
  TypeParametresSmtp GetParametresSmtp() override { return {}; }
  void SetParametresSmtp(const TypeParametresSmtp&) override {}
  TypeInfoExpediteurSmtp GetInfoExpediteur() override { return {}; }
  void SetComptesExpediteur(const TypeComptesExpediteur&) override {}
  Integer GetVersionConfigSmtp() override { return 0; }
  Byte GetEtatJetonsOAuth() override { return 0; }
  void SetStrategieComptesExpediteur(const IRef<IStrategieComptesExpediteur>&) override {}
  void SetStrategieConfigSmtp(const IRef<IStrategieConfigSmtp>&) override {}
  Byte GetOptions() override { return 0; }
  void SetControleComptes(const IRef<IControleComptesExpediteur>&) override {}
  IRef<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() override { return nullptr; }
  void SetGestionnaireMethodeEnvoiEMail(const IRef<IGestionnaireMethodeEnvoiEMail>&) override {}
  IRef<IEditeurParametresEMails> GetEditeurParametresEMails() override { return nullptr; }
  void SetEditeurParametresEMails(const IRef<IEditeurParametresEMails>&) override {}
  IRef<IInterface> GetComplementEditeur() override { return nullptr; }
  void SetComplementEditeur(const IRef<IInterface>&) override {}
  Byte MettreAJourJetonsOAuth(bool) override { return 0; }

  TypeConfigSmtp Config;
  int Ecritures = 0;

protected:
  // Protected because references govern the lifetime: the object is held through IRef and cannot
  // be put on the stack or deleted directly.
  ~TStockageJetonsCourtsEssai() override = default;
};

class ActualisationJetonsOAuthDureeCourte : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    // The clock is set before Config is called, so the settings and the service count from the
    // same time.
    THorlogeApplication::Definir([] { return GMaintenantJetonsCourts; });
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai jetons courts"));
    // The server's certificate is signed by this root, so without it in the system store the HTTPS
    // refresh would be refused.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }
  // Puts back the process-wide clock, which would otherwise go on giving the test's time to the
  // tests that follow.
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // Settings of an account that has already been authorised and whose access token has run out.
  // The refresh token is a known text, so the server's record shows whether that one was used.
  static TypeConfigSmtp Config(const String& APointTermJeton) {
    TypeConfigSmtp Resultat;
    Resultat.NomServeur = u"localhost"_s;
    Resultat.NomClient = u"poste.essai"_s;
    Resultat.Confirmes = true;
    Resultat.AvecAuthentification = true;
    Resultat.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    Resultat.Identifiant.SetValeur(u"alice"_s);
    TypeConfigOAuthSmtp& OAuth = Resultat.ConfigOAuth;
    OAuth.PointTermJeton = APointTermJeton;
    OAuth.PointTermAutorisation = u"https://localhost/autorisation"_s;
    OAuth.Etendue = u"smtp"_s;
    OAuth.IdClient.SetValeur(u"client-id"_s);
    OAuth.SecretClient.SetValeur(u"s&cret é"_s);
    OAuth.AvecJetons = true;
    OAuth.JetonAcces.SetValeur(u"acces-ancien"_s);
    OAuth.JetonActualisation.SetValeur(u"actualisation-ancienne"_s);
    // One millisecond in the past, so the first call finds no usable access token and has to start
    // a refresh.
    OAuth.ExpirationJetonAcces = GMaintenantJetonsCourts - 1;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  // Runs the idle services until the service has served the end of its request; a service that keeps
  // sending requests never gets there.
  static void AttendreFin(const IRef<IServiceNorvikActualisationJetonsOAuthSmtp>& AService) {
    // An upper limit of one minute, so that a service caught in endless refreshes fails the check
    // after the loop and does not hang the test run.
    const QDeadlineTimer Echeance(60000);
    while (AService->EstActif() && !Echeance.hasExpired()) {
      // The service finishes its request in the idle calls, which no application loop makes here.
      // Without them EstActif would stay true, and the short sleep leaves time for the request in
      // the background.
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      QThread::msleep(10);
    }
    EXPECT_FALSE(AService->EstActif());
  }

  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
};

}  // namespace

// A token of 300 seconds is due as soon as it is received: it is renewed once, then again at half its life,
// each new refresh token stored and sent with the next request.
TEST_F(ActualisationJetonsOAuthDureeCourte, UneActualisationParDemiVie) {
  TPointTermJetonsCourtsEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = CreerServiceActualisationJetonsOAuthSmtp();
  const IRef<TStockageJetonsCourtsEssai> Stockage =
      Creer<TStockageJetonsCourtsEssai>(Config(u"https://localhost:%1/jeton"_s.arg(Serveur.Port())));
  // The old token has expired, so the service cannot answer that it is valid and reports a refresh
  // under way.
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationEnCours);
  AttendreFin(Service);
  // A list of exactly one entry proves that the new token did not set off another refresh at once,
  // although its whole life is short.
  EXPECT_EQ(Serveur.JetonsActualisationRecus(30000), QStringList{u"actualisation-ancienne"_s});
  EXPECT_EQ(Stockage->Ecritures, 1);
  // A copy, because the second refresh replaces the stored configuration and the test still needs
  // the token that it is expected to send.
  const TypeConfigOAuthSmtp Premiere = Stockage->Config.ConfigOAuth;
  // 300 seconds are 300000 ms, counted from the test's clock, which has not moved since the
  // request.
  EXPECT_EQ(Premiere.ExpirationJetonAcces, GMaintenantJetonsCourts + 300000);
  EXPECT_TRUE(Premiere.JetonActualisation.EnClair().startsWith(u"actualisation-"_s));
  EXPECT_NE(Premiere.JetonActualisation.EnClair(), u"actualisation-ancienne"_s);

  // Half of 300000 is 150000. At 149999 the token is still left alone and the service stays idle.
  GMaintenantJetonsCourts += 149999;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_FALSE(Service->EstActif());

  // One millisecond more reaches 150000 and starts the refresh. The answer is still that the token
  // is valid, as it has 150000 ms left: callers go on using it while the new one is fetched.
  GMaintenantJetonsCourts += 1;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_TRUE(Service->EstActif());
  AttendreFin(Service);
  // The request must carry the refresh token stored by the first refresh. This server changes it
  // at each refresh, so sending the original again would mean that the stored one had been
  // ignored.
  EXPECT_EQ(Serveur.JetonsActualisationRecus(30000), QStringList{Premiere.JetonActualisation.EnClair()});
  EXPECT_EQ(Stockage->Ecritures, 2);
  // The new expiry is counted from the advanced clock, so the life starts afresh and is not added
  // to what remained of the old token.
  EXPECT_EQ(Stockage->Config.ConfigOAuth.ExpirationJetonAcces, GMaintenantJetonsCourts + 300000);
}
