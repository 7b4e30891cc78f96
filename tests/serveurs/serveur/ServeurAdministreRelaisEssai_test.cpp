// A relay's server object against the stand-in relay server in its own process, over TCP on loopback (a
// remote server) and over its local pipe (a local server): connection and state, the check that the console
// can administer a remote server, the password login that re-keys the channel at both ends, the lock that
// drops the key, a server killed and restarted, a peer that falls silent in the middle of a login, and the
// relay's managers, main action, notifications and stop; the notices that act on the console itself, heard
// only from a server logged in to or proven local; the hosted-unlock question, asked only where the login
// without password can follow; a remote server's version offered to the console's update client.

#include "NotificationsServeurRelaisEssai.h"
#include "ServicesRelaisEssai.h"
#include "support/RelaisEssai.h"

#include "application/GestionTraitementDiffere.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "application/PersistanceParametresApplicatif.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "communication/services/ServiceCommunication.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/DescripteurPossede.h"
#include "objets/options/OptionsLibrairies.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/dialogues/I_ApplicationServeurs.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "serveurs/misesajour/ClientBasNiveauSvcMajNonGraphique.h"
#include "serveurs/misesajour/ClientSvcMaj.h"
#include "serveurs/serveur/GestionASMessages.h"
#include "support/CommunicationEssai.h"
#include "support/BoucleQtTest.h"
#include "support/Leve.h"
#include "support/ProgressionEssai.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <vector>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

Int64 AvanceHorloge = 0;

// The roles by which the mail journal looks for the administered server: its own, else an image of the console's.
constexpr Cardinal RoleServeurAdministreEssai = 2;
constexpr Cardinal RoleConsoleEssai = 1;
Int64 LireHorlogeEssai() { return TickCountCourant() + AvanceHorloge; }

// The login dialog: answers from a list, cancels when it runs out, and keeps what it showed.
class TDialogueEssai final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialogueEssai, TObjetInterfacable);
  TDialogueEssai() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override {
    Prerempli << ALogin;
    if (Reponses.isEmpty()) return false;
    std::tie(ALogin, AMotDePasse) = Reponses.takeFirst();
    return true;
  }
  bool SaisirNouvelUtilisateur(const String& ACaption, const String&, TypeOptionsGenerationMotDePasse,
                               Integer ATailleMinMotDePasse, IInformationApplication*, String& ANom, String& APrenom,
                               TypeLoginOffusque& ALogin, TypeMotDePasseOffusque& AMotDePasse) override {
    Prerempli << ACaption + u'|' + ALogin.EnClairOuVide();
    TailleMinMotDePasse = ATailleMinMotDePasse;
    if (Utilisateurs.isEmpty()) return false;
    const std::array<String, 4> Utilisateur = Utilisateurs.takeFirst();
    ANom = Utilisateur[0];
    APrenom = Utilisateur[1];
    ALogin = TypeLoginOffusque::Create(Utilisateur[2]);
    AMotDePasse = TypeMotDePasseOffusque::Create(Utilisateur[3]);
    return true;
  }
  bool SaisirLibelles(String& ANom, String& ADescriptif) override {
    Prerempli << ANom + u'|' + ADescriptif;
    if (Libelles.isEmpty()) return false;
    std::tie(ANom, ADescriptif) = Libelles.takeFirst();
    return true;
  }
  void AfficherErreur(const String& AMessage) override { Erreurs << AMessage; }
  void AfficherInformation(const String& AMessage, const String&) override { Erreurs << AMessage; }
  bool PoserQuestion(const String& AMessage, const String&) override {
    Questions << AMessage;
    return !Oui.isEmpty() && Oui.takeFirst();
  }

  QList<std::pair<String, String>> Reponses;
  QList<std::pair<String, String>> Libelles;
  // Name, first name, login and password of the new accounts.
  QList<std::array<String, 4>> Utilisateurs;
  Integer TailleMinMotDePasse = 0;
  QList<bool> Oui;
  QStringList Questions;
  QStringList Prerempli;
  QStringList Erreurs;
};

// Counts the state changes announced.
class TAbonneServeurEssai final : public TImplemente<TObjetInterfacable, IAbonneGestionServeurAdministre> {
  NORVIK_CLASSE(TAbonneServeurEssai, TObjetInterfacable);
  TAbonneServeurEssai() : TImplemente(true) {}

  void SurSignalement(IRef<IGestionServeurAdministre>) override {}
  void SurChangementEtat(IRef<IGestionServeurAdministre>) override { ++Changements; }
  void SurModificationLibelles(IRef<IGestionServeurAdministre>) override { ++Libelles; }

  Integer Changements = 0;
  Integer Libelles = 0;
};

// Counts the server's notices that reach the console, whatever the server object makes of them.
class TAvisEntendusEssai final
    : public TImplemente<TObjetInterfacable, IFabriqueProgressionAsync, IAbonneClientSvcMaj> {
  NORVIK_CLASSE(TAvisEntendusEssai, TObjetInterfacable);
  TAvisEntendusEssai() : TImplemente(true) {}

  void Instancier(const TGUID&, TZvPatienceOptions, const String&) override { ++Fenetres; }
  void Liberer(const TGUID&) override {}
  void Afficher(const TGUID&) override {}
  void Masquer(const TGUID&) override {}
  void SetChangeTitre(const TGUID&, const String&) override {}
  void SetTexteInfo(const TGUID&, const String&) override {}
  void SetValeur(const TGUID&, Integer) override {}
  void SetValeurMin(const TGUID&, Integer) override {}
  void SetValeurMax(const TGUID&, Integer) override {}
  void SetOptions(const TGUID&, TZvPatienceOptions) override {}
  void SurArretPourMaj() override { ++ArretsPourMaj; }
  void SurMajProgrammee(TypeProduitNorvik, TypeGenreApplicationNorvik, const TypeVersion&, Integer,
                        TypeNatureDelaiAvantMaj) override {}
  void SurMajAnnulee() override {}

  Integer Fenetres = 0;
  Integer ArretsPourMaj = 0;
};

struct TDelaiAttenteMax {
  explicit TDelaiAttenteMax(Integer ADelai) { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai; }
  ~TDelaiAttenteMax() { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FPrecedent; }
  Integer FPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
};

// The console's update client over a low-level client that never reaches its service: the best version is
// its own, the versions offered to it are written down ("version compatible automatique").
class TClientSvcMajNote final : public TClientSvcMaj {
  NORVIK_CLASSE(TClientSvcMajNote, TClientSvcMaj);

public:
  using TClientSvcMaj::TClientSvcMaj;

  bool RechercherDerniereVersion(bool) override { return false; }
  bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) override {
    Offres << u"%1 %2 %3"_s.arg(AVersion.VersChaine()).arg(int(AVersionCompatible)).arg(int(AAutomatique));
    return false;
  }

  QStringList Offres;

protected:
  ~TClientSvcMajNote() override = default;
  bool EstSecondaire() const override { return true; }
};

// The application as the servers see it: the windows it opens and its ends, counted.
class TApplicationServeursEssai final : public TImplemente<TObjetInterfacable, IApplicationServeurs> {
  NORVIK_CLASSE(TApplicationServeursEssai, TObjetInterfacable);
  TApplicationServeursEssai() : TImplemente(true) {}

  IRef<IProgression> CreerFenetrePatience(TZvPatienceOptions, const String&) override {
    return IRef<IProgression>(::Creer<TProgressionEssai>(&Ouvertes));
  }
  // No wait window of its own: the server's calls keep their plain time limit.
  IRef<IGestionAttenteMaxInterlocuteur> CreerPatienceInterlocuteur(const IRef<TProgressionsServeur>&) override {
    return nullptr;
  }
  bool EstMinimisee() override { return false; }
  void Terminer() override { ++Fins; }

  Integer Ouvertes = 0;
  Integer Fins = 0;
};

enum class TypeVoie { Tcp, Tube };

const QString VersionRelais = u"2024.1.0.5"_s;

class ServeurAdministreRelaisEssai : public TEssaiCommunication, public testing::WithParamInterface<TypeVoie> {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    DeclarerServicesNotificationsServeurRelaisEssai();
    AvanceHorloge = 0;
    THorlogeApplication::Definir(LireHorlogeEssai);
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogue->CommeInterface()));
    TSingletonDictionnaireExtensions::AjouterExtensions({IApplicationServeurs::IID},
                                                        IRef<IInterface>(Application->CommeInterface()));
    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write("Admin:Mot2Passe\n");
    FichierComptes = Comptes.fileName();
    QFile Etat(Environnement.Chemin(u"etat.json"_s));
    ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
    Etat.write(R"({"ClientsConnectes": 2, "Communication": {"PortTCP": 8193, "ActifTcp": true},
                   "ServeurDonnees": {"AdresseIp": "127.0.0.1", "PortTcp": 8194, "NomBase": "Base"},
                   "AdministrationDistance": {"Activer": true, "PortTCP": 8195, "Message": "Réseau du lycée",
                                              "BlocsIpAutorises": ["192.168.10.0/24", "fd00::/8"]}})");
    FichierEtat = Etat.fileName();
  }
  void TearDown() override {
    Serveur = nullptr;
    Relais.reset();
    Traitements->Arreter();
    Traitements = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IApplicationServeurs::IID);
    THorlogeApplication::Definir(nullptr);
    TEssaiCommunication::TearDown();
  }

  void Demarrer(const QString& AVersion = VersionRelais, quint16 APort = 0, const QStringList& AOptions = {}) {
    Relais.reset();
    Relais = std::make_unique<TRelaisEssai>(
        Tube,
        QStringList{u"--comptes"_s, FichierComptes, u"--etat"_s, FichierEtat, u"--version"_s, AVersion} + AOptions,
        APort);
  }
  bool ParTube() const { return GetParam() == TypeVoie::Tube; }

  // The server object of the relay, as the set of servers makes it, given the console's update client.
  void Creer(const QList<Cardinal>& AVersionConsole = {2024, 1, 0, 7},
             const IRef<IClientSvcMajSecondaire>& AClientSvcMaj = nullptr) {
    IRef<IFabriqueConnecteursServicesCommunication> Fabrique;
    if (ParTube()) {
      Fabrique = ::Creer<TFabriqueConnecteursClientsTubesNommes>(Tube);
    } else {
      TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
      SetPortAdresseIPv4(Adresse, Relais->Port());
      Fabrique = ::Creer<TFabriqueConnecteursClientsSockets>(Adresse);
    }
    Serveur = CreerServeur(Fabrique, u"relais"_s, AVersionConsole, AClientSvcMaj);
    Serveur->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeurAdministre>(Abonne));
    Serveur->ActiverConnecteur();
  }
  // A relay's server object as the set of servers makes it, not yet asked to connect.
  TPossede<TGestionServeurAdministreRelais> CreerServeur(
      const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AIdentifiant,
      const QList<Cardinal>& AVersionConsole = {2024, 1, 0, 7},
      const IRef<IClientSvcMajSecondaire>& AClientSvcMaj = nullptr) {
    const IRef<IInformationApplication> Console = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::CreerDepuisTableau(AVersionConsole), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    const IRef<IInstanciateurGestionServeurAdministre> Instanciateur(
        ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Console),
                                                                 Traitements, Console, AClientSvcMaj));
    return TPossede<TGestionServeurAdministreRelais>(dynamic_cast<TGestionServeurAdministreRelais*>(
        Instanciateur->CreerGestionServeur(AFabrique, AIdentifiant).Detacher()));
  }
  bool Connecte() {
    return Servir([&] { return Serveur->EstConnecte(); });
  }
  String Etat() { return Serveur->GetIconeEtEtat().Etat; }
  // Logged in, and the managers refreshed: the relay reads "En service".
  void Loguer() {
    Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
    ASSERT_TRUE(Serveur->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
    Serveur->Actualiser();
    ASSERT_TRUE(Servir([&] { return Etat() == u"En service"_s; }));
  }
  IRef<IServiceEssaiRelais> ServiceEssai() { return Serveur->GetService<IServiceEssaiRelais>(); }

  const QString Tube = u"\\\\.\\pipe\\essai\\serveur-administre"_s;
  QString FichierComptes;
  QString FichierEtat;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<IGestionTraitementDiffere> Traitements;
  IRef<TDialogueEssai> Dialogue = ::Creer<TDialogueEssai>();
  IRef<TAbonneServeurEssai> Abonne = ::Creer<TAbonneServeurEssai>();
  IRef<TApplicationServeursEssai> Application = ::Creer<TApplicationServeursEssai>();
  TPossede<TGestionServeurAdministreRelais> Serveur;
};

// A new relay answers its installer's login with the request for its first super-administrator: the form comes
// back with the typed values until the relay takes one, then the console logs in as that administrator; the
// installer's account is closed from then on.
TEST_P(ServeurAdministreRelaisEssai, PremierSuperAdministrateurCreeALInstallation) {
  QFile Comptes(FichierComptes);
  ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Comptes.write("*installateur:Install2026\n");
  Comptes.close();
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte()) << Serveur->GetDerniereErreurConnexion().toStdString();
  Dialogue->Reponses = {{u"installateur"_s, u"Install2026"_s}};
  Dialogue->Utilisateurs = {{u"Durand"_s, u"Léa"_s, u"installateur"_s, u"Printemps 2026"_s},
                            {u"Durand"_s, u"Léa"_s, u"lea"_s, u"Printemps 2026"_s}};
  ASSERT_TRUE(Serveur->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(Dialogue->Erreurs, QStringList{u"Un compte d'administrateur porte déjà cet identifiant."_s});
  EXPECT_EQ(Dialogue->Prerempli, QStringList({String(), u"Création d'un superadministrateur|"_s,
                                              u"Création d'un superadministrateur|installateur"_s}));
  EXPECT_EQ(Dialogue->TailleMinMotDePasse, 8);
  EXPECT_FALSE(Serveur->EstVerrouille());
  EXPECT_EQ(ServiceEssai()->Additionner(40, u"ab"_s), 42);

  Serveur->SetVerrouille(true);
  Dialogue->Prerempli.clear();
  Dialogue->Erreurs.clear();
  Dialogue->Reponses = {{u"installateur"_s, u"Install2026"_s}, {u"lea"_s, u"Printemps 2026"_s}};
  ASSERT_TRUE(Serveur->SeLoguer());
  EXPECT_EQ(Dialogue->Prerempli, QStringList({u"lea"_s, u"installateur"_s}));
  EXPECT_EQ(Dialogue->Erreurs, QStringList{u"Identifiant ou mot de passe incorrect"_s});
  EXPECT_TRUE(Dialogue->Utilisateurs.isEmpty());
}

// Connected, the peer's information installed and the state announced; the publication, which needs no login,
// read before the server counts as connected: in service at once. The login re-keys the channel at both ends (no
// key was ever agreed before it), and the lock drops the key again.
TEST_P(ServeurAdministreRelaisEssai, ConnexionLoginEtVerrouillage) {
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte()) << Serveur->GetDerniereErreurConnexion().toStdString();
  // A local server's information is the set of servers' to give, not its peer's.
  EXPECT_EQ(Serveur->GetInformationApplication()->GetVersion().VersChaine(),
            ParTube() ? u"2024.1.0.7"_s : VersionRelais);
  EXPECT_EQ(Serveur->GetGenreEntree(), ParTube() ? GenreEntreeServeurLocal : GenreEntreeServeurDistant);
  EXPECT_EQ(Serveur->GetIconeEtEtat().Icone, u"DiodeVerte"_s);
  EXPECT_EQ(Etat(), u"En service"_s);
  EXPECT_GE(Abonne->Changements, 1);
  EXPECT_TRUE(Serveur->EstVerrouille());
  EXPECT_TRUE(Serveur->GetPageErreur().isEmpty());
  EXPECT_LEVE(ServiceEssai()->Additionner(1, u"a"_s), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);

  Loguer();
  EXPECT_FALSE(Serveur->EstVerrouille());
  EXPECT_EQ(Serveur->GetIconeEtEtat().Icone, u"DiodeVerte"_s);
  EXPECT_EQ(ServiceEssai()->Additionner(40, u"ab"_s), 42);
  // Logged in, SeLoguer asks nothing more.
  EXPECT_TRUE(Serveur->SeLoguer());
  EXPECT_EQ(Dialogue->Prerempli.size(), 1);

  Serveur->SetVerrouille(true);
  EXPECT_LEVE(ServiceEssai()->Additionner(1, u"a"_s), Exception,
              u"L'accès est interdit aux utilisateurs non authentifiés."_s);
  Loguer();
  EXPECT_EQ(Dialogue->Prerempli.last(), u"admin"_s);
  EXPECT_EQ(ServiceEssai()->Additionner(2, u"cd"_s), 4);
}

// Only a wrong login or password uses up an attempt; the dialog keeps the last login typed.
TEST_P(ServeurAdministreRelaisEssai, TroisEssaisPuisAbandon) {
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte());
  Dialogue->Reponses = {
      {u"admin"_s, u"faux"_s}, {u"inconnu"_s, u"x"_s}, {u"admin"_s, u"encore"_s}, {u"admin"_s, u"Mot2Passe"_s}};
  EXPECT_FALSE(Serveur->SeLoguer());
  EXPECT_EQ(Dialogue->Erreurs, QStringList(3, u"Identifiant ou mot de passe incorrect"_s));
  EXPECT_EQ(Dialogue->Prerempli, (QStringList{String(), u"admin"_s, u"inconnu"_s}));
  EXPECT_TRUE(Serveur->EstVerrouille());
  ASSERT_TRUE(Serveur->SeLoguer());
  EXPECT_EQ(ServiceEssai()->Additionner(1, u"a"_s), 2);
}

// A relay that stops answering in the middle of a login ends the call at the wait limit; the attempt is
// not used up, and the login works once the relay answers again.
TEST_P(ServeurAdministreRelaisEssai, PairMuetPendantLeLogin) {
  // Read when the connection is made.
  const TDelaiAttenteMax Delai(500);
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte());
  // The first answer reaches the relay, which is then stopped before it can reply.
  ASSERT_EQ(kill(Relais->Pid(), SIGSTOP), 0);
  Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
  EXPECT_FALSE(Serveur->SeLoguer());
  EXPECT_EQ(Dialogue->Erreurs, QStringList{RS_DureeMaxDepassee.Chaine()});
  EXPECT_TRUE(Serveur->EstVerrouille());
  ASSERT_EQ(kill(Relais->Pid(), SIGCONT), 0);
  Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
  ASSERT_TRUE(Serveur->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
}

// A killed server reads "Inaccessible" (remote) or "Eteint" (local) until it comes back, and the
// reconnection, every 4000 ms on the console's clock, finds it again; the login must then be made again.
TEST_P(ServeurAdministreRelaisEssai, ServeurTueEtRedemarre) {
  Demarrer();
  const quint16 Port = Relais->Port();
  Creer();
  ASSERT_TRUE(Connecte());
  Loguer();
  const Integer Changements = Abonne->Changements;

  Relais.reset();
  ASSERT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
  EXPECT_EQ(Etat(), ParTube() ? u"Eteint"_s : u"Inaccessible"_s);
  EXPECT_TRUE(Serveur->GetIconeEtEtat().Icone.isEmpty());
  EXPECT_EQ(Abonne->Changements, Changements + 1);
  EXPECT_TRUE(Serveur->EstVerrouille());
  // Out of reach, the server is not counted as logged in, and nothing is asked.
  EXPECT_FALSE(Serveur->SeLoguer());
  EXPECT_EQ(Dialogue->Erreurs.last(), u"Le serveur est inaccessible."_s);
  EXPECT_EQ(Dialogue->Prerempli.size(), 1);

  Demarrer(VersionRelais, Port);
  ASSERT_TRUE(Servir([&] {
    AvanceHorloge += DelaiReconnexionServeur;
    return Serveur->EstConnecte();
  }));
  EXPECT_TRUE(Serveur->EstVerrouille());
  Loguer();
  EXPECT_EQ(ServiceEssai()->Additionner(1, u"a"_s), 2);
}

// The first server reached publishes its peer, which the mail journal finds by the administered server's role; a
// second server reached meanwhile publishes nothing (a role is published once), and withdraws nothing when it
// goes. The peer is withdrawn when the relay goes; the server publishes its new peer once it is reached again,
// and withdraws it when it goes itself.
TEST_P(ServeurAdministreRelaisEssai, LePremierServeurAtteintPublieSonPair) {
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionnaireInterlocuteurs::IID}, IRef<IGestionnaireInterlocuteurs>(::Creer<TGestionnaireInterlocuteurs>()));
  const TALaSortie Retrait(
      [] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID); });
  const auto Publie = [] { return GetInterlocuteurDeRole(RoleServeurAdministreEssai, RoleConsoleEssai); };
  Demarrer();
  const quint16 Port = Relais->Port();
  Creer();
  ASSERT_TRUE(Connecte());
  const IRef<IInterlocuteur> Premier = Publie();
  ASSERT_TRUE(Premier);
  EXPECT_TRUE(Premier->GetListeProxies().GetService<IServiceEssaiRelais>());

  TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
  SetPortAdresseIPv4(Adresse, Port);
  TPossede<TGestionServeurAdministreRelais> Second =
      CreerServeur(::Creer<TFabriqueConnecteursClientsSockets>(Adresse), u"second"_s);
  Second->ActiverConnecteur();
  ASSERT_TRUE(Servir([&] { return Second->EstConnecte(); }));
  EXPECT_EQ(Publie(), Premier);
  Second = {};
  EXPECT_EQ(Publie(), Premier);

  Relais.reset();
  ASSERT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
  EXPECT_FALSE(Publie());
  Demarrer(VersionRelais, Port);
  ASSERT_TRUE(Servir([&] {
    AvanceHorloge += DelaiReconnexionServeur;
    return Serveur->EstConnecte();
  }));
  const IRef<IInterlocuteur> Nouveau = Publie();
  ASSERT_TRUE(Nouveau);
  EXPECT_NE(Nouveau, Premier);
  Serveur = {};
  EXPECT_FALSE(Publie());
}

// The relay's main action connects it to its data server; a change of publication while clients are
// connected asks first; the relay's messages and labels reach the server object; the stop ends the relay.
TEST_P(ServeurAdministreRelaisEssai, ActionsEtNotificationsDuRelais) {
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte());
  Loguer();
  ASSERT_TRUE(Serveur->GetConnexionServeur().EstActualise());
  EXPECT_EQ(Serveur->GetEtatGenre(), EtatRelaisDeconnecte);
  // The remote administration as the relay's full refresh read it once logged in, blocks in both families.
  const TGestionASAdministrationADistance& Distance = Serveur->GetAdministrationADistance();
  ASSERT_TRUE(Servir([&] { return Distance.GetParametres().Activer; }));
  EXPECT_EQ(Distance.GetParametres().PortTCP, 8195);
  EXPECT_EQ(Distance.GetMessage(), u"Réseau du lycée"_s);
  QStringList Blocs;
  for (const TypeBlocIp& Bloc : Distance.GetBlocsIpAutorisees())
    Blocs << BlocIpEnChaine(Bloc, TypeFormatIPv6::fiCompact);
  EXPECT_EQ(Blocs, (QStringList{u"192.168.10.0/24"_s, u"fd00::/8"_s}));
  TypeActionPrincipale Action = Serveur->MettreAJourActionPrincipale();
  EXPECT_EQ(Action.Libelle, u"Se connecter"_s);
  EXPECT_TRUE(Action.Actif);

  Dialogue->Reponses = {{u"sd"_s, u"motdepasse"_s}};
  Serveur->ExecuterActionPrincipale();
  ASSERT_TRUE(Servir([&] {
    AvanceHorloge += 400;
    return Serveur->GetEtatGenre() == EtatRelaisConnecte;
  })) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(Serveur->GetConnexionServeur().GetDernierLogin().EnClair(), u"sd"_s);
  Action = Serveur->MettreAJourActionPrincipale();
  EXPECT_EQ(Action.Libelle, u"Se déconnecter"_s);
  EXPECT_FALSE(Action.Actif);

  // Two clients are connected: no, then yes.
  TGestionASConfCommunication& Conf = Serveur->GetConfCommunication();
  Dialogue->Oui = {false};
  Conf.SetPortTCP(8200);
  Conf.Actualiser();
  EXPECT_EQ(Conf.GetParametres().PortTCP, 8193);
  ASSERT_EQ(Dialogue->Questions.size(), 1);
  EXPECT_TRUE(Dialogue->Questions[0].startsWith(GestionsAS_RS_ExplicationPortEcoute.Chaine() +
                                                u"\r\n2 utilisateurs sont connectés.\r\n"_s));
  Dialogue->Oui = {true};
  Conf.SetPortTCP(8200);
  Conf.Actualiser();
  EXPECT_EQ(Conf.GetParametres().PortTCP, 8200);
  EXPECT_EQ(Dialogue->Questions.size(), 2);

  const auto Notifications = Serveur->GetService<IServiceEssaiNotificationsAdministration>();
  Notifications->EnvoyerMessage(u"Sauvegarde terminée"_s, u"Relais"_s, false);
  TypeMessagesServeur Message;
  auto* const Messages = Serveur->GetObjet<TGestionASMessages>();
  ASSERT_TRUE(Servir([&] { return Messages->PrendreMessage(Message); }));
  EXPECT_EQ(Message.Message, u"Sauvegarde terminée"_s);
  EXPECT_EQ(Message.Titre, u"Relais"_s);
  Notifications->EnvoyerLibelles(u"Relais du lycée"_s, u"Salle B"_s);
  ASSERT_TRUE(Servir([&] { return Serveur->GetLibelle() == u"Relais du lycée"_s; }));
  EXPECT_EQ(Serveur->GetDescriptif(), u"Salle B"_s);
  EXPECT_EQ(Abonne->Libelles, 1);

  // The labels dialog opens on the current labels; what it validates goes to the relay, which tells its
  // consoles; a cancelled dialog sends nothing.
  Dialogue->Prerempli.clear();
  Serveur->ModifierLibelles();
  EXPECT_EQ(Dialogue->Prerempli, QStringList{u"Relais du lycée|Salle B"_s});
  Dialogue->Libelles = {{u"Relais CDI"_s, String()}};
  Serveur->ModifierLibelles();
  ASSERT_TRUE(Servir([&] { return Serveur->GetLibelle() == u"Relais CDI"_s; }));
  EXPECT_TRUE(Serveur->GetDescriptif().isEmpty());
  EXPECT_EQ(Abonne->Libelles, 2);

  ASSERT_TRUE(Serveur->DroitArretServeur());
  Serveur->ArreterApplication();
  EXPECT_TRUE(Serveur->EstVerrouille());
  EXPECT_TRUE(Servir([&] { return !Serveur->EstConnecte(); }));
}

// A relay whose state says it found its data server at start is in service at once: no "Se connecter".
TEST_P(ServeurAdministreRelaisEssai, UnRelaisConnecteASonServeurDeDonneesDesLeDepart) {
  QFile Etat(FichierEtat);
  ASSERT_TRUE(Etat.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Etat.write(R"({"Communication": {"ActifTcp": true},
                 "ServeurDonnees": {"AdresseIp": "127.0.0.1", "PortTcp": 8194, "NomBase": "Base", "Connecte": true}})");
  Etat.close();
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte());
  Loguer();
  ASSERT_TRUE(Serveur->GetConnexionServeur().EstActualise());
  EXPECT_EQ(Serveur->GetEtatGenre(), EtatRelaisConnecte);
  EXPECT_EQ(Serveur->GetConnexionServeur().GetInfos().NomBaseOuverte, u"Base"_s);
}

// The server's stop for an update and its wait windows reach the console before the login too, once the channel
// has a key (agreed through the stand-in's own stand-in for the login's), and act on it only once it is logged
// in to, or from a local server whose trusted account the kernel shows at the end of its pipe. Never more than
// NombreMaxFenetresProgression windows at once.
TEST_P(ServeurAdministreRelaisEssai, LesAvisDuServeurNAgissentQuApresLeLoginOuDUnPairLocal) {
  const auto Annoncer = [this](Integer AFenetres) {
    const auto Notifications = Serveur->GetService<IServiceEssaiNotificationsServeur>();
    Notifications->AnnoncerArretPourMaj();
    for (Integer I = 0; I < AFenetres; ++I)
      Notifications->OuvrirProgression(CreateGUID(), u"Sauvegarde"_s, String());
    // A call answered after the notices, on the same channel: the console has heard them by then.
    Notifications->FermerProgression(TGUID());
  };
  // The relay's test service needs no session: it is asked for its notices before the login too.
  Demarrer();
  Creer();
  ASSERT_TRUE(Connecte());
  const TBytes Secret("cle sans login");
  ServiceEssai()->DefinirSecret(Secret);
  DefinirSecretCanalVersOuErreur(Serveur->GetInterlocuteurServeur(RoleAdministration), Secret);
  ASSERT_TRUE(Serveur->EstVerrouille());
  // Beside the server object, what reached the console.
  const auto Entendus = ::Creer<TAvisEntendusEssai>();
  TGestionnaireInvocateursMultiplesCS& Invocateurs = Serveur->GetInterlocuteur()->GetGestionnaireInvocateursMultiples();
  Invocateurs.GetInvocateur<IFabriqueProgressionAsync>().Abonner(IRef<IFabriqueProgressionAsync>(Entendus));
  Invocateurs.GetInvocateur<IAbonneClientSvcMaj>().Abonner(IRef<IAbonneClientSvcMaj>(Entendus));
  const TALaSortie Desabonner([&] {
    Invocateurs.GetInvocateur<IFabriqueProgressionAsync>().Desabonner(IRef<IFabriqueProgressionAsync>(Entendus));
    Invocateurs.GetInvocateur<IAbonneClientSvcMaj>().Desabonner(IRef<IAbonneClientSvcMaj>(Entendus));
  });
  Annoncer(1);
  EXPECT_EQ(Entendus->ArretsPourMaj, 1);
  EXPECT_EQ(Entendus->Fenetres, 1);
  EXPECT_EQ(Application->Fins, ParTube() ? 1 : 0);
  EXPECT_EQ(Application->Ouvertes, ParTube() ? 1 : 0);

  Application->Fins = 0;
  Loguer();
  Annoncer(Integer(NombreMaxFenetresProgression) + 3);
  EXPECT_EQ(Application->Fins, 1);
  EXPECT_EQ(Application->Ouvertes, Integer(NombreMaxFenetresProgression));
  Serveur = nullptr;
  EXPECT_EQ(Application->Ouvertes, 0);
}

// A hosted relay's question is asked only where the login without password can follow it, whatever the answer:
// over the local pipe of a trusted account. Answered No there, the relay still logs the console in without a
// password; a remote relay goes straight to the password dialog.
TEST_P(ServeurAdministreRelaisEssai, QuestionDHebergementSeulementPourUnPairLocal) {
  Demarrer(VersionRelais, 0, {u"--hebergement"_s, u"--login-local"_s, String::number(geteuid())});
  Creer();
  ASSERT_TRUE(Connecte());
  Dialogue->Reponses = {{u"admin"_s, u"Mot2Passe"_s}};
  ASSERT_TRUE(Serveur->SeLoguer()) << Dialogue->Erreurs.join(u'\n').toStdString();
  EXPECT_EQ(Dialogue->Questions.size(), ParTube() ? 1 : 0);
  EXPECT_EQ(Dialogue->Prerempli.size(), ParTube() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Voies, ServeurAdministreRelaisEssai, testing::Values(TypeVoie::Tcp, TypeVoie::Tube),
                         [](const testing::TestParamInfo<TypeVoie>& AInfo) {
                           return AInfo.param == TypeVoie::Tcp ? "Tcp" : "Tube";
                         });

// A remote server is administered only by a console of the same two first version numbers; a server newer
// than the console is not tried again.
class ServeurAdministreRelaisEssaiCompatibilite : public ServeurAdministreRelaisEssai {};

TEST_P(ServeurAdministreRelaisEssaiCompatibilite, VersionsDifferentes) {
  struct LCas {
    QString VersionRelais;
    bool Reconnexion;
  };
  for (const LCas& Cas : {LCas{u"2025.1"_s, false}, LCas{u"2023.4"_s, true}}) {
    SCOPED_TRACE(Cas.VersionRelais.toStdString());
    Demarrer(Cas.VersionRelais);
    Creer();
    ASSERT_TRUE(Servir([&] { return !Serveur->GetDerniereErreurConnexion().isEmpty(); }));
    EXPECT_TRUE(Serveur->GetDerniereErreurConnexion().contains(u"ne peut pas administrer à distance"_s));
    EXPECT_FALSE(Serveur->EstConnecte());
    EXPECT_EQ(Etat(), u"Inaccessible"_s);
    EXPECT_EQ(Serveur->EstReconnexionActive(), Cas.Reconnexion);
    Serveur = nullptr;
  }
}

// A remote server newer than the best version the console's update client knows becomes that best version,
// and is offered to the client once the check is over, automatically, as compatible only when its two first
// numbers are the console's.
TEST_P(ServeurAdministreRelaisEssaiCompatibilite, VersionOfferteAuClientDeMiseAJour) {
  const auto Version = [](const QString& ATexte) {
    TypeVersion Resultat;
    TypeVersion::TryParse(ATexte, Resultat);
    return Resultat;
  };
  struct LCas {
    QString VersionRelais;
    QString Meilleure;
    bool Connecte;
    QString Offre;
  };
  for (const LCas& Cas :
       {LCas{u"2024.1.0.9"_s, QString(), true, u"2024.1.0.9 1 1"_s},
        LCas{u"2025.1.0.2"_s, QString(), false, u"2025.1.0.2 0 1"_s}, LCas{u"2023.4"_s, QString(), false, QString()},
        LCas{u"2024.1.0.9"_s, u"2024.1.1.0"_s, true, QString()}}) {
    SCOPED_TRACE((Cas.VersionRelais + u' ' + Cas.Meilleure).toStdString());
    const IRef<IInformationApplication> Console(::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune));
    const IRef<IPersistanceParametresApplicatif> Config(::Creer<TPersistanceParametresApplicatif>(
        Environnement.Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
    const IRef<TClientSvcMajNote> Client(
        ::Creer<TClientSvcMajNote>(IRef<IClientBasNiveauSvcMaj>(::Creer<TClientBasNiveauSvcMajNonGraphique>(
            Console, Attente, Config, nullptr, TypeParamClientSvcMaj{}, nullptr, [] {}))));
    if (!Cas.Meilleure.isEmpty()) Client->SetMeilleureVersion(Version(Cas.Meilleure));
    Demarrer(Cas.VersionRelais);
    Creer({2024, 1, 0, 7}, IRef<IClientSvcMajSecondaire>(Client));
    ASSERT_TRUE(Servir([&] { return Serveur->EstConnecte() || !Serveur->GetDerniereErreurConnexion().isEmpty(); }));
    EXPECT_EQ(Serveur->EstConnecte(), Cas.Connecte);
    auto* const File = static_cast<TGestionTraitementDiffere*>(Traitements.Get());
    for (Integer Passe = 0; Passe < 20 && Traitements->ContientTraitements(); ++Passe) {
      File->ExecuterFile(0);
      File->ExecuterFile(1);
    }
    EXPECT_EQ(Client->Offres, Cas.Offre.isEmpty() ? QStringList() : QStringList{Cas.Offre});
    EXPECT_EQ(Client->GetMeilleureVersion(),
              Cas.Offre.isEmpty() && Cas.Meilleure.isEmpty()
                  ? TypeVersion()
                  : Version(Cas.Meilleure.isEmpty() ? Cas.VersionRelais : Cas.Meilleure));
    Serveur = nullptr;
  }
}

INSTANTIATE_TEST_SUITE_P(Voies, ServeurAdministreRelaisEssaiCompatibilite, testing::Values(TypeVoie::Tcp),
                         [](const testing::TestParamInfo<TypeVoie>&) { return "Tcp"; });

// Moves the application's clock on at each idle pass, those of the nested waits included.
class TServiceAvanceHorloge final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceAvanceHorloge, TServiceNorvikNonReentrant);
  explicit TServiceAvanceHorloge(Int64 APas) : TServiceNorvikNonReentrant(true), FPas(APas) {}
  bool Executer() override {
    AvanceHorloge += FPas;
    return true;
  }

private:
  Int64 FPas;
};

// Three remote servers whose address never answers (a listening socket whose queue is full drops every new
// connection), due one after the other a third of the connection limit apart: their activations wait their
// turn, so that the main loop gets its hand back after each, never after all of them nested in one another.
class ReconnexionsServeursInjoignables : public ServeurAdministreRelaisEssai {};

TEST_F(ReconnexionsServeursInjoignables, LesActivationsNeSEmboitentPas) {
  const TDescripteurPossede Ecoute(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
  ASSERT_EQ(::bind(Ecoute.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);
  ASSERT_EQ(::listen(Ecoute.Get(), 0), 0);
  socklen_t Taille = sizeof(sockaddr_in);
  ASSERT_EQ(::getsockname(Ecoute.Get(), reinterpret_cast<sockaddr*>(&Adresse), &Taille), 0);
  // The one connection that the queue holds, never accepted.
  const TDescripteurPossede Occupant(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  ASSERT_EQ(::connect(Occupant.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof(sockaddr_in)), 0);

  const Cardinal DelaiAvant = OptionsLibrairies().reseau.DelaiConnexionMax;
  const TALaSortie Remettre([DelaiAvant] { OptionsLibrairies().reseau.DelaiConnexionMax = DelaiAvant; });
  OptionsLibrairies().reseau.DelaiConnexionMax = 10000;
  // How long one activation may wait, on the application's clock.
  const Int64 Limite = Int64(OptionsLibrairies().reseau.DelaiConnexionMax) + DelaiArretServiceCommunication;
  // Made as if a third of the limit apart, their first attempts come so; the clock then goes back to the first.
  std::vector<TPossede<TGestionServeurAdministreRelais>> Serveurs;
  for (Integer I = 0; I < 3; ++I) {
    AvanceHorloge = I * Limite / 3;
    Serveurs.push_back(
        CreerServeur(::Creer<TFabriqueConnecteursClientsSockets>(Adresse), u"injoignable"_s + String::number(I)));
  }
  AvanceHorloge = 0;
  const IRef<TServiceAvanceHorloge> Horloge = ::Creer<TServiceAvanceHorloge>(Limite / 10);
  TServicesApplication::Ajouter(Horloge.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  const TALaSortie Enlever([&Horloge] { TServicesApplication::Enlever(Horloge.Get()); });

  // Evaluated only by this loop: the time between two evaluations is that of the waits nested under it.
  Int64 DernierPassage = THorlogeApplication::Maintenant();
  Int64 PlusLongBlocage = 0;
  ASSERT_TRUE(Servir([&] {
    const Int64 Maintenant = THorlogeApplication::Maintenant();
    PlusLongBlocage = std::max(PlusLongBlocage, Maintenant - DernierPassage);
    DernierPassage = Maintenant;
    return std::ranges::all_of(Serveurs,
                               [](const auto& AServeur) { return !AServeur->GetDerniereErreurConnexion().isEmpty(); });
  }));
  for (const auto& LServeur : Serveurs)
    EXPECT_FALSE(LServeur->EstConnecte());
  EXPECT_LT(PlusLongBlocage, Limite + Limite / 3);
}

}  // namespace
