// Two relays' server objects against the stand-in relay server in its own process, under the console lock with
// one of them as the active entry: a server's login and lock change that server alone, whichever entry the lock
// shows; and a new relay whose first super-administrator cannot log in stays locked.

#include "gui/authentification/VerrouillageAdminAS.h"

#include "application/GestionTraitementDiffere.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/PersistanceParametresApplicatif.h"
#include "communication/DeclarationsMetaInfos.h"
#include "objets/options/OptionsLibrairies.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "support/BoucleApplicationEssai.h"
#include "support/CommunicationEssai.h"
#include "support/RelaisEssai.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>

#include <csignal>

namespace {

// The windows of a login: answers from lists, cancels when they run out, and keeps what they showed.
class TDialogueVerrouServeurs final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialogueVerrouServeurs, TObjetInterfacable);
  TDialogueVerrouServeurs() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override {
    Prerempli << ALogin;
    if (Reponses.isEmpty()) return false;
    std::tie(ALogin, AMotDePasse) = Reponses.takeFirst();
    return true;
  }
  bool SaisirNouvelUtilisateur(const String&, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String& ANom, String& APrenom, TypeLoginOffusque& ALogin,
                               TypeMotDePasseOffusque& AMotDePasse) override {
    if (Utilisateurs.isEmpty()) return false;
    const std::array<String, 4> Utilisateur = Utilisateurs.takeFirst();
    ANom = Utilisateur[0];
    APrenom = Utilisateur[1];
    ALogin = TypeLoginOffusque::Create(Utilisateur[2]);
    AMotDePasse = TypeMotDePasseOffusque::Create(Utilisateur[3]);
    return true;
  }
  bool SaisirLibelles(String& ANom, String& ADescriptif) override {
    if (Libelles.isEmpty()) return false;
    std::tie(ANom, ADescriptif) = Libelles.takeFirst();
    return true;
  }
  void AfficherErreur(const String& AMessage) override { Erreurs << AMessage; }
  void AfficherInformation(const String& AMessage, const String&) override { Erreurs << AMessage; }
  bool PoserQuestion(const String&, const String&) override { return false; }

  QList<std::pair<String, String>> Reponses;
  QList<std::pair<String, String>> Libelles;
  // Name, first name, login and password of the new accounts.
  QList<std::array<String, 4>> Utilisateurs;
  QStringList Prerempli;
  QStringList Erreurs;
};

// An extension of the console's session on the relay: when that session closes, the relay stops answering.
class TFermetureSessionFigeRelais final : public TImplemente<TObjetInterfacable, IAbonneFermetureSession> {
  NORVIK_CLASSE(TFermetureSessionFigeRelais, TObjetInterfacable);
  explicit TFermetureSessionFigeRelais(pid_t ARelais) : TImplemente(true), FRelais(ARelais) {}

  void SurFermetureSession() override {
    if (!Fige) Fige = kill(FRelais, SIGSTOP) == 0;
  }

  bool Fige = false;

private:
  const pid_t FRelais;
};

// At the first login made, the session just opened for it gets the extension that stops the relay.
class TAbonneLoginFigeRelais final : public TImplemente<TObjetInterfacable, IAbonneEvenementLoginServeurAdministre> {
  NORVIK_CLASSE(TAbonneLoginFigeRelais, TObjetInterfacable);
  TAbonneLoginFigeRelais(TGestionServeurAdministre& AServeur, const IRef<TFermetureSessionFigeRelais>& AFermeture)
      : TImplemente(true), FServeur(AServeur), FFermeture(AFermeture) {}

  void SurMemorisationLogin(const TypeLoginOffusque&) override {}
  void SurServeurBaseUtilisateursPret() override {}
  void SurReussiteLogin(const TypeLoginOffusque&, const TypeIdSession&, Cardinal) override {
    if (FPose) return;
    const IRef<ISessionUtilisateur> Session =
        FServeur.GetGestionSessions()->GetGestionSessionCourante()->GetSessionCourante();
    if (!Session) return;
    Session->AjouterExtension(IAbonneFermetureSession::IID, IRef<IInterface>(FFermeture->CommeInterface()));
    FPose = true;
  }
  void SurDeLogin(bool) override {}

private:
  TGestionServeurAdministre& FServeur;
  const IRef<TFermetureSessionFigeRelais> FFermeture;
  bool FPose = false;
};

class VerrouillageServeursRelais : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosServicesCommunication();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogue->CommeInterface()));
    Verrou = ::Creer<TVerrouillageAdminAS>(
        nullptr,
        IRef<IPersistanceParametresApplicatif>(::Creer<TPersistanceParametresApplicatif>(
            FDossier.filePath(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application)),
        nullptr);
    Verrou->GetInvocateurAbonnes().Abonner(
        TEvenementNotificationChangementVerrouillageIU::De<&VerrouillageServeursRelais::Noter>(this));
  }
  void TearDown() override {
    if (Relais) kill(Relais->Pid(), SIGCONT);
    Serveurs.clear();
    Relais.reset();
    Verrou = nullptr;
    Traitements->Arreter();
    Traitements = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    TEssaiBoucleApplication::TearDown();
    TServicesApplication::Finaliser();
  }

  void Noter(bool AVerrou) { Notifications.append(AVerrou); }

  // The stand-in with the accounts AComptes ("login:password" lines) and its administration services.
  void Demarrer(const QByteArray& AComptes) {
    QFile Comptes(FDossier.filePath(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write(AComptes);
    Comptes.close();
    QFile Etat(FDossier.filePath(u"etat.json"_s));
    ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
    Etat.write(R"({"ClientsConnectes": 0, "Communication": {"PortTCP": 8193, "ActifTcp": true}})");
    Etat.close();
    // A pipe of its own for each test: the pipes of an account share one folder, and tests run at once.
    Relais = std::make_unique<TRelaisEssai>(
        u"\\\\.\\pipe\\essai\\verrouillage-serveurs-"_s +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()),
        QStringList{u"--comptes"_s, Comptes.fileName(), u"--etat"_s, Etat.fileName(), u"--version"_s, u"2024.1.0.5"_s});
  }

  // One more server object of the relay, over TCP, under the console lock, once connected.
  TGestionServeurAdministreRelais* Connecter(const String& AIdentifiant) {
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, Relais->Port());
    const IRef<IInformationApplication> Console = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Serveurs.emplace_back(::Creer<TGestionServeurAdministreRelaisKiv>(
        ::Creer<TFabriqueConnecteursClientsSockets>(Adresse), AIdentifiant,
        IRef<IVerrouillageAdministrationAuthentification>(Verrou), Traitements, Console,
        TSingletonDictionnaireExtensions::Get<IAttente>(), CreerIdentiteApplication(*Console)));
    TGestionServeurAdministreRelais* const Serveur = Serveurs.back().Get();
    Serveur->ActiverConnecteur();
    EXPECT_TRUE(Servir([Serveur] { return Serveur->EstConnecte(); }))
        << Serveur->GetDerniereErreurConnexion().toStdString();
    return Serveur;
  }

  bool Servir(const std::function<bool()>& ATest) {
    const IRef<TConditionEssai> Condition = Creer<TConditionEssai>(AvecServicesBouclePrincipale(ATest), 30000);
    TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 100);
    return !Condition->Depasse();
  }

  QTemporaryDir FDossier;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<IGestionTraitementDiffere> Traitements;
  IRef<TDialogueVerrouServeurs> Dialogue = ::Creer<TDialogueVerrouServeurs>();
  IRef<TVerrouillageAdminAS> Verrou;
  std::vector<TPossede<TGestionServeurAdministreRelais>> Serveurs;
  QList<bool> Notifications;
};

// Restores the wait limit of the remote calls, read when a connection is made.
struct TDelaiAttenteServeursVerrou {
  explicit TDelaiAttenteServeursVerrou(Integer ADelai) { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai; }
  ~TDelaiAttenteServeursVerrou() { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FPrecedent; }
  TDelaiAttenteServeursVerrou(const TDelaiAttenteServeursVerrou&) = delete;
  TDelaiAttenteServeursVerrou& operator=(const TDelaiAttenteServeursVerrou&) = delete;
  Integer FPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
};

}  // namespace

// The entry shown (A) is locked while the console works with another server (B): B's connection, B's login,
// the labels dialog on B and B's failed silent login again each change B alone; the lock's subscribers hear of
// B's connection, as of any entry's, and of nothing else of B.
TEST_F(VerrouillageServeursRelais, LeLoginEtLeVerrouDUnServeurNeChangentQueLui) {
  Demarrer("admin:Mot2Passe\n");
  TGestionServeurAdministreRelais* const A = Connecter(u"a"_s);
  ASSERT_FALSE(HasFailure());
  Verrou->SetEntiteActive(A);
  Notifications.clear();
  TGestionServeurAdministreRelais* const B = Connecter(u"b"_s);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Notifications, QList<bool>{true});
  Notifications.clear();
  ASSERT_TRUE(A->EstVerrouille());
  ASSERT_TRUE(B->EstVerrouille());

  Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
  ASSERT_TRUE(B->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_FALSE(B->EstVerrouille());
  EXPECT_TRUE(A->EstVerrouille());

  // Already logged in, B asks for nothing and A stays locked.
  Dialogue->Libelles = {{u"Relais B"_s, u"Bâtiment B"_s}};
  B->ModifierLibelles();
  EXPECT_TRUE(Servir([B] { return B->GetLibelle() == u"Relais B"_s; }));
  EXPECT_TRUE(A->EstVerrouille());
  EXPECT_FALSE(B->EstVerrouille());
  EXPECT_TRUE(Notifications.isEmpty());

  // A logged in, then B's login again refused: B locks, A stays open.
  Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
  ASSERT_TRUE(A->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_FALSE(A->EstVerrouille());
  EXPECT_EQ(Notifications, QList<bool>{false});
  B->MemoriserIdentifiants(u"admin"_s, u"faux"_s);
  EXPECT_FALSE(B->ReLoguer(false));
  EXPECT_TRUE(B->EstVerrouille());
  EXPECT_FALSE(A->EstVerrouille());
  EXPECT_EQ(Notifications, QList<bool>{false});
  EXPECT_TRUE(Dialogue->Erreurs.isEmpty()) << Dialogue->Erreurs.join(u'\n').toStdString();
}

// The installer's login asks for the first super-administrator; the relay takes the account, then stops
// answering once the installer's session is closed: the console cannot log in as the new administrator, so
// the relay stays locked, and the next login offers the new administrator's login and opens it.
TEST_F(VerrouillageServeursRelais, SansLoginDuPremierSuperAdministrateurLeServeurResteVerrouille) {
  const TDelaiAttenteServeursVerrou Delai(2000);
  Demarrer("*installateur:Install2026\n");
  TGestionServeurAdministreRelais* const Serveur = Connecter(u"relais"_s);
  ASSERT_FALSE(HasFailure());
  Verrou->SetEntiteActive(Serveur);
  const IRef<TFermetureSessionFigeRelais> Fermeture = ::Creer<TFermetureSessionFigeRelais>(Relais->Pid());
  Serveur->GetInvocateurLogin().Abonner(
      IRef<IAbonneEvenementLoginServeurAdministre>(::Creer<TAbonneLoginFigeRelais>(*Serveur, Fermeture)));

  Dialogue->Reponses = {{u"installateur"_s, u"Install2026"_s}};
  Dialogue->Utilisateurs = {{u"Durand"_s, u"Léa"_s, u"lea"_s, u"Printemps 2026"_s}};
  EXPECT_FALSE(Serveur->SeLoguer());
  ASSERT_TRUE(Fermeture->Fige);
  EXPECT_TRUE(Dialogue->Utilisateurs.isEmpty());
  EXPECT_TRUE(Serveur->EstVerrouille());
  EXPECT_TRUE(Verrou->EstVerrouille());

  ASSERT_EQ(kill(Relais->Pid(), SIGCONT), 0);
  Dialogue->Prerempli.clear();
  Dialogue->Reponses = {{u"lea"_s, u"Printemps 2026"_s}};
  ASSERT_TRUE(Serveur->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(Dialogue->Prerempli, QStringList{u"lea"_s});
  EXPECT_FALSE(Serveur->EstVerrouille());
}
