// The set of administered servers in its three modes: the local servers of the machine-wide file, the
// persisted list of remote servers and the command line's one server; the notifications, the removals with
// their questions, the choice of a compatible server executable and the launch of a new local server.

#include "serveurs/ensemble/GestionServeursAdministres.h"

#include "application/ImplDossierSpecial.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/PersistanceParametresApplicatif.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "support/ExecutantConfigAdminWindowsEssai.h"
#include "support/BoucleQtTest.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The entries and the executables written below are matched against this version; an executable
// that carries "2026.1" belongs to it.
const TypeVersion VersionConsole = TypeVersion::Create({2026, 1});
const String Guid1 = u"{11111111-2222-3333-4444-555555555555}"_s;

// Plays the user: it notes what is shown or asked and gives the answer that the test has set.
// Questions, errors and information share one list, so a test can check their order and their
// number together.
class TDialogueEssai final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialogueEssai, TObjetInterfacable);
  TDialogueEssai() : TImplemente(true) {}

  // No login is ever given, so an action that needs a session with rights finds none.
  bool DemanderLoginMotDePasse(String&, String&) override { return false; }
  bool SaisirNouvelUtilisateur(const String&, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String&, String&, TypeLoginOffusque&,
                               TypeMotDePasseOffusque&) override {
    return false;
  }
  bool SaisirLibelles(String&, String&) override { return false; }
  void AfficherErreur(const String& AMessage) override { Messages << AMessage; }
  void AfficherInformation(const String& AMessage, const String&) override { Messages << AMessage; }
  bool PoserQuestion(const String& AMessage, const String&) override {
    // The message is noted before the hook runs. The exchange empties the hook before calling it,
    // so a second question asked from inside the hook does not start it again.
    Messages << AMessage;
    // What happens while the question waits for its answer, once.
    if (const std::function<void()> Pendant = std::exchange(PendantQuestion, nullptr)) Pendant();
    // Read after the hook, which may therefore still change the answer.
    return Oui;
  }

  // The answer is no until a test says otherwise.
  bool Oui = false;
  QStringList Messages;
  std::function<void()> PendantQuestion;
};

// Additions and removals go into one journal, which keeps their relative order.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneGestionServeursAdministres> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai() : TImplemente(true) {}

  void SurAjoutServeur(TGestionServeurAdministre* AGestion) override {
    Journal << u"ajout "_s + AGestion->GetIdentifiantUnique();
  }
  void SurSuppressionServeur(TGestionServeurAdministre* AGestion) override {
    Journal << u"suppression "_s + AGestion->GetIdentifiantUnique();
  }
  void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}

  QStringList Journal;
};

// Builds a set in the mode that a test chooses, with the settings, the common data and the service
// units all under the test's own folder. The usual order is to write the remote list if one is
// wanted, then Creer, then Enregistrer for local servers, then Charger.
class GestionServeursAdministresEssai : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosServeurs();
    TServicesApplication::SetBouclePrincipaleDisponible(true);
    Differe = ::Creer<TGestionTraitementDiffere>([] { return false; });
    // The set finds its dialogues through this process-wide dictionary, so TearDown must take the
    // entry out again.
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogue->CommeInterface()));
    // A fixed version, not the executable's own, so that tests can write entries and files that
    // match it or miss it.
    Information = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, VersionConsole,
        TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    // Sends the machine-wide file into the test's folder; without it, the tests would write to the
    // real common data.
    const IRef<ISurchargeRepertoiresWindows> Surcharges(::Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
    Dossiers = ::Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get());
    Services = ::Creer<TGestionServicesNTDossierUnites>(Environnement.Chemin(u"unites"_s), 2000);
    ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"unites"_s)));
  }
  // The set is released while the queue, the dialogues and the communication are still there, and
  // only then are these taken down. The clock is reset because one test installs its own.
  void TearDown() override {
    Gestion = nullptr;
    Differe->Arreter();
    Differe = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    THorlogeApplication::Definir(nullptr);
    TEssaiCommunication::TearDown();
  }

  // The mode follows from the arguments and the file: AMono's flag selects the command line's
  // server, an active remote list the remote mode, and otherwise the set is local. The remote list
  // is built here over console.xcfg, so a test writes that file before this call. The default
  // maximum is the largest Integer, in effect no limit.
  void Creer(const TypeInfosAdministrationADistance& AMono = {}, Integer AMaximum = 2147483647) {
    const IRef<IPersistanceParametresApplicatif> Persistance(::Creer<TPersistanceParametresApplicatif>(
        Environnement.Chemin(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application));
    Liste = ::Creer<TListeServeursAdministresADistance>(Persistance, Differe, QList<Word>{});
    TypeTextesGestionServeurs Textes;
    Textes.TitreMenuAjoutServeur = GestionServeurs_RS_AjouterRelais.Chaine();
    Gestion =
        ::Creer<TGestionServeursAdministres>(::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(
                                                 Attente, CreerIdentiteApplication(*Information), Differe, Information),
                                             u"\\\\.\\pipe\\essai\\ensemble"_s, AMaximum, Textes, AMono, Liste, Differe,
                                             Information, Attente, Dossiers, Services);
    // Subscribed before Charger, so an empty journal after the loading means that nothing was
    // sent.
    Gestion->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeursAdministres>(Abonne));
  }

  // Always writes the list as active, which is what puts the next set in remote mode, even with no
  // server in it.
  void EcrireListeDistante(const String& AServeurs) {
    QFile Fichier(Environnement.Chemin(u"console.xcfg"_s));
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write((u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><LISTESERVEURSADMINADISTANCE>"
                   "<ACTIVE>true</ACTIVE><SERVEURS>"_s +
                   AServeurs + u"</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>"_s)
                      .toUtf8());
  }
  // The port is fixed at 8193; a test that wants a bad one replaces it in the returned text.
  static String ServeurDistant(const String& ANom, const String& AHote) {
    return u"<SERVEUR><NOMDOMAINE>%2</NOMDOMAINE><PORTTCP>8193</PORTTCP><NOM>%1</NOM><DESCRIPTION>d</DESCRIPTION>"
           "<FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE><ADRESSERETENUE></ADRESSERETENUE></SERVEUR>"_s.arg(ANom,
                                                                                                               AHote);
  }

  // An entry of the machine-wide file, as a local server records it.
  void Enregistrer(const String& AService, const TypeVersion& AVersion = VersionConsole,
                   const String& ANom = u"Relais"_s) {
    // Needs a set in local mode, since GetListeLocale is null in the others. The service
    // identifier is the key: recording it again replaces the entry, which is how tests rename a
    // server or change its version. The GUID is the same for all of them.
    TypeInfosServeurAdministre Serveur;
    Serveur.NomTubeNomme = u"\\\\.\\pipe\\essai\\"_s + AService;
    Serveur.Nom = ANom;
    Serveur.IdentifiantServiceWindows = AService;
    Serveur.CheminCompletExe = CheminExecutableCourant();
    Serveur.Version = AVersion;
    Serveur.Plateforme = TypePlateforme::win64;
    Serveur.GUID = Guid1;
    Gestion->GetListeLocale()->EnregistrerServeur(Serveur);
  }

  // A server executable carrying AVersion.
  static void EcrireExecutable(const String& AChemin, const String& AVersion) {
    QFile Fichier(AChemin);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    // The literal is cut in two because "E" is a hexadecimal digit: written in one piece, the
    // escape would run on into "ELF". The zero byte marks the end of the version text.
    Fichier.write(QByteArray("\x7f"
                             "ELF ") +
                  MarqueurVersion + AVersion.toLatin1() + '\0');
  }

  // Follows the order of the set, so the comparisons check the order too.
  QStringList Identifiants() {
    QStringList Resultat;
    for (TGestionServeurAdministreSignale* const Serveur : Gestion->GetServeurs())
      Resultat << Serveur->GetIdentifiantUnique();
    return Resultat;
  }

  IRef<IGestionTraitementDiffere> Differe;
  IRef<IInformationApplication> Information;
  IRef<IDossierSpecial> Dossiers;
  IRef<IGestionServicesNT> Services;
  IRef<IListeServeursAdministresADistance> Liste;
  IRef<TGestionServeursAdministres> Gestion;
  // Created with the fixture, hence already there when SetUp registers it in the dictionary.
  IRef<TDialogueEssai> Dialogue = ::Creer<TDialogueEssai>();
  IRef<TAbonneEssai> Abonne = ::Creer<TAbonneEssai>();
};

}  // namespace

// The command that adds a local server exists only in the local mode, below the maximum.
TEST_F(GestionServeursAdministresEssai, PeutAjouterServeurSelonLeModeEtLeMaximum) {
  struct Cas {
    const char* Nom;
    bool Mono;
    bool ListeActive;
    Integer Maximum;
    bool UnServeur;
    bool Attendu;
  };
  // With one server loaded, a maximum of 2 leaves room and a maximum of 1 does not; with none
  // loaded, a maximum of 0 is already reached. The last two rows have room but the wrong mode.
  const Cas LesCas[] = {
      {"local, sous le maximum", false, false, 2, true, true},
      {"local, au maximum", false, false, 1, true, false},
      {"maximum nul, ensemble vide", false, false, 0, false, false},
      {"serveur de la ligne de commande", true, false, 5, false, false},
      {"liste distante active", false, true, 5, false, false},
  };
  for (const Cas& C : LesCas) {
    QFile::remove(Environnement.Chemin(u"console.xcfg"_s));
    // A list without servers is enough: its active flag alone decides the mode.
    if (C.ListeActive) EcrireListeDistante(String());
    // The address is given in each case, so the flag, not the presence of an address, is what
    // selects the command line's server.
    Creer({C.Mono, u"127.0.0.1"_s, 8193}, C.Maximum);
    // The machine's list and the signalling exist in the local mode and are null in the two
    // others.
    EXPECT_EQ(Gestion->GetListeLocale() != nullptr, !C.Mono && !C.ListeActive) << C.Nom;
    EXPECT_EQ(Gestion->GetSignalement() != nullptr, !C.Mono && !C.ListeActive) << C.Nom;
    if (C.UnServeur) {
      Enregistrer(u"RelaisKIVessai"_s);
      ASSERT_TRUE(Gestion->Charger({}));
      ASSERT_EQ(Gestion->GetServeurs().size(), 1u) << C.Nom;
    }
    EXPECT_EQ(Gestion->PeutAjouterServeur(), C.Attendu) << C.Nom;
    // The set is released before its data folder is deleted, so that the next case starts from
    // nothing.
    Gestion = nullptr;
    QDir(Environnement.Chemin(u"donnees"_s)).removeRecursively();
  }
}

// The first reading tells no one; later readings add and remove with their notifications, an entry of another
// version is neither added nor kept, and a server the file no longer lists stays.
TEST_F(GestionServeursAdministresEssai, ServeursLocauxDuFichierDeLaMachine) {
  Creer();
  Enregistrer(u"RelaisA"_s, VersionConsole, u"Premier"_s);
  // 2025.3 is not the console's 2026.1, so this entry stays in the file but out of the set.
  Enregistrer(u"RelaisB"_s, TypeVersion::Create({2025, 3}));
  ASSERT_TRUE(Gestion->Charger({}));
  EXPECT_EQ(Identifiants(), QStringList{u"RelaisA"_s});
  EXPECT_TRUE(Abonne->Journal.isEmpty());
  TGestionServeurAdministreSignale* const A = Gestion->GetServeur(u"RelaisA"_s);
  EXPECT_EQ(A->GetLibelle(), u"Premier"_s);
  EXPECT_EQ(A->GetIdentifiant(), Guid1);
  EXPECT_EQ(A->GetNomServiceWindows(), u"RelaisA"_s);
  EXPECT_EQ(A->GetCheminCompletExe(), CheminExecutableCourant());
  EXPECT_EQ(A->GetInformationApplication()->GetVersion(), VersionConsole);
  EXPECT_TRUE(A->EstLocal());

  // One existing entry is renamed and one is new: the second reading has both to handle.
  Enregistrer(u"RelaisA"_s, VersionConsole, u"Renommé"_s);
  Enregistrer(u"RelaisC"_s);
  Gestion->ChargerServeursLocaux(false);
  EXPECT_EQ(Identifiants(), (QStringList{u"RelaisA"_s, u"RelaisC"_s}));
  // The same object, updated in place: the pointer taken after the first reading is still good,
  // and the journal shows no notification for the rename.
  EXPECT_EQ(A->GetLibelle(), u"Renommé"_s);
  EXPECT_EQ(Abonne->Journal, QStringList{u"ajout RelaisC"_s});

  // Two opposite cases in one reading: RelaisA is still listed but under another version, and
  // RelaisC is no longer listed. The first leaves the set, the second stays.
  Enregistrer(u"RelaisA"_s, TypeVersion::Create({2027}));
  Gestion->GetListeLocale()->SupprimerServeur(u"RelaisC"_s);
  Gestion->ChargerServeursLocaux(false);
  EXPECT_EQ(Identifiants(), QStringList{u"RelaisC"_s});
  EXPECT_EQ(Abonne->Journal, (QStringList{u"ajout RelaisC"_s, u"suppression RelaisA"_s}));
  // A server that has left the set reads as not connected instead of raising an error. The pointer
  // A must no longer be used from here on.
  EXPECT_EQ(Gestion->GetEtatServeur(u"RelaisA"_s).Connecte, false);

  // Emptied without a word; the pipes closed.
  Gestion->Vider();
  EXPECT_TRUE(Gestion->GetServeurs().empty());
  EXPECT_EQ(Gestion->GetSignalement(), nullptr);
  // The two lines are those from before, so emptying the set sent no removal.
  EXPECT_EQ(Abonne->Journal.size(), 2);
}

// Removing a local server asks the question that matches its service, deletes the service when there is one,
// and takes the entry out of the machine-wide file.
TEST_F(GestionServeursAdministresEssai, SuppressionDUnServeurLocal) {
  Creer();
  Enregistrer(u"RelaisA"_s);
  Enregistrer(u"RelaisB"_s);
  ASSERT_TRUE(Gestion->Charger({}));
  // RelaisB alone has a service, so the two servers must bring two different questions.
  Services->Creer({u"RelaisB"_s, u"Relais"_s, u"d"_s, CheminExecutableCourant(), {}});
  // Receives the requests on the services and notes them, for as long as this object lives.
  const TEnregistrementExecutantEssai Executant(Services);

  // The answer is still no: the question is asked, and the set keeps both servers.
  Gestion->SupprimerServeur(Gestion->GetServeur(u"RelaisA"_s), true);
  EXPECT_EQ(Dialogue->Messages, QStringList{GestionServeurs_RS_ConfirmerSuppression.Chaine()});
  EXPECT_EQ(Gestion->GetServeurs().size(), 2u);

  Dialogue->Oui = true;
  Gestion->SupprimerServeur(Gestion->GetServeur(u"RelaisB"_s), true);
  EXPECT_EQ(Dialogue->Messages.last(), GestionServeurs_RS_ConfirmerSuppressionEtService.Chaine());
  EXPECT_FALSE(Services->ServiceNTEstInstalle(u"RelaisB"_s));
  ASSERT_EQ(Executant->Demandes.size(), 1u);
  // The user has already confirmed in the set's own question, so the request on the service runs
  // in silent mode.
  EXPECT_TRUE(Executant->Demandes[0].ModeSilencieux);
  EXPECT_EQ(Identifiants(), QStringList{u"RelaisA"_s});
  EXPECT_EQ(Abonne->Journal, QStringList{u"suppression RelaisB"_s});
  // Read again from the file, to show that the removal reached it and spared the other entry.
  const TypeInfosServeurs Infos = Gestion->GetListeLocale()->GetInfosServeursAdministres();
  ASSERT_EQ(Infos.InfosServeursSignales.size(), 1);
  EXPECT_EQ(Infos.InfosServeursSignales[0].IdentifiantServiceWindows, u"RelaisA"_s);
}

// The machine's list locked by another process while a local server is removed: its service deleted, the server
// leaves the set all the same, after a short wait, and the user learns that the list still holds it.
TEST_F(GestionServeursAdministresEssai, ServeurLocalRetireMalgreLaListeVerrouillee) {
  Creer();
  Enregistrer(u"RelaisA"_s);
  ASSERT_TRUE(Gestion->Charger({}));
  Services->Creer({u"RelaisA"_s, u"Relais"_s, u"d"_s, CheminExecutableCourant(), {}});
  const TEnregistrementExecutantEssai Executant(Services);
  // The lock is taken on the canonical path. The file must exist for that path to be found, which
  // the recording above ensures.
  TVerrouFichierParametres Autre(QFileInfo(Gestion->GetListeLocale()->NomFichier()).canonicalFilePath());
  ASSERT_TRUE(Autre.Acquerir());
  Dialogue->Oui = true;
  Gestion->SupprimerServeur(Gestion->GetServeur(u"RelaisA"_s), true);
  EXPECT_FALSE(Services->ServiceNTEstInstalle(u"RelaisA"_s));
  EXPECT_TRUE(Identifiants().isEmpty());
  EXPECT_EQ(Abonne->Journal, QStringList{u"suppression RelaisA"_s});
  // The confirmation first, then the notice about the list.
  ASSERT_EQ(Dialogue->Messages.size(), 2);
  EXPECT_TRUE(Dialogue->Messages[1].startsWith(u"Le serveur a été retiré de la console, mais il reste inscrit"_s));
  EXPECT_TRUE(Dialogue->Messages[1].contains(u"est verrouillé"_s)) << Dialogue->Messages[1].toStdString();
  // Released before the list is read again; the entry is still in it, as the message said.
  Autre.Liberer();
  EXPECT_EQ(Gestion->GetListeLocale()->GetInfosServeursAdministres().InfosServeursSignales.size(), 1);
}

// The same server removed a second time while the first question waits (two removals queued from the bar): it
// goes once, its service is deleted once, and the first removal, answered afterwards, finds it gone.
TEST_F(GestionServeursAdministresEssai, UnServeurRetireDeuxFoisPendantLaQuestion) {
  for (const bool Distant : {false, true}) {
    SCOPED_TRACE(Distant ? "distant" : "local");
    QFile::remove(Environnement.Chemin(u"console.xcfg"_s));
    // Written before Creer, which reads the mode from this file.
    if (Distant) EcrireListeDistante(ServeurDistant(u"Alpha"_s, u"127.0.0.1"_s));
    Creer();
    if (!Distant) Enregistrer(u"RelaisA"_s);
    ASSERT_TRUE(Gestion->Charger({}));
    ASSERT_EQ(Gestion->GetServeurs().size(), 1u);
    const String Identifiant = Gestion->GetServeurs().front()->GetIdentifiantUnique();
    // The remote server has no service, which is why no request is expected for it below.
    if (!Distant) Services->Creer({Identifiant, u"Relais"_s, u"d"_s, CheminExecutableCourant(), {}});
    const TEnregistrementExecutantEssai Executant(Services);
    // Loading a remote list notifies its additions; they are cleared so that the journal holds
    // just the removal.
    Abonne->Journal.clear();
    Dialogue->Oui = true;
    // Runs inside the first question. The removal made here asks its own question, gets yes and
    // completes; then the first one receives its yes.
    Dialogue->PendantQuestion = [this, Identifiant] {
      Gestion->SupprimerServeur(Gestion->GetServeur(Identifiant), true);
    };
    Gestion->SupprimerServeur(Gestion->GetServeur(Identifiant), true);
    EXPECT_TRUE(Gestion->GetServeurs().empty());
    EXPECT_EQ(Abonne->Journal, QStringList{u"suppression "_s + Identifiant});
    // One request for the local server although two removals were confirmed, and none for the
    // remote one.
    EXPECT_EQ(Executant->Demandes.size(), Distant ? 0u : 1u);
    Gestion = nullptr;
    QDir(Environnement.Chemin(u"donnees"_s)).removeRecursively();
  }
}

// The remote list: every entry that reads is added, an unknown host name too, and those refused are shown; the list's later additions come through the
// deferred treatments, its changes of names at once, and a removal confirmed goes through the list.
TEST_F(GestionServeursAdministresEssai, ListeDesServeursADistance) {
  // The third entry gets port 70000, above 65535, so the list refuses it; the second has a host
  // that cannot resolve, since the "invalid" domain is reserved for that.
  EcrireListeDistante(ServeurDistant(u"Local"_s, u"127.0.0.1"_s) +
                      ServeurDistant(u"Inconnu"_s, u"hote-inconnu.invalid"_s) +
                      ServeurDistant(u"Hors plage"_s, u"127.0.0.1"_s).replace(u"8193"_s, u"70000"_s));
  Creer();
  ASSERT_TRUE(Gestion->Charger({}));
  const QList<TypeServeurAdministreADistance> Entrees = Liste->GetServeurs();
  ASSERT_EQ(Entrees.size(), 2);
  EXPECT_EQ(Identifiants(), (QStringList{Entrees[0].Identifiant, Entrees[1].Identifiant}));
  EXPECT_EQ(Gestion->GetServeur(Entrees[1].Identifiant)->GetLibelle(), u"Inconnu"_s);
  EXPECT_EQ(Gestion->GetServeur(Entrees[1].Identifiant)->GetAdresse(), u"hote-inconnu.invalid"_s);
  EXPECT_EQ(Dialogue->Messages, QStringList{u"Le serveur à distance n° 3 (« Hors plage ») est ignoré et gardé tel "
                                            "quel dans les paramètres : La valeur « 70000 » de « PORTTCP » ne "
                                            "convient pas"_s});
  Dialogue->Messages.clear();
  // Unlike the local mode, the first loading of a remote list notifies its additions.
  EXPECT_EQ(Abonne->Journal.size(), 2);
  Abonne->Journal.clear();

  TypeServeurAdministreADistance Nouveau;
  Nouveau.AdresseServeur = u"127.0.0.1"_s;
  Nouveau.PortServeur = 8200;
  Nouveau.Nom = u"Nouveau"_s;
  const String Identifiant = Liste->AjouterServeur(Nouveau);
  // The list has the server at once, but the set does not add it during the notification; it waits
  // for its queue.
  EXPECT_FALSE(Gestion->ExisteServeur(Identifiant)) << "ajouté pendant la notification";
  auto* const LDiffere = static_cast<TGestionTraitementDiffere*>(Differe.Get());
  // Runs both queues at each pass until the server appears.
  ASSERT_TRUE(Servir([&] {
    LDiffere->ExecuterFile(0);
    LDiffere->ExecuterFile(1);
    return Gestion->ExisteServeur(Identifiant);
  }));
  EXPECT_EQ(Abonne->Journal, QStringList{u"ajout "_s + Identifiant});

  Nouveau.Nom = u"Renommé"_s;
  Liste->ModifierServeur(Identifiant, Nouveau);
  // No queue is run between the change and this check: a new name is applied directly.
  EXPECT_EQ(Gestion->GetServeur(Identifiant)->GetLibelle(), u"Renommé"_s);

  // The first attempt is answered no and must leave the server in place; the second, answered yes,
  // removes it.
  Gestion->SupprimerServeur(Gestion->GetServeur(Identifiant), true);
  EXPECT_EQ(Dialogue->Messages, QStringList{GestionServeurs_RS_ConfirmerSuppressionDistance.Chaine()});
  EXPECT_TRUE(Gestion->ExisteServeur(Identifiant));
  Dialogue->Oui = true;
  Gestion->SupprimerServeur(Gestion->GetServeur(Identifiant), true);
  EXPECT_FALSE(Gestion->ExisteServeur(Identifiant));
  // The two entries loaded at the start remain in the list itself, so the removal went through to
  // it.
  EXPECT_EQ(Liste->GetServeurs().size(), 2);
  EXPECT_EQ(Abonne->Journal.last(), u"suppression "_s + Identifiant);
  EXPECT_FALSE(Gestion->GetEtatServeur(Identifiant).Connecte);
}

// The command line's server: "tcp" when its name resolves; otherwise its error is shown and nothing is added.
TEST_F(GestionServeursAdministresEssai, ServeurDeLaLigneDeCommande) {
  Creer({true, u"127.0.0.1"_s, 8193});
  EXPECT_TRUE(Gestion->Charger({}));
  // The command line's server has a fixed identifier, not one drawn at each reading.
  EXPECT_EQ(Identifiants(), QStringList{IdentifiantServeurLigneDeCommande});
  EXPECT_EQ(Gestion->GetServeur(IdentifiantServeurLigneDeCommande)->GetAdresse(), u"127.0.0.1"_s);
  // Releases the first set before Creer builds another on the same settings path.
  Gestion = nullptr;

  Creer({true, u"hote-inconnu.invalid"_s, 8193});
  EXPECT_FALSE(Gestion->Charger({}));
  EXPECT_TRUE(Gestion->GetServeurs().empty());
  ASSERT_EQ(Dialogue->Messages.size(), 1);
  // The wording of a failed resolution is not fixed here, only that there is one.
  EXPECT_FALSE(Dialogue->Messages[0].isEmpty());
}

// Of the executables of the console's version, the one whose folder shares most with the console's wins; on
// equal lengths the first met, the set's before the file's.
TEST_F(GestionServeursAdministresEssai, ExecutableServeurCompatible) {
  Creer();
  const String Loin1 = Environnement.Chemin(u"loin1"_s), Loin2 = Environnement.Chemin(u"loin2"_s);
  EcrireExecutable(Loin1, u"2026.1"_s);
  EcrireExecutable(Loin2, u"2026.1"_s);
  EcrireExecutable(Environnement.Chemin(u"ancien"_s), u"2025.1"_s);
  // The files exist on disk, but neither the set nor the machine's list names them, so there is no
  // candidate and the result is empty.
  EXPECT_EQ(Gestion->GetExecutableServeurCompatible(), String());

  Enregistrer(u"RelaisA"_s);
  ASSERT_TRUE(Gestion->Charger({}));
  // Makes Loin2 the set's candidate in place of the test's own executable, which Enregistrer had
  // recorded.
  Gestion->GetServeur(u"RelaisA"_s)->SetCheminCompletExe(Loin2);
  QFile Fichier(Gestion->GetListeLocale()->NomFichier());
  ASSERT_TRUE(Fichier.open(QIODevice::ReadOnly));
  String Xml = String::fromUtf8(Fichier.readAll());
  Fichier.close();
  // A folder beside the console's executable shares that executable's whole folder path, so it
  // wins over those in the test's temporary folder.
  const QTemporaryDir Proche(QFileInfo(CheminExecutableCourant()).absolutePath() + u"/essai-XXXXXX"_s);
  const String ExeProche = Proche.filePath(u"relais"_s);
  EcrireExecutable(ExeProche, u"2026.1"_s);
  String Executables;
  // The three entries state a version starting with 2026, although the file "ancien" carries
  // 2025.1 inside.
  for (const String& Chemin : {Environnement.Chemin(u"ancien"_s), Loin1, ExeProche})
    Executables += u"<EXECUTABLE><CHEMINCOMPLETEXE>"_s + Chemin +
                   u"</CHEMINCOMPLETEXE><TypeVersion><Numero>2026</Numero></TypeVersion></EXECUTABLE>"_s;
  ASSERT_TRUE(Xml.contains(u"</ROOT>"_s)) << Xml.toStdString();
  // Added just before the closing root tag, so the servers already recorded stay in the file.
  Xml.replace(u"</ROOT>"_s, u"<EXECUTABLES>"_s + Executables + u"</EXECUTABLES></ROOT>"_s);
  ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
  Fichier.write(Xml.toUtf8());
  Fichier.close();
  ASSERT_EQ(Gestion->GetListeLocale()->GetInfosServeursAdministres().InfosExecutables.size(), 3);
  EXPECT_EQ(Gestion->GetExecutableServeurCompatible(), ExeProche);
  QFile::remove(ExeProche);
  // With the near one deleted, Loin1 and Loin2 tie, as they lie in the same folder; Loin2 wins
  // because it comes from the set.
  EXPECT_EQ(Gestion->GetExecutableServeurCompatible(), Loin2);
}

// Without a compatible executable the launch only says so; with one, the new server's service is created and
// started, and the wait ends after its delay when the server never answers; a service that cannot start
// gives its error.
TEST_F(GestionServeursAdministresEssai, LancementDUnServeurLocal) {
  Creer();
  const TEnregistrementExecutantEssai Executant(Services);
  ASSERT_TRUE(Gestion->Charger({}));
  // Nothing is recorded yet, so there is no executable to launch: the message is shown and no
  // exception comes out.
  Gestion->LancerServeurLocal(Guid1);
  EXPECT_EQ(Dialogue->Messages, QStringList{GestionServeurs_RS_ExecutableIntrouvable.Chaine()});

  // A server that never announces itself: a script carrying the console's version.
  const String Exe = Environnement.Chemin(u"relais"_s);
  QFile Script(Exe);
  ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
  // The marker sits in a shell comment, so the script passes for an executable of the right
  // version. With exec, the sleep takes the shell's place, and stopping the service leaves no
  // child behind.
  Script.write(QByteArray("#!/bin/sh\n# ") + MarqueurVersion + "2026.1\nexec sleep 30\n");
  Script.close();
  Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Enregistrer(u"RelaisA"_s);
  Gestion->ChargerServeursLocaux(false);
  // Enregistrer has recorded the test's own executable; the script is put in its place in the set.
  Gestion->GetServeur(u"RelaisA"_s)->SetCheminCompletExe(Exe);
  // Static, so that the lambda below can reach it without a capture.
  static Int64 Horloge;
  Horloge = 0;
  // Each reading moves the clock on by 1000, so the wait runs out after a number of readings and
  // not in real time.
  THorlogeApplication::Definir([] { return Horloge += 1000; });
  Gestion->LancerServeurLocal(Guid1);
  const String Service = ParametresServiceRelaisKiv(*Information, Guid1, Exe)->GetIdentifiant();
  EXPECT_EQ(Services->EtatDuServiceNT(Service), SERVICE_RUNNING);
  ASSERT_EQ(Executant->Demandes.size(), 1u);
  EXPECT_EQ(Executant->Demandes[0].ServiceWindows.Action, TypeGenreActionServiceWindows::GASW_CreationDemarrage);
  EXPECT_TRUE(Executant->Demandes[0].SansMessageReussite);
  // The two bounds show that the wait lasted its delay, and ended soon after it.
  EXPECT_GE(Horloge, DelaiDemarrageServeurLocal);
  EXPECT_LT(Horloge, 2 * DelaiDemarrageServeurLocal);
  // Stopped, then deleted, so that the second launch with the same GUID has to create and start
  // the service again.
  Services->Arreter(Service);
  Services->Supprimer(Service);

  // Without the right to execute, the file still reads as a compatible version, so the launch goes
  // as far as the start and fails there.
  ASSERT_TRUE(Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  // The message must name the executable, so that the user knows which one could not start.
  EXPECT_LEVE(Gestion->LancerServeurLocal(Guid1), EGestionServicesNT, Contient(Exe));
}

// The system service of a local relay through its action: installed and started while absent, started again
// once stopped, and not stopped without a session that has the right; a remote relay has no such action.
TEST_F(GestionServeursAdministresEssai, ActionServiceWindowsDUnRelaisLocal) {
  Creer();
  const TEnregistrementExecutantEssai Executant(Services);
  // The relay's action looks for the services in the dictionary, not in the set's own reference.
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionServicesNT::IID}, IRef<IInterface>(Services));
  // Takes the entry out even when an ASSERT leaves the test early.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionServicesNT::IID); });
  ASSERT_TRUE(Gestion->Charger({}));
  const String Exe = Environnement.Chemin(u"relais"_s);
  QFile Script(Exe);
  ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
  Script.write(QByteArray("#!/bin/sh\n# ") + MarqueurVersion + "2026.1\nexec sleep 30\n");
  Script.close();
  Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Computed first, so that the entry is recorded under the very name that the installation will
  // give the service.
  const String Service = ParametresServiceRelaisKiv(*Information, Guid1, Exe)->GetIdentifiant();
  Enregistrer(Service);
  Gestion->ChargerServeursLocaux(false);
  auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(Gestion->GetServeur(Service));
  ASSERT_NE(Relais, nullptr);
  Relais->SetCheminCompletExe(Exe);
  // Declared after Retrait and so destroyed before it: the script's service is stopped and deleted
  // while the services are still registered.
  const TALaSortie Arret([&] {
    Services->Arreter(Service);
    Services->Supprimer(Service);
  });
  // Each call brings the action up to date from the present state of the service, then gives its
  // label and its two flags as text.
  const auto Action = [Relais] {
    const TypeActionPrincipale A = Relais->MettreAJourActionServiceWindows();
    return QStringList{A.Libelle, A.Actif ? u"actif"_s : u"inactif"_s, A.Visible ? u"visible"_s : u"caché"_s};
  };
  using enum TypeGenreActionServiceWindows;

  // The state record's service field follows: 1 before the installation, 2 after.
  EXPECT_EQ(Action(), (QStringList{u"Installer le service Windows du relais"_s, u"actif"_s, u"visible"_s}));
  EXPECT_EQ(Relais->GetEtat().ServiceWindows, 1);
  Relais->ExecuterActionServiceWindows();
  ASSERT_EQ(Executant->Demandes.size(), 1u);
  EXPECT_EQ(Executant->Demandes[0].ServiceWindows.Action, GASW_CreationDemarrage);
  EXPECT_EQ(Services->EtatDuServiceNT(Service), SERVICE_RUNNING);
  EXPECT_EQ(Action(), (QStringList{u"Arrêter le service Windows du relais"_s, u"actif"_s, u"visible"_s}));
  EXPECT_EQ(Relais->GetEtat().ServiceWindows, 2);

  // Nobody logged in with the right to stop the server: the service runs on.
  Relais->ExecuterActionServiceWindows();
  // Still the one request from the installation: the refusal comes before anything is asked of the
  // service, and the user gets a message.
  EXPECT_EQ(Executant->Demandes.size(), 1u);
  EXPECT_FALSE(Dialogue->Messages.isEmpty());
  EXPECT_EQ(Services->EtatDuServiceNT(Service), SERVICE_RUNNING);

  // Stopped directly, without the action, which has to notice it at its next update.
  Services->Arreter(Service);
  EXPECT_EQ(Action(), (QStringList{u"Démarrer le service Windows du relais"_s, u"actif"_s, u"visible"_s}));
  Relais->ExecuterActionServiceWindows();
  ASSERT_EQ(Executant->Demandes.size(), 2u);
  // The service is already installed, so this is a plain start and no longer a creation.
  EXPECT_EQ(Executant->Demandes[1].ServiceWindows.Action, GASW_Demarrage);
  EXPECT_EQ(Services->EtatDuServiceNT(Service), SERVICE_RUNNING);
}

// A remote relay hides the action and leaves the service field of its state at 0, where a local
// one has 1 or 2.
TEST_F(GestionServeursAdministresEssai, PasDeServiceWindowsPourUnRelaisDistant) {
  EcrireListeDistante(ServeurDistant(u"Alpha"_s, u"127.0.0.1"_s));
  Creer();
  ASSERT_TRUE(Gestion->Charger({}));
  ASSERT_EQ(Gestion->GetServeurs().size(), 1u);
  auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(Gestion->GetServeurs().front());
  ASSERT_NE(Relais, nullptr);
  EXPECT_FALSE(Relais->MettreAJourActionServiceWindows().Visible);
  EXPECT_EQ(Relais->GetEtat().ServiceWindows, 0);
  // Executing the hidden action must do no harm: an exception here would fail the test.
  Relais->ExecuterActionServiceWindows();
}
