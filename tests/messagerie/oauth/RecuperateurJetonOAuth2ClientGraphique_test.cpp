// Against the local authorisation server and browser gateway (ServeurAutorisationEssai.py) and a browser
// stand-in (navigateur/xdg-open) put first on PATH.
#include "messagerie/oauth/RecuperateurJetonOAuth2ClientGraphique.h"

#include "messagerie/oauth/FicheLancementAuthNavigateur.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Registre.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/ControlePasserelle.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/BoucleApplicationEssai.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/Leve.h"
#include "support/PairEssai.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QUrlQuery>

#include <openssl/pem.h>

namespace {

// Known to both sides: the server receives it on its command line and the fixture stores it in the
// registry. The control value computed by the one can then be checked by the other.
constexpr const char* SuffixeEssai = "suffixe-essai";

// A child process that plays the provider and the gateway. It first prints its port, then one line
// of JSON for a request it received, and the tests read those lines to see what was really sent.
class TServeurAutorisationEssai final : public TPairEssai {
public:
  TServeurAutorisationEssai(const QString& ACertificat, const QString& ACle, const QStringList& AOptions = {}) {
    Demarrer(u"/usr/bin/python3"_s, QStringList{QStringLiteral(SERVEUR_AUTORISATION_ESSAI), ACertificat, ACle,
                                                QString::fromLatin1(SuffixeEssai)} +
                                        AOptions);
    // The first line has to be taken here, before Requete reads the rest as requests. Text that is
    // not a number converts to 0 and fails the check below.
    FPort = static_cast<quint16>(LigneSuivante(DelaiDemarragePair).toUInt());
    EXPECT_NE(FPort, 0);
  }

  String Url(const String& AChemin) const { return u"https://localhost:%1%2"_s.arg(FPort).arg(AChemin); }

  // The next request received on APath, the others skipped; empty when none came within ADelaiMs.
  QJsonObject Requete(const String& AChemin, int ADelaiMs = 10000) {
    // Skipped lines are lost, so a test must ask for requests in the order they were sent: init
    // before the token, or init would be thrown away. The delay applies to one line at a time, not
    // to the whole search. A line that is not JSON gives an empty object and is passed over.
    for (;;) {
      const QByteArray Ligne = LigneSuivante(ADelaiMs);
      if (Ligne.isEmpty()) return {};
      const QJsonObject Objet = QJsonDocument::fromJson(Ligne).object();
      if (Objet[u"chemin"_s].toString() == AChemin) return Objet;
    }
  }
};

// The arguments that the grants read and change. The starting values are chosen to reveal what a
// call did: Ok starts true, so a false was written by the call, and the old tokens show whether
// anything was stored.
struct TJetons {
  bool Ok = true;
  bool AvecJetons = false;
  TypeMotDePasseOffusque Acces = TypeMotDePasseOffusque::Create(u"acces-ancien"_s);
  TypeMotDePasseOffusque Actualisation = TypeMotDePasseOffusque::Create(u"actualisation-ancienne"_s);
  Int64 Expiration = 5;
};

QUrlQuery Formulaire(const QJsonObject& ARequete) { return QUrlQuery(ARequete[u"corps"_s].toString()); }

class RecuperateurJetonOAuth2 : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    // A fixed time makes the expiry exact: a token of one hour must end at 1000000000 + 3600000.
    THorlogeApplication::Definir([] { return Int64(1000000000); });
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai autorisation"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    EcrirePem(Racine, Chemin(u"racine.pem"_s), Chemin(u"racine-cle.pem"_s));
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresPasserelle, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(ValeurSuffixeControlePasserelle,
                               {TypeValeurRegistre::REG_BINARY, OffusquerChaine(QString::fromLatin1(SuffixeEssai))}),
              0);
  }
  void TearDown() override {
    // The clock is shared by the whole process, so it is put back before the next test can read a
    // frozen time.
    THorlogeApplication::Definir(nullptr);
    TEssaiBoucleApplication::TearDown();
  }

  QString Chemin(const QString& ANom) const { return FEnvironnement.Chemin(ANom); }

  // The grant object for the server, with the client's secret unless ASansSecret.
  TPossede<TRecuperateurJetonsOAuth2ClientGraphique> Recuperateur(TServeurAutorisationEssai& AServeur,
                                                                  bool AAvecPkce = true, bool ABasic = false,
                                                                  const String& ASecret = u"s&cret é"_s) {
    // Kept in the fixture because the object built below receives a bare pointer to it.
    FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
    // The authorisation address already carries a query, so the grant has to extend it and not
    // start a second one. The default secret holds an ampersand, a space and an accented letter,
    // which would spoil a form sent without encoding.
    return TPossede<TRecuperateurJetonsOAuth2ClientGraphique>(new TRecuperateurJetonsOAuth2ClientGraphique(
        FAttente.Get(), FSessions->GetSessionClientsHttp(), TypeScenarioOAuth::soaCodeGrant,
        AServeur.Url(u"/passerelle"_s), AServeur.Url(u"/autoriser?prompt=login"_s), AServeur.Url(u"/peripherique"_s),
        AServeur.Url(u"/jeton"_s), TypeLoginOffusque::Create(u"client-id"_s), TypeMotDePasseOffusque::Create(ASecret),
        u"smtp offline_access"_s, u"alice@exemple.fr"_s, AAvecPkce, u"<p>Explications</p>"_s, ABasic));
  }

  // Once the polling window shows, runs AAction on it (once).
  void QuandFicheOuverte(std::function<void(TFicheLancementAuthNavigateur&)> AAction) {
    // The grants do not return while their modal window is open, so the action cannot simply
    // follow the call. It is armed beforehand, and this timer fires inside the window's own event
    // loop.
    FVeille = std::make_unique<QTimer>();
    QObject::connect(FVeille.get(), &QTimer::timeout, [this, AAction] {
      // Other modal windows, or none at all, leave the timer running until the expected one
      // appears.
      auto* const Fiche = dynamic_cast<TFicheLancementAuthNavigateur*>(QApplication::activeModalWidget());
      if (!Fiche) return;
      // Stopped before the action, so that an event loop started by the action cannot run it a
      // second time.
      FVeille->stop();
      AAction(*Fiche);
    });
    FVeille->start(20);
  }

  // The browser stand-in opens the address as a user who approves at once.
  void Naviguer(TFicheLancementAuthNavigateur& AFiche) {
    // The address and the image are copied now, because the window no longer exists when the test
    // compares them.
    FAdresseFiche = AFiche.edUrl->GetText();
    FImageFiche = AFiche.imgFlashCode->GetImage();
    AFiche.btnNavigateurClick();
  }

  // Has to stay ahead of the members below: they are initialised in this order, and FCa, FJournal
  // and FSessions call Chemin, which uses this one.
  TEnvironnementPrive FEnvironnement;
  const TVariableEnvironnement FChemin{"PATH", QByteArrayLiteral(NAVIGATEUR_ESSAI) + ':' + qgetenv("PATH")};
  const TVariableEnvironnement FCa{"NAVIGATEUR_ESSAI_CA", Chemin(u"racine.pem"_s).toLocal8Bit()};
  const TVariableEnvironnement FJournal{"NAVIGATEUR_ESSAI_JOURNAL", Chemin(u"navigateur.log"_s).toLocal8Bit()};
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
  IRef<IAttente> FAttente;
  std::unique_ptr<QTimer> FVeille;
  String FAdresseFiche;
  QImage FImageFiche;
};

}  // namespace

// The whole code grant: the gateway fed and polled, the browser sent through the provider back to the gateway,
// the code exchanged with the PKCE verifier; the QR code holds the browser's address.
TEST_F(RecuperateurJetonOAuth2, CodeGrantDeBoutEnBout) {
  // Two passes, with the client secret in the form or in the Basic header. Each has its own
  // server, so the requests of the first cannot be mistaken for those of the second.
  for (const bool Basic : {false, true}) {
    SCOPED_TRACE(Basic ? "Basic" : "formulaire");
    TServeurAutorisationEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    TJetons J;
    // Armed before the grant starts, since the call below returns after the window has closed.
    QuandFicheOuverte([this](TFicheLancementAuthNavigateur& AFiche) { Naviguer(AFiche); });
    Recuperateur(Serveur, true, Basic)
        ->DemanderJetonsCodeGrant(nullptr, nullptr, J.Ok, J.AvecJetons, J.Acces, J.Actualisation, J.Expiration);
    EXPECT_TRUE(J.Ok);
    EXPECT_TRUE(J.AvecJetons);
    EXPECT_TRUE(J.Acces.EnClair().startsWith(u"acces-"_s));
    EXPECT_TRUE(J.Actualisation.EnClair().startsWith(u"actualisation-"_s));
    EXPECT_EQ(J.Expiration, 1000000000 + 3600000);

    // Read before the token request, which was sent later. Its JSON body holds the address for the
    // browser, the parameters expected in the callback and the control value over both.
    const QJsonObject Init = Serveur.Requete(u"/passerelle/init"_s);
    const QJsonObject Demande = QJsonDocument::fromJson(Init[u"corps"_s].toString().toUtf8()).object();
    const QUrl Autorisation(Demande[u"urlredirect"_s].toString());
    const QUrlQuery Parametres(Autorisation);
    EXPECT_EQ(Autorisation.path(), u"/autoriser"_s);
    // The prompt=login of the configured address comes first and the grant's own parameters follow
    // after an ampersand.
    EXPECT_TRUE(Autorisation.query().startsWith(u"prompt=login&response_type=code&client_id=client-id&"_s));
    EXPECT_EQ(Parametres.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded), Serveur.Url(u"/passerelle/callback"_s));
    EXPECT_EQ(Parametres.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
    // The challenge is a SHA-256 digest in base64url without padding: 32 bytes are 256 bits, and
    // at 6 bits a character that takes 43.
    EXPECT_EQ(Parametres.queryItemValue(u"code_challenge"_s).size(), 43);
    // The secret belongs to the token request alone, as this address passes through the user's
    // browser.
    EXPECT_FALSE(Parametres.hasQueryItem(u"client_secret"_s));
    // The gateway is told which state to expect, and it must be the same one that the provider
    // receives in the address.
    EXPECT_EQ(Demande[u"paramcallback"_s].toString(), u"state="_s + Parametres.queryItemValue(u"state"_s));
    EXPECT_EQ(Demande[u"control"_s].toString(),
              ControlePasserelle(Demande[u"urlredirect"_s].toString(), Demande[u"paramcallback"_s].toString()));

    const QUrlQuery Jeton = Formulaire(Serveur.Requete(u"/jeton"_s));
    EXPECT_EQ(Jeton.queryItemValue(u"code_verifier"_s).size(), 43);
    // With Basic the secret travels in the header, so finding it in the form as well would mean
    // that it was sent twice.
    EXPECT_EQ(Jeton.hasQueryItem(u"client_secret"_s), !Basic);
    EXPECT_TRUE(FAdresseFiche.startsWith(Serveur.Url(u"/passerelle?code="_s)));
    // The browser went through the gateway, the provider and back.
  }
  // One pixel per module and a quiet zone of 2: read back, enlarged, by a real QR reader.
  ASSERT_FALSE(FImageFiche.isNull());
  // A QR code has 17 + 4 x version modules a side, and the quiet zone adds 2 on both sides.
  // Version 4, for instance, gives 33 + 4 = 37 pixels, and 37 - 4 - 17 = 16 is a multiple of 4.
  EXPECT_EQ((FImageFiche.width() - 4 - 17) % 4, 0);
  EXPECT_EQ(FImageFiche.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  // Pixel (2, 2) is the first one inside the quiet zone, the corner of a finder pattern, and so
  // black. The mask drops the alpha byte.
  EXPECT_EQ(FImageFiche.pixel(2, 2) & 0xFFFFFF, 0u);
  // Enlarged, with a wider margin than the window's, as a camera would see it on a white page.
  QImage Page(FImageFiche.size() * 8 + QSize(64, 64), QImage::Format_RGB32);
  Page.fill(Qt::white);
  // A module becomes 8 pixels wide and the 32 pixels around add 4 modules to the 2 of the image.
  // The painter is a temporary, so it has finished with the page before the page is saved.
  QPainter(&Page).drawImage(QRect(QPoint(32, 32), FImageFiche.size() * 8), FImageFiche);
  ASSERT_TRUE(Page.save(Chemin(u"qr.png"_s)));
  QProcess Lecteur;
  // Needs zbarimg on the machine: if it cannot start, the wait below returns false and the test
  // fails. Its output ends with a line break, hence the trimming.
  Lecteur.start(u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, Chemin(u"qr.png"_s)});
  ASSERT_TRUE(Lecteur.waitForFinished(10000));
  EXPECT_EQ(String::fromUtf8(Lecteur.readAllStandardOutput()).trimmed(), FAdresseFiche);
}

// A reply that does not carry the state of the request is refused; nothing is stored.
TEST_F(RecuperateurJetonOAuth2, EtatDifferentRefuse) {
  // The etat-modifie option has the server send back a state other than the one it received, while
  // the rest of the exchange runs as usual.
  TServeurAutorisationEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s), {u"etat-modifie"_s});
  TJetons J;
  QuandFicheOuverte([this](TFicheLancementAuthNavigateur& AFiche) { Naviguer(AFiche); });
  EXPECT_LEVE(Recuperateur(Serveur)->DemanderJetonsCodeGrant(nullptr, nullptr, J.Ok, J.AvecJetons, J.Acces,
                                                             J.Actualisation, J.Expiration),
              Exception, RecuperateurJetonOAuth2_RS_EtatIncorrect.Chaine());
  // Ok started true, so it was set to false even though the call ended in an exception.
  EXPECT_FALSE(J.Ok);
  EXPECT_EQ(J.Acces.EnClair(), u"acces-ancien"_s);
  // The state is checked before the code is exchanged, so no token request may follow. The short
  // delay is enough for requests already sent, and it is spent in full when the test passes.
  EXPECT_TRUE(Serveur.Requete(u"/jeton"_s, 300).isEmpty());
}

// Cancelling the code grant tells the gateway; without PKCE and secret nothing of them is sent.
TEST_F(RecuperateurJetonOAuth2, AnnulationEtParametresAbsents) {
  TServeurAutorisationEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  TJetons J;
  // The window is closed by its own button, without a browser being started. This is an ordinary
  // end: Ok becomes false and no exception is expected.
  QuandFicheOuverte([](TFicheLancementAuthNavigateur& AFiche) { AFiche.btnAnnuler->Click(); });
  Recuperateur(Serveur, false, false, {})
      ->DemanderJetonsCodeGrant(nullptr, nullptr, J.Ok, J.AvecJetons, J.Acces, J.Actualisation, J.Expiration);
  EXPECT_FALSE(J.Ok);
  EXPECT_EQ(J.Acces.EnClair(), u"acces-ancien"_s);
  // Taken before the cancel request, which comes after it and would be skipped over by a search in
  // the other order.
  const QJsonObject Init = Serveur.Requete(u"/passerelle/init"_s);
  const String Adresse =
      QJsonDocument::fromJson(Init[u"corps"_s].toString().toUtf8()).object()[u"urlredirect"_s].toString();
  EXPECT_FALSE(Adresse.contains(u"code_challenge"_s));
  EXPECT_FALSE(Adresse.contains(u"client_secret"_s));
  EXPECT_FALSE(Serveur.Requete(u"/passerelle/cancel"_s).isEmpty());
}

// The device grant: the complete address in the window, "authorization_pending" then "slow_down" (5 s more)
// keep polling, then the tokens.
TEST_F(RecuperateurJetonOAuth2, DeviceGrant) {
  TServeurAutorisationEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s), {u"peripherique-lent"_s});
  TJetons J;
  Cardinal Intervalle = 0;
  // The window is only observed here, not clicked: the tokens arrive through polling and close it.
  // The interval is read as soon as the window is found, so it is the server's first value and not
  // yet the one lengthened by slow_down.
  QuandFicheOuverte([this, &Intervalle](TFicheLancementAuthNavigateur& AFiche) {
    Intervalle = AFiche.GetIntervalle();
    FAdresseFiche = AFiche.edUrl->GetText();
  });
  Recuperateur(Serveur)->DemanderJetonsDeviceGrant(nullptr, nullptr, J.Ok, J.AvecJetons, J.Acces, J.Actualisation,
                                                   J.Expiration);
  EXPECT_TRUE(J.Ok);
  EXPECT_TRUE(J.Actualisation.EnClair().startsWith(u"actualisation-"_s));
  EXPECT_EQ(Intervalle, 1000u);
  EXPECT_EQ(FAdresseFiche, Serveur.Url(u"/verifier?user_code=ABCD-EFGH"_s));
  // The whole body is compared, which fixes the order of the fields and their encoding: a space
  // becomes a plus sign and the at sign %40.
  EXPECT_EQ(Serveur.Requete(u"/peripherique"_s)[u"corps"_s].toString(),
            u"client_id=client-id&scope=smtp+offline_access&login_hint=alice%40exemple.fr"_s);
  // Three polls are expected, one for each reply: pending, slow_down and the tokens. They must all
  // carry the device code given at the start.
  for (int I = 0; I < 3; ++I) {
    const QUrlQuery Interrogation = Formulaire(Serveur.Requete(u"/jeton"_s));
    EXPECT_EQ(Interrogation.queryItemValue(u"device_code"_s), u"appareil-1"_s);
  }
}

// The refresh keeps the stored refresh token when the reply has none; an endpoint in clear is refused before
// anything is sent.
TEST_F(RecuperateurJetonOAuth2, ActualisationEtAdressesEnClair) {
  TServeurAutorisationEssai Serveur(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  TJetons J;
  // A refresh opens no window, so no action is armed beforehand.
  Recuperateur(Serveur)->ActualiserJetons(J.Ok, J.AvecJetons, J.Acces, J.Actualisation, J.Expiration);
  EXPECT_TRUE(J.Ok);
  EXPECT_FALSE(J.AvecJetons);
  EXPECT_TRUE(J.Acces.EnClair().startsWith(u"acces-"_s));
  // Losing the old refresh token here would force the user to sign in again once the access token
  // had expired.
  EXPECT_EQ(J.Actualisation.EnClair(), u"actualisation-ancienne"_s);
  EXPECT_EQ(Formulaire(Serveur.Requete(u"/jeton"_s)).queryItemValue(u"grant_type"_s), u"refresh_token"_s);

  FAttente = TSingletonDictionnaireExtensions::Get<IAttente>();
  // The token address is the one in clear while the others are https, so a refusal can come from
  // that address alone.
  const TPossede<TRecuperateurJetonsOAuth2ClientGraphique> EnClair(new TRecuperateurJetonsOAuth2ClientGraphique(
      FAttente.Get(), FSessions->GetSessionClientsHttp(), TypeScenarioOAuth::soaCodeGrant,
      Serveur.Url(u"/passerelle"_s), Serveur.Url(u"/autoriser"_s), Serveur.Url(u"/peripherique"_s),
      u"http://localhost:1/jeton"_s, TypeLoginOffusque::Create(u"client-id"_s),
      TypeMotDePasseOffusque::Create(u"secret"_s), u"smtp"_s, {}, true, {}, false));
  TJetons K;
  EXPECT_LEVE(EnClair->ActualiserJetons(K.Ok, K.AvecJetons, K.Acces, K.Actualisation, K.Expiration), Exception,
              RecuperateurJetonOAuth2_RS_AdresseNonSecurisee.Chaine());
  // The code grant needs the token address last, yet it must refuse at once. Otherwise the user
  // would approve in the browser for a code that could not be exchanged.
  EXPECT_LEVE(
      EnClair->DemanderJetonsCodeGrant(nullptr, nullptr, K.Ok, K.AvecJetons, K.Acces, K.Actualisation, K.Expiration),
      Exception, Contient(u"n'est pas une adresse https"_s));
  EXPECT_TRUE(Serveur.Requete(u"/passerelle/init"_s, 300).isEmpty());
}
