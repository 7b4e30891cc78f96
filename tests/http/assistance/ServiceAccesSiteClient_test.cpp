// Against the local HTTPS stand-in of the customer site and the forum (ServeurContactAssistanceEssai.py), which
// checks X-Token with the tests' byte string.
#include "http/assistance/ServiceAccesSiteClient.h"

#include "support/ServeurContactAssistanceEssai.h"
#include "application/ServicesApplication.h"
#include "http/sessions/SessionsClientsHttp.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/Registre.h"
#include "securite/certificats/MagasinCertificats.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

// Test double that writes each callback down as one string, in call order. Comparing the whole
// list therefore catches a missing, an extra or a misplaced call, and an empty list means the
// handler was told nothing.
class TExploitantEssai final : public TImplemente<TObjetInterfacable, IExploitantReponseAccesSiteClient> {
  NORVIK_CLASSE(TExploitantEssai, TObjetInterfacable);

public:
  TExploitantEssai() : TImplemente(true) {}

  void OuvrirUrl(const String& AUrl) override { Appels.append(u"ouvrir "_s + AUrl); }
  // Joins title and message with " | ", the separator that the constant Titre already ends with,
  // so an expected entry is Titre followed by the message alone.
  void SignalerErreur(const String& ATitre, const String& AMessage) override {
    Appels.append(ATitre + u" | "_s + AMessage);
  }

  QStringList Appels;

protected:
  ~TExploitantEssai() override = default;
};

class ServiceAccesSiteClient : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai site"));
    // The server's certificate is signed by this root, so the root goes into the ROOT store for
    // the client to be able to build the chain over HTTPS.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    ASSERT_EQ(FCle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresAccesSiteClient, true, true), 0);
    ASSERT_EQ(FCle.EcrireValeur(ValeurSecretJetonAccesSiteClient,
                                {TypeValeurRegistre::REG_BINARY, Offusquer(SecretJetonEssai)}),
              0);
    // Comes after EcrirePem, because the server is given the paths of the two PEM files written
    // there.
    FServeur = std::make_unique<TServeurContactEssai>(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    // The product options are shared by the whole process and EspaceClient changes them, so a copy
    // is kept for TearDown to put back.
    FAvant = OptionsCommunProduits();
  }
  void TearDown() override { OptionsCommunProduits() = FAvant; }

  // Runs the idle services until the service has handled the end of its request.
  static void AttendreFin(const IRef<IServiceNorvik>& AService) {
    // Bounds the wait at 20 seconds: a service that stays active fails the expectation below
    // instead of hanging the run.
    const QDeadlineTimer Echeance(20000);
    while (AService->EstActif() && !Echeance.hasExpired()) {
      TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
      QThread::msleep(10);
    }
    EXPECT_FALSE(AService->EstActif());
  }

  // The customer-account request against the site's case ACas; what the handler was told.
  QStringList EspaceClient(const String& ACas) {
    OptionsCommunProduits().EspaceClientTest = {true,
                                                u"https://localhost:%1/site/%2"_s.arg(FServeur->Port()).arg(ACas)};
    const IRef<TExploitantEssai> Exploitant = Creer<TExploitantEssai>();
    TServiceAccesSiteClient* const Service = Creer<TServiceAccesSiteClient>(FSessions.Get(), Exploitant);
    // Holds a reference before the request starts, so the service outlives its own work and can
    // still be asked whether it is active. The raw pointer serves only to call Demander.
    const IRef<IServiceNorvik> Reference(Service);
    Service->Demander(u"00042"_s, u"FR"_s, u"Kiv"_s, TypeVersion::Create({2026, 1, 3}), {}, true, u"Durand"_s,
                      u"Élise"_s, u"elise@exemple.fr"_s);
    AttendreFin(Reference);
    return Exploitant->Appels;
  }

  // Stays open after SetUp so that a test can remove the secret or add the forum hosts under the
  // same key.
  TCleRegistre FCle;
  std::unique_ptr<TServeurContactEssai> FServeur;
  TypeOptionsCommunProduits FAvant;
  const IRef<TSessionsClientsHttp> FSessions =
      Creer<TSessionsClientsHttp>(Chemin(u"Commun"_s) + u"/"_s, u"Essai/1.0"_s);
};

const String Titre = u"Accès à l'espace client impossible | "_s;
const String Indisponible = u"Ce service est momentanément indisponible, veuillez réessayer ultérieurement."_s;

}  // namespace

// The document describes the customer, the product and the user, signed by X-Token.
TEST_F(ServiceAccesSiteClient, DocumentSigne) {
  EXPECT_EQ(EspaceClient(u"login"_s), QStringList{u"ouvrir https://site.exemple/compte?id=1&p=2"_s});
  const QList<QJsonObject> Requetes = FServeur->Requetes();
  // Fatal on purpose: the lines below index the first request.
  ASSERT_EQ(Requetes.size(), 1);
  EXPECT_EQ(Requetes[0][u"type"_s].toString(), u"application/xml; charset=\"utf-8\""_s);
  // Anchored at both ends, so an added, absent or reordered element fails. Only the XML prolog,
  // the moment in the date and trailing white space may vary. The version {2026, 1, 3} becomes
  // three Numero elements, one for each number.
  const QRegularExpression Forme(
      u"^(<\\?xml[^>]*\\?>\\s*)?<connection version=\"1.0\"><date>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z</date>"
      "<idclient>00042</idclient><distribution>FR</distribution><langue>fr-FR</langue><produit>Kiv</produit>"
      "<release><TypeVersion><Numero>2026</Numero><Numero>1</Numero><Numero>3</Numero></TypeVersion></release>"
      "<nom>Durand</nom><prenom>Élise</prenom><email>elise@exemple.fr</email></connection>\\s*$"_s);
  EXPECT_TRUE(Forme.match(Requetes[0][u"corps"_s].toString()).hasMatch())
      << Requetes[0][u"corps"_s].toString().toStdString();
}

// Each reply of the site, and each failure, ends in one call of the handler, or none for another root.
TEST_F(ServiceAccesSiteClient, Reponses) {
  const std::pair<const char16_t*, QStringList> Cas[] = {
      {u"erreur150", {Titre + u"Compte inconnu"_s}},
      {u"erreur200", {Titre + u"Une erreur inattendue s'est produite sur le serveur (code = 200)."_s}},
      {u"erreur100", {Titre + u"Une erreur inattendue s'est produite sur le serveur (code = 100)."_s}},
      {u"erreur404",
       {Titre + u"Une erreur inattendue s'est produite sur le serveur.\r\n\r\nMessage renvoyé par le serveur : "
                u"Compte inconnu (code = 404)."_s}},
      {u"erreurdix", {Titre + Indisponible}},
      {u"sansurl", {Titre + Indisponible}},
      {u"nonxml", {Titre + Indisponible}},
      {u"statut500", {Titre + Indisponible + u"\r\n\r\nInternal Server Error"_s}},
      {u"loginhttp",
       {Titre + u"Le site a donné une adresse qui n'est pas sécurisée (https) : http://site.exemple/compte"_s}},
      {u"autre", {}},
  };
  for (const auto& [LCas, Attendu] : Cas) {
    EXPECT_EQ(EspaceClient(String::fromUtf16(LCas)), Attendu) << String::fromUtf16(LCas).toStdString();
    // The same server serves all the cases, so a count of 1 on each turn relies on Requetes giving
    // only what arrived since its last call. It also shows that an error reply is not followed by
    // a second send.
    EXPECT_EQ(FServeur->Requetes().size(), 1);
  }
}

// The built-in byte string is used when none is configured.
TEST_F(ServiceAccesSiteClient, JetonSansSecretConfigure) {
  const String Configure = JetonAccesSiteClient("<connection/>");
  // The token is the SHA-256 of the document followed by the secret, in lowercase hexadecimal;
  // swapping the two parts would give another value.
  EXPECT_EQ(Configure,
            QString::fromLatin1(
                QCryptographicHash::hash("<connection/>" + SecretJetonEssai, QCryptographicHash::Sha256).toHex()));
  // The second token must differ from the first within one process, so the secret has to be read
  // again at each call rather than kept.
  ASSERT_EQ(FCle.SupprimerValeur(ValeurSecretJetonAccesSiteClient), 0);
  const String ParDefaut = JetonAccesSiteClient("<connection/>");
  // Only the shape is checked, 32 bytes as 64 hexadecimal digits; the next expectation shows that
  // another secret was used.
  EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(ParDefaut).hasMatch());
  EXPECT_NE(ParDefaut, Configure);
}

// Without a configured host the request is not sent, and the user is told.
TEST_F(ServiceAccesSiteClient, SansAdresse) {
  const IRef<TExploitantEssai> Exploitant = Creer<TExploitantEssai>();
  TServiceAccesSiteClient* const Service = Creer<TServiceAccesSiteClient>(FSessions.Get(), Exploitant);
  const IRef<IServiceNorvik> Reference(Service);
  Service->Demander(u"1"_s, u"FR"_s, u"Kiv"_s, {}, {}, false, {}, {}, {});
  // Read without AttendreFin: the handler must have been told by the time Demander returns.
  EXPECT_EQ(Exploitant->Appels,
            QStringList{Titre + Indisponible + u"\r\n\r\nL'adresse du site n'est pas configurée."_s});
}

// The forum of the Italian edition for Italy, the main one for the others; "estadmin" is sent, no names.
TEST_F(ServiceAccesSiteClient, ServeursDuForum) {
  // A second server on its own port stands for the Italian forum, so the one that received the
  // request shows which host was chosen.
  TServeurContactEssai Italie(Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  ASSERT_EQ(FCle.EcrireValeur(ValeurHoteForum, TValeurRegistre::Chaine(u"localhost:%1"_s.arg(FServeur->Port()))), 0);
  ASSERT_EQ(FCle.EcrireValeur(ValeurHoteForumItalie, TValeurRegistre::Chaine(u"localhost:%1"_s.arg(Italie.Port()))), 0);
  for (const String& Pays : {u"IT"_s, u"CH"_s}) {
    const IRef<TExploitantEssai> Exploitant = Creer<TExploitantEssai>();
    TServiceDemandeAccesForum* const Service = Creer<TServiceDemandeAccesForum>(FSessions.Get(), Exploitant);
    const IRef<IServiceNorvik> Reference(Service);
    Service->Demander(u"7"_s, Pays, u"Kiv"_s, TypeVersion::Create({2026, 1}), true);
    AttendreFin(Reference);
    EXPECT_EQ(Exploitant->Appels, QStringList{u"ouvrir https://site.exemple/compte?id=1&p=2"_s});
    // Both servers are read on every turn, which empties them: on the CH turn, the Italian one
    // must show 0 although it received the IT request before.
    const QList<QJsonObject> Principal = FServeur->Requetes();
    const QList<QJsonObject> Italien = Italie.Requetes();
    ASSERT_EQ(Principal.size(), Pays == u"IT" ? 0 : 1);
    ASSERT_EQ(Italien.size(), Pays == u"IT" ? 1 : 0);
    const String Corps = (Pays == u"IT" ? Italien : Principal)[0][u"corps"_s].toString();
    EXPECT_EQ((Pays == u"IT" ? Italien : Principal)[0][u"p"_s].toString(), u"/token/"_s);
    EXPECT_TRUE(Corps.contains(u"<distribution>"_s + Pays + u"</distribution>"_s));
    // With estadmin directly between the end of release and the end of the document, there is no
    // room for name or e-mail elements after the release.
    EXPECT_TRUE(Corps.contains(u"</release><estadmin>true</estadmin></connection>"_s)) << Corps.toStdString();
  }
}
