// Against the local HTTPS token endpoint (ServeurHttpEssai.py, paths /jeton/…) and the local SMTP server, and
// against the local authorisation server whose tokens live 300 seconds, a common default, and whose refresh
// tokens change at each refresh (ServeurAutorisationEssai.py "duree-courte").
#include "courrier/oauth/ServiceActualisationJetonsOAuthSmtp.h"

#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/threads/AttenteBloquante.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/PairEssai.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace {

using enum TypeEtatJetonsOAuth;

// In milliseconds: a lifetime of 3600 seconds adds 3600000 to it.
constexpr Int64 MaintenantInitial = 1000000000;
// The application clock returns this variable, so time stands still until a test changes it.
Int64 GMaintenant = MaintenantInitial;

// Runs the authorisation server as a separate process and reads its output: first a line with the
// port, then one JSON object per request.
class TPointTermJetonsCourtsEssai final : public TPairEssai {
public:
  TPointTermJetonsCourtsEssai(const QString& ACertificat, const QString& ACle) {
    Demarrer(u"/usr/bin/python3"_s,
             {QStringLiteral(SERVEUR_AUTORISATION_ESSAI), ACertificat, ACle, u"suffixe-essai"_s, u"duree-courte"_s});
    // Text that is no number gives 0, which the check below reports.
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  // The refresh tokens of the token requests received, waiting up to ADelaiMs for the first one.
  QStringList JetonsActualisationRecus(int ADelaiMs) {
    QStringList Resultat;
    // The full delay applies until a token has been noted; after that, 300 ms of silence end the
    // wait. This short extra wait is what would bring a surplus request to light.
    for (QByteArray Ligne; !(Ligne = LigneSuivante(Resultat.isEmpty() ? ADelaiMs : 300)).isEmpty();) {
      const QJsonObject Requete = QJsonDocument::fromJson(Ligne).object();
      if (Requete[u"chemin"_s].toString() != u"/jeton"_s) continue;
      // The body is cut at "&" and the name with its "=" is 14 characters long.
      // "grant_type=refresh_token" does not match, since the field must start with the name. The
      // value is kept as sent, without decoding.
      for (const QString& Champ : Requete[u"corps"_s].toString().split(u'&'))
        if (Champ.startsWith(u"refresh_token="_s)) Resultat << Champ.mid(14);
    }
    return Resultat;
  }
};

// Keeps the settings in memory in place of the real store. The accounts and the settings are
// public, so a test can change them between two calls of the service, as a user's edit would.
class TStockageEssai final : public TImplemente<TObjetInterfacable, IStockageParametresInternet> {
  NORVIK_CLASSE(TStockageEssai, TObjetInterfacable);
  explicit TStockageEssai(const TypeConfigSmtp& AConfig) : TImplemente(true), Config(AConfig) {}

  TypeComptesExpediteur GetComptesExpediteur() override { return Comptes; }
  TypeConfigSmtp GetConfigSmtp() override { return Config; }
  void SetConfigSmtp(const TypeConfigSmtp& AConfig) override {
    Config = AConfig;
    // Counts the writes made through the interface; a test that changes Config directly adds
    // nothing.
    ++Ecritures;
  }
  // The refresh reads and writes only the three above.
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

  TypeComptesExpediteur Comptes;
  TypeConfigSmtp Config;
  int Ecritures = 0;

protected:
  ~TStockageEssai() override = default;
};

class ServiceActualisationJetonsOAuthSmtp : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    // The variable is global and a test may have moved it, so it is set back before the clock is
    // installed.
    GMaintenant = MaintenantInitial;
    THorlogeApplication::Definir([] { return GMaintenant; });
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai jetons"));
    // The servers' certificate is signed by this root, so the client finds the end of its chain
    // among the known roots.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    // Written to disk because the servers are given paths to the certificate and its key.
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }
  // The clock is global to the application, so the function that reads GMaintenant is removed
  // after the test.
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // OAuth settings whose access token expires at AExpiration.
  static TypeConfigSmtp Config(const String& APointTermJeton, Int64 AExpiration) {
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
    // The "&", the blank and the "é" are there to prove that the value is encoded in the request:
    // a bare "&" would end the field.
    OAuth.SecretClient.SetValeur(u"s&cret é"_s);
    OAuth.AvecJetons = true;
    OAuth.JetonAcces.SetValeur(u"jeton-ancien"_s);
    OAuth.JetonActualisation.SetValeur(u"actualisation-ancienne"_s);
    OAuth.ExpirationJetonAcces = AExpiration;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  // A store of settings whose access token has expired, for the token endpoint AUrl.
  static IRef<TStockageEssai> StockageJetonExpire(const String& AUrl) {
    // One millisecond in the past is enough to count as expired.
    return Creer<TStockageEssai>(Config(AUrl, GMaintenant - 1));
  }

  // Runs the idle services until the service has served the end of its request; a service that keeps
  // sending requests never gets there.
  static void AttendreFin(const IRef<IServiceNorvikActualisationJetonsOAuthSmtp>& AService) {
    // Measured in real time: the application clock is frozen and would not reach any deadline.
    const QDeadlineTimer Echeance(60000);
    while (AService->EstActif() && !Echeance.hasExpired()) {
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      QThread::msleep(10);
    }
    // Also reached when the 60 seconds run out, and then it fails.
    EXPECT_FALSE(AService->EstActif());
  }

  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  const IRef<IAttente> FAttente{new TAttenteBloquante};
};

// The exact form body, order of fields included. In the secret, "&" becomes %26, the blank "+",
// and "é" its two UTF-8 bytes %C3%A9.
const QByteArray CorpsAttendu =
    "grant_type=refresh_token&client_id=client-id&client_secret=s%26cret+%C3%A9&refresh_token=actualisation-ancienne";

}  // namespace

// Only "200" with a JSON type is read; the tokens change only when both the token and its lifetime were read.
TEST_F(ServiceActualisationJetonsOAuthSmtp, LectureDeLaReponse) {
  // The last three columns are the expected result, access token and refresh token; a refused
  // answer must leave both old tokens. A refresh token missing from a good answer keeps the old
  // one, while one that comes without a lifetime is not taken.
  const struct {
    const char* Nom;
    const char* Statut;
    const char* Type;
    const char* Corps;
    bool Resultat;
    const char* Acces;
    const char* Actualisation;
  } Cas[] = {
      {"complet", "200", "application/json; charset=utf-8",
       R"({"access_token":"neuf","expires_in":3600,"refresh_token":"act-neuve"})", true, "neuf", "act-neuve"},
      {"sans actualisation", "200", "application/json", R"({"access_token":"neuf","expires_in":3600})", true, "neuf",
       "actualisation-ancienne"},
      {"text/json", "200", "text/json", R"({"access_token":"neuf","expires_in":3600})", false, "jeton-ancien",
       "actualisation-ancienne"},
      {"201", "201", "application/json", R"({"access_token":"neuf","expires_in":3600})", false, "jeton-ancien",
       "actualisation-ancienne"},
      {"sans expiration", "200", "application/json", R"({"access_token":"neuf","refresh_token":"act-neuve"})", false,
       "jeton-ancien", "actualisation-ancienne"},
      {"expiration en texte", "200", "application/json", R"({"access_token":"neuf","expires_in":"3600"})", true, "neuf",
       "actualisation-ancienne"},
      {"expiration en texte non décimal", "200", "application/json", R"({"access_token":"neuf","expires_in":"36s"})",
       false, "jeton-ancien", "actualisation-ancienne"},
      {"expiration démesurée", "200", "application/json", R"({"access_token":"neuf","expires_in":9000000000000000000})",
       false, "jeton-ancien", "actualisation-ancienne"},
      {"pas du JSON", "200", "application/json", "access_token=neuf", false, "jeton-ancien", "actualisation-ancienne"},
  };
  for (const auto& LCas : Cas) {
    // The settings are made anew for each case, so that a token read in one does not show in the
    // next. The expiry of 5 is a value easy to recognise when nothing was changed.
    TypeConfigOAuthSmtp OAuth = Config({}, 5).ConfigOAuth;
    EXPECT_EQ(
        LireReponseJetonsOAuth(LCas.Corps, QString::fromLatin1(LCas.Statut), QString::fromLatin1(LCas.Type), OAuth),
        LCas.Resultat)
        << LCas.Nom;
    EXPECT_EQ(OAuth.JetonAcces.EnClair(), QString::fromLatin1(LCas.Acces)) << LCas.Nom;
    EXPECT_EQ(OAuth.JetonActualisation.EnClair(), QString::fromLatin1(LCas.Actualisation)) << LCas.Nom;
    // expires_in is in seconds and is stored as a moment in milliseconds: 3600 gives GMaintenant +
    // 3600000. The oversized 9000000000000000000 still fits in 64 bits, but not once multiplied by
    // 1000, and is refused.
    EXPECT_EQ(OAuth.ExpirationJetonAcces, LCas.Resultat ? GMaintenant + 3600000 : 5) << LCas.Nom;
  }
}

// The request carries the three values form-encoded; nothing goes to an endpoint in clear.
TEST_F(ServiceActualisationJetonsOAuthSmtp, ActualisationSynchrone) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  TypeConfigOAuthSmtp OAuth = Config(u"https://localhost:%1/jeton/complet"_s.arg(Serveur.Port()), 5).ConfigOAuth;
  // Waits for the answer and writes it into OAuth itself; no store and no service take part.
  EXPECT_TRUE(ActualiserJetonsOAuthSmtp(FSessions.Get(), FAttente.Get(), OAuth));
  const TServeurHttpEssai::TRapportRecu Recu = Serveur.RapportRecu(30000);
  EXPECT_EQ(Recu.TypeContenu, "application/x-www-form-urlencoded");
  EXPECT_EQ(Recu.Corps, CorpsAttendu);
  EXPECT_EQ(OAuth.JetonAcces.EnClair(), u"jeton-neuf"_s);
  EXPECT_EQ(OAuth.JetonActualisation.EnClair(), u"actualisation-neuve"_s);
  EXPECT_EQ(OAuth.ExpirationJetonAcces, GMaintenant + 3600000);

  for (const String& Url : {u"https://localhost:%1/jeton/refus"_s.arg(Serveur.Port()),
                            u"https://localhost:%1/jeton/textejson"_s.arg(Serveur.Port())}) {
    TypeConfigOAuthSmtp Refuse = Config(Url, 5).ConfigOAuth;
    EXPECT_FALSE(ActualiserJetonsOAuthSmtp(FSessions.Get(), FAttente.Get(), Refuse)) << Url.toStdString();
    EXPECT_EQ(Refuse.JetonAcces.EnClair(), u"jeton-ancien"_s);
    // The request did arrive, so the failure comes from the answer and not from the connection.
    EXPECT_FALSE(Serveur.RapportRecu(30000).Corps.isEmpty());
  }

  // Started without a certificate, this server speaks plain HTTP.
  TServeurHttpEssai EnClair;
  TypeConfigOAuthSmtp SansTls = Config(u"http://localhost:%1/jeton/complet"_s.arg(EnClair.Port()), 5).ConfigOAuth;
  EXPECT_FALSE(ActualiserJetonsOAuthSmtp(FSessions.Get(), FAttente.Get(), SansTls));
  // Nothing may arrive, so the wait is kept short: 300 ms instead of 30 seconds.
  EXPECT_TRUE(EnClair.RapportRecu(300).Corps.isEmpty());
}

// What the settings say decides the state before any request.
TEST_F(ServiceActualisationJetonsOAuthSmtp, EtatsSansRequete) {
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = CreerServiceActualisationJetonsOAuthSmtp();
  // An expiry of 0 is long past. The first three states must therefore be decided before the age
  // of the token is looked at, or a refresh would be tried.
  const IRef<TStockageEssai> Stockage = Creer<TStockageEssai>(Config(u"https://localhost:1/jeton"_s, 0));
  // Sending through the server comes first: the local settings do not matter then.
  Stockage->Comptes.EnvoyerSurLeServeur = true;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoEnvoiParLeServeur);
  Stockage->Comptes.EnvoyerSurLeServeur = false;
  Stockage->Config.Confirmes = false;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoParametresIncomplets);
  Stockage->Config.Confirmes = true;
  Stockage->Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  // With a password the settings are complete for this method, so the answer is "without OAuth"
  // and not "incomplete".
  Stockage->Config.MotDePasse.SetValeur(u"secret"_s);
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoSansOAuth);
  Stockage->Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  // One millisecond more than 5 minutes left: valid, and no request starts. With 4 minutes left,
  // as in the next test, one does.
  Stockage->Config.ConfigOAuth.ExpirationJetonAcces = GMaintenant + 300001;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_FALSE(Service->EstActif());
  // An endpoint in clear is never asked.
  Stockage->Config.ConfigOAuth.ExpirationJetonAcces = GMaintenant - 1;
  Stockage->Config.ConfigOAuth.PointTermJeton = u"http://localhost:1/jeton"_s;
  // Refused at once: the state is "impossible", not "in progress", and the service stays idle.
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationImpossible);
  EXPECT_FALSE(Service->EstActif());
}

// A token that expires in 4 minutes is renewed in the background, the old one still valid meanwhile; the new
// tokens are written back to the store.
TEST_F(ServiceActualisationJetonsOAuthSmtp, ActualisationEnArrierePlan) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = CreerServiceActualisationJetonsOAuthSmtp();
  // 240000 ms are left, so the token still serves while its replacement is fetched. This path
  // answers without a refresh token.
  const IRef<TStockageEssai> Stockage = Creer<TStockageEssai>(
      Config(u"https://localhost:%1/jeton/sansactualisation"_s.arg(Serveur.Port()), GMaintenant + 240000));
  // The state speaks of the token, not of the request: it is valid although a refresh has just
  // started, which EstActif shows.
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_TRUE(Service->EstActif());
  AttendreFin(Service);
  EXPECT_EQ(Serveur.RapportRecu(30000).Corps, CorpsAttendu);
  // The new tokens are stored in a single write.
  EXPECT_EQ(Stockage->Ecritures, 1);
  EXPECT_EQ(Stockage->Config.ConfigOAuth.JetonAcces.EnClair(), u"jeton-neuf"_s);
  // The answer brought no refresh token, so the old one must survive the write.
  EXPECT_EQ(Stockage->Config.ConfigOAuth.JetonActualisation.EnClair(), u"actualisation-ancienne"_s);
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  // The new token is far enough from its end, so the second call starts nothing.
  EXPECT_FALSE(Service->EstActif());
}

// A refused refresh is not asked again until the settings change; an expired token meanwhile reports it.
TEST_F(ServiceActualisationJetonsOAuthSmtp, RefusPasRepete) {
  TServeurHttpEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = CreerServiceActualisationJetonsOAuthSmtp();
  const IRef<TStockageEssai> Stockage = StockageJetonExpire(u"https://localhost:%1/jeton/refus"_s.arg(Serveur.Port()));
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationEnCours);
  // Asked again while the first request runs: same state, and no second request.
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationEnCours);
  AttendreFin(Service);
  EXPECT_FALSE(Serveur.RapportRecu(30000).Corps.isEmpty());
  // The token has expired and its refresh was refused with these same settings, so there is
  // nothing left to try.
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationImpossible);
  // The first report was taken above, so one found here would mean a repeated request.
  EXPECT_TRUE(Serveur.RapportRecu(300).Corps.isEmpty());
  // A refusal writes nothing to the store.
  EXPECT_EQ(Stockage->Ecritures, 0);
  // A new refresh token (a new grant) is worth a new request.
  Stockage->Config.ConfigOAuth.JetonActualisation.SetValeur(u"actualisation-autre"_s);
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationEnCours);
  AttendreFin(Service);
  EXPECT_FALSE(Serveur.RapportRecu(30000).Corps.isEmpty());
  // After this call a changed refresh token no longer starts a request: the same change that gave
  // "in progress" above now gives "impossible".
  Service->ArreterActualisation();
  Stockage->Config.ConfigOAuth.JetonActualisation.SetValeur(u"actualisation-troisieme"_s);
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationImpossible);
}

// XOAUTH2 with a token just obtained from the token endpoint; the token never shows in the traces.
TEST_F(ServiceActualisationJetonsOAuthSmtp, EnvoiXOAuth2AvecJetonActualise) {
  TServeurHttpEssai PointTerm(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  // The server is told to expect the new token, so a login with the old one could not pass.
  TServeurSmtpEssai Smtp({u"--tls"_s, u"starttls"_s, u"--certificat"_s, Chemin(u"serveur.pem"_s), u"--cle"_s,
                          Chemin(u"cle.pem"_s), u"--auth"_s, u"--jeton"_s, u"jeton-neuf"_s});
  TypeConfigSmtp LConfig = Config(u"https://localhost:%1/jeton/complet"_s.arg(PointTerm.Port()), GMaintenant - 1);
  // Set here because the port is known only once the server runs.
  LConfig.PortTcpServeur = Smtp.Port();
  // Without the new token the rest would mean nothing, so the test stops here on a failure.
  ASSERT_TRUE(ActualiserJetonsOAuthSmtp(FSessions.Get(), FAttente.Get(), LConfig.ConfigOAuth));
  const IRef<TCallBackEssai> CallBack =
      Creer<TCallBackEssai>(TypeCourriersSmtp{CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s})});
  const TPossede<TClientSmtp> Client(new TClientSmtp(LConfig, CallBack, false));
  Client->EnvoyerTout();
  EXPECT_TRUE(CallBack->Erreurs.isEmpty()) << CallBack->Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(CallBack->Succes, QStringList({u"m1"_s}));
  // The events are read in the order they happened: the login first, then the mail with its
  // recipients.
  const QJsonObject Auth = Smtp.Evenement();
  EXPECT_EQ(Auth[u"auth"_s].toString(), u"XOAUTH2"_s);
  EXPECT_EQ(Auth[u"login"_s].toString(), u"alice"_s);
  EXPECT_EQ(Smtp.Evenement()[u"a"_s].toArray(), QJsonArray({u"lea@exemple.fr"_s}));
  EXPECT_TRUE(CallBack->Traces.filter(u"jeton-neuf"_s).isEmpty());
  // XOAUTH2 sends the token inside a base64 text, which a search for its plain form would miss;
  // this checks that the command is traced once with its argument masked.
  EXPECT_TRUE(CallBack->Traces.filter(u">> AUTH XOAUTH2 ********"_s).size() == 1)
      << CallBack->Traces.join(u'\n').toStdString();
}

// A token of 300 seconds is due as soon as it is received: it is renewed once, then again at half its life,
// each new refresh token stored and sent with the next request.
TEST_F(ServiceActualisationJetonsOAuthSmtp, UneActualisationParDemiVie) {
  TPointTermJetonsCourtsEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  const IRef<IServiceNorvikActualisationJetonsOAuthSmtp> Service = CreerServiceActualisationJetonsOAuthSmtp();
  const IRef<TStockageEssai> Stockage = StockageJetonExpire(u"https://localhost:%1/jeton"_s.arg(Serveur.Port()));
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoActualisationEnCours);
  AttendreFin(Service);
  // The wait goes on for 300 ms after the first token, so a single element also shows that the
  // service did not ask again at once.
  EXPECT_EQ(Serveur.JetonsActualisationRecus(30000), QStringList{u"actualisation-ancienne"_s});
  EXPECT_EQ(Stockage->Ecritures, 1);
  // A copy, because the second refresh overwrites the settings in the store.
  const TypeConfigOAuthSmtp Premiere = Stockage->Config.ConfigOAuth;
  // 300 seconds are 300000 ms, counted from the frozen clock.
  EXPECT_EQ(Premiere.ExpirationJetonAcces, GMaintenant + 300000);
  // The server makes up the rest of the token, so only its start and its difference from the old
  // one can be checked.
  EXPECT_TRUE(Premiere.JetonActualisation.EnClair().startsWith(u"actualisation-"_s));
  EXPECT_NE(Premiere.JetonActualisation.EnClair(), u"actualisation-ancienne"_s);

  // One millisecond before half-life: 150001 of the 300000 ms are left, and no refresh starts.
  GMaintenant += 149999;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_FALSE(Service->EstActif());

  // Now exactly 150000 ms have passed, half of the lifetime, and the refresh starts. The token has
  // as long again to live, so the state remains valid.
  GMaintenant += 1;
  EXPECT_EQ(Service->ActualiserJetons(Stockage.Get(), FSessions.Get()), ejoJetonValide);
  EXPECT_TRUE(Service->EstActif());
  AttendreFin(Service);
  // The second request carries the refresh token received with the first answer, read back from
  // the store; the initial one is not sent again.
  EXPECT_EQ(Serveur.JetonsActualisationRecus(30000), QStringList{Premiere.JetonActualisation.EnClair()});
  EXPECT_EQ(Stockage->Ecritures, 2);
  // The new lifetime counts from the second refresh, 150000 ms after the first.
  EXPECT_EQ(Stockage->Config.ConfigOAuth.ExpirationJetonAcces, GMaintenant + 300000);
}
