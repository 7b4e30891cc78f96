// The machine-administration page over a private machine: the relays' listening settings changed by the
// administration helper run as root with a test configuration, the product's services in a folder of units,
// each service change handed to the application's carrier (the tests' one, or the helper's), the boxes kept
// by the message journal.
#include "services/configadmin/FrameConfigAdminWindows.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "controles/menus/ZvPopupMenu.h"
#include "gui/securite/EditeurSddl.h"
#include "gui/securite/ListeTextes.h"
#include "gui/serveurs/ExecutantConfigAdminAide.h"
#include "securite/certificats/MagasinCertificats.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "serveurs/servicesnt/GestionServicesNTDossierUnites.h"
#include "services/configadmin/AfficheurConfigAdminWindows.h"
#include "plateforme/ALaSortie.h"
#include "support/ChaineEssai.h"
#include "support/AttenteEssai.h"
#include "support/Environnement.h"
#include "support/ExecutantConfigAdminWindowsEssai.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/SourisEssai.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/formes/Application.h"
#include "vcl/menus/Menus.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

using enum TypeAffichageConfigAdminWindows;
using enum TypeGenreActionServiceWindows;

// The helper's carrier, as the console registers it, for the scope.
class TEnregistrementExecutantAide {
public:
  // Registers the carrier under its interface's IID, where the page finds it when a service has to
  // be changed. The object must outlive each page action that relies on it, since its destructor
  // removes the registration.
  explicit TEnregistrementExecutantAide(const TAppelAideAdmin& AAide) {
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IExecutantConfigAdminWindows::IID},
        IRef<IExecutantConfigAdminWindows>(Creer<TExecutantConfigAdminAide>(AAide)));
  }
  ~TEnregistrementExecutantAide() {
    TSingletonDictionnaireExtensions::SupprimerExtension(IExecutantConfigAdminWindows::IID);
  }
  // A copy would remove the registration when it is destroyed, while the first object still counts
  // on it.
  TEnregistrementExecutantAide(const TEnregistrementExecutantAide&) = delete;
  TEnregistrementExecutantAide& operator=(const TEnregistrementExecutantAide&) = delete;
};

// Gives each test a private machine seen from two sides: the helper, through config.json, and
// Services, directly. Both work on the same folder of units, so a test can prepare a state through
// one and check through the other what the page did. The page itself is built on demand by Page,
// once that state is in place.
class TConfigAdminWindowsEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    // Skipping in SetUp skips the test's body too, so nothing runs with a half-prepared machine.
    if (::geteuid() != 0) GTEST_SKIP() << "l'assistant d'administration ne s'essaie qu'en root";
    QFile Config(Chemin(u"config.json"_s));
    ASSERT_TRUE(Config.open(QIODevice::WriteOnly));
    // The paths must match the fixture's: Unites is the folder that Services uses, and Donnees is
    // the only place under which the helper accepts to change a folder's rights. The file is
    // flushed when Config goes out of scope, before a test's body first calls the helper.
    Config.write(u"{\"Machine\": \"%1\", \"Compte\": \"daemon\", \"Unites\": \"%2\", \"Systemd\": false, "
                 u"\"Donnees\": \"%3\", \"Groupe\": \"daemon\", \"Installation\": \"/usr/bin\"}"_s
                     .arg(Chemin(u"machine"_s), Chemin(u"unites"_s), Chemin(u"donnees"_s))
                     .toUtf8());
    // Only the root of the data is made here; folders below it, such as donnees/Commun, are left
    // for the requests to create.
    QDir().mkpath(Chemin(u"donnees"_s));
    Attente.Pas = [] { QThread::msleep(10); };
    // With 10 ms a step, 3000 steps come to about 30 seconds.
    Attente.MaxPas = 3000;
  }

  TAppelAideAdmin Aide() const {
    // Each call describes the same command: the helper's program with this test's configuration,
    // so no call touches the real machine's settings.
    return TAppelAideAdmin({QStringLiteral(AIDE_ADMIN), u"--config"_s, Chemin(u"config.json"_s)});
  }

  TFrameConfigAdminWindows& Page(bool AAdministrateur) {
    // The new page is built before the former one is let go, because the argument is evaluated
    // before emplace runs. A reference returned by an earlier call must not be used after this
    // one.
    FPage.emplace(new TFrameConfigAdminWindows(
        nullptr, TContexteConfigAdminWindows{AAdministrateur, Aide(), TStockConfigHttp(), Services}));
    return *FPage->Get();
  }

  // The page's queued messages shown.
  void Montrer() { Application().ProcessMessages(); }

  void Reserver(const String& APrefixe, const String& ASddl = u"D:(A;;GX;;;BU)"_s) {
    // Goes through the helper and not through a page, so a reservation is in place before the page
    // reads the machine. The default rights let the built-in users listen on the prefix.
    TAdminConfigHttp(TStockConfigHttp(), Aide()).CreerReservation(TypeReservationUrl::De(APrefixe, ASddl));
  }
  QStringList SddlReserves() const {
    QStringList Resultat;
    // Asks the helper again on each call instead of reading the page's list, so a test compares
    // what the machine holds and not what the window believes. Each entry is the prefix, a space,
    // then the rights.
    for (const TypeReservationUrl& Reservation : TAdminConfigHttp(TStockConfigHttp(), Aide()).ListerReservationsUrl())
      Resultat.append(Reservation.PrefixeUrl + u' ' + Reservation.Sddl);
    return Resultat;
  }

  // A product service in the folder of units, running "sh -c ACommande" once started.
  void Installer(const String& ANom, const String& ATitre, const String& ACommande) {
    // The service is written straight into the folder of units, without the helper's checks, and
    // stays stopped. Its command ends with -svc, which is added to the arguments given here; after
    // "sh -c" the shell takes it as the name of the script, so it does not change what runs. A
    // failed assertion leaves this method only, not the test that called it.
    ASSERT_TRUE(TServiceControlManager::InstallerServiceNT(*Services, ANom, ATitre, u"Description de "_s + ATitre,
                                                           u"/bin/sh"_s, {u"-c"_s, ACommande}, String(), {}, true));
  }
  void Demarrer(const String& ANom) {
    Cardinal Etat = 0;
    Cardinal Code = 0;
    // Waits through Attente for the service to run, so the caller can count on the running state
    // as soon as this returns.
    ASSERT_TRUE(TServiceControlManager::ChangerEtatServiceNT(*Services, ANom, SERVICE_RUNNING, Attente, Etat, Code));
  }

  TJournalMessages Messages;
  TAttenteEssai Attente;
  IRef<IGestionServicesNT> Services{Creer<TGestionServicesNTDossierUnites>(Chemin(u"unites"_s), 2000)};

private:
  // Declared last, so destroyed first: the page goes while the services, the wait and the message
  // journal that it uses are still alive.
  std::optional<TPossede<TFrameConfigAdminWindows>> FPage;
};

TypeParamConfigAdminWindows Demande(TypeAffichagesConfigAdminWindows AAffichages) {
  TypeParamConfigAdminWindows Resultat;
  Resultat.Affichages = AAffichages;
  // The journal keeps a box as its text, " | ", then its title. A message that ends with "Essai"
  // therefore took its title from the request, and one with nothing after the bar had none.
  Resultat.Titre = u"Essai"_s;
  return Resultat;
}

const String Consultation =
    u"Il faut être administrateur Windows pour modifier ces paramètres, vous ne pourrez que les consulter. | "_s;

}  // namespace

// Without the administrator's rights the settings show, and nothing that changes them can be used.
TEST_F(TConfigAdminWindowsEssai, LectureSeuleSansDroits) {
  // The reservation and the service are made before the page exists, because it fills its lists in
  // InitialiserConfiguration. They remain for both rounds, so the only difference between these is
  // the administrator flag.
  Reserver(u"http://+:80/relais/"_s);
  Installer(u"Relais7Service1A"_s, u"Relais"_s, u"sleep 30"_s);
  for (const bool Administrateur : {false, true}) {
    SCOPED_TRACE(Administrateur ? "administrateur" : "utilisateur");
    Messages.Journal.clear();
    TFrameConfigAdminWindows& LPage = Page(Administrateur);
    EXPECT_TRUE(LPage.InitialiserConfiguration(Demande({cawServeurHttp, cawServices}), &Attente));
    // The page posts its opening message instead of showing it at once; without this turn of the
    // message loop the journal would still be empty.
    Montrer();
    EXPECT_EQ(LPage.ListeReservations().GetLignes().size(), 1);
    EXPECT_EQ(LPage.ListeServices().GetLignes().size(), 1);
    EXPECT_EQ(Messages.Journal, Administrateur ? QStringList() : QStringList{Consultation});
    // The buttons are hidden through the panel that holds them, so it is the parent's visibility
    // that is checked.
    EXPECT_EQ(LPage.BtnReserver().GetParent()->GetVisible(), Administrateur);
    EXPECT_EQ(LPage.BtnLancer().GetParent()->GetVisible(), Administrateur);
    // The menu is emptied for a plain user and not just disabled: three actions for the
    // administrator, none otherwise.
    EXPECT_EQ(LPage.MenuServices().Items()->Count(), Administrateur ? 3 : 0);
    // Certificates are viewed by all; reservations and bindings are deleted and edited by the administrator.
    EXPECT_EQ(LPage.GrilleReservations().GetKivOptions().Contient(TKivOption::AvecSuppression), Administrateur);
    EXPECT_EQ(LPage.GrilleReservations().GetKivOptions().Contient(TKivOption::AvecModification), Administrateur);
    EXPECT_EQ(LPage.GrilleLiaisons().GetKivOptions().Contient(TKivOption::AvecSuppression), Administrateur);
    EXPECT_TRUE(LPage.GrilleLiaisons().GetKivOptions().Contient(TKivOption::AvecModification));
    for (TControl* const Controle :
         std::initializer_list<TControl*>{&LPage.EdPortTcp(), &LPage.CbHote(), &LPage.CbDefautIpV4(),
                                          &LPage.BtnCreerLiaisons(), &LPage.BtnAssistantImportCertificats()})
      EXPECT_EQ(Controle->GetEnabled(), Administrateur) << Controle->GetName().toStdString();
  }
}

// What a request asks at the opening: each case's return (a tab left to show) and its messages, errors first
// whatever their order, none lost.
TEST_F(TConfigAdminWindowsEssai, TravailDeLaDemande) {
  // This single reservation is what the cases below run into: it makes one prefix already reserved
  // and puts another in conflict, and their common check expects it to remain the only one.
  Reserver(u"https://+:8443/relais/"_s);
  const TEnregistrementExecutantAide Executant(Aide());
  struct Cas {
    const char* Nom;
    bool Administrateur;
    TypeParamConfigAdminWindows Demande;
    bool Resultat;
    QStringList Journal;
  };
  // No tab is asked for: once the folder's rights are set nothing is left to show, and the opening
  // returns false.
  TypeParamConfigAdminWindows Dossier = Demande({});
  Dossier.DossierConfig = Chemin(u"donnees/Commun"_s);
  TypeParamConfigAdminWindows DejaReserve = Demande({cawServeurHttp});
  DejaReserve.UrlAReserver = u"https://+:8443/relais/"_s;
  TypeParamConfigAdminWindows DejaReserveUtilisateur = DejaReserve;
  // A user who asks for a prefix not yet reserved gets the same warning as the others, but in a
  // box that bears the request's title. Compare with the case before, where the prefix already
  // exists and the title stays empty.
  TypeParamConfigAdminWindows AReserverUtilisateur = Demande({cawServeurHttp});
  AReserverUtilisateur.UrlAReserver = u"http://+:8080/nouveau/"_s;
  TypeParamConfigAdminWindows DossierEtConflit = Dossier;
  DossierEtConflit.DossierConfig = Chemin(u"donnees/Autre"_s);
  // Port 8443 is already reserved for https, so asking for it in http is a conflict. That leaves
  // something to settle: the opening returns true although the request names no tab.
  DossierEtConflit.UrlAReserver = u"http://+:8443/relais/"_s;
  TypeParamConfigAdminWindows DossierHors = Demande({});
  // This folder lies beside the data folder, not under it, so the helper refuses it. Two boxes
  // follow: the helper's reason first, then the page's own failure message with the request's
  // title.
  DossierHors.DossierConfig = Chemin(u"ailleurs"_s);
  const Cas LCas[] = {
      {"dossier seul",
       true,
       Dossier,
       false,
       {u"Les droits sur le dossier \"%1\" ont été modifiés avec succès | "_s.arg(Dossier.DossierConfig)}},
      {"préfixe déjà réservé",
       true,
       DejaReserve,
       true,
       {u"Le préfixe d'URL https://+:8443/relais/ est déjà réservé. | "_s}},
      {"préfixe déjà réservé, utilisateur", false, DejaReserveUtilisateur, true, {Consultation}},
      {"préfixe à réserver, utilisateur",
       false,
       AReserverUtilisateur,
       true,
       {u"Il faut être administrateur Windows pour modifier ces paramètres, vous ne pourrez que les consulter. | "
        u"Essai"_s}},
      // One message waits at a time: the first posted is the one shown.
      {"dossier puis préfixe en conflit",
       true,
       DossierEtConflit,
       true,
       {u"Les droits sur le dossier \"%1\" ont été modifiés avec succès | "_s.arg(DossierEtConflit.DossierConfig)}},
      {"dossier refusé",
       true,
       DossierHors,
       false,
       {u"La modification de la machine n'a pas été faite : Refusé : le dossier « %1 » n'est pas sous le dossier des "
        u"données | "_s.arg(DossierHors.DossierConfig),
        u"Échec de la modification des droits sur le dossier \"%1\" | Essai"_s.arg(DossierHors.DossierConfig)}},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    Messages.Journal.clear();
    TFrameConfigAdminWindows& LPage = Page(C.Administrateur);
    // The work is done inside this call, on a new page for each case; the result only says whether
    // a window still has something to show.
    EXPECT_EQ(LPage.InitialiserConfiguration(C.Demande, &Attente), C.Resultat);
    Montrer();
    EXPECT_EQ(Messages.Journal, C.Journal);
    // Nothing else was reserved, and the reservation asked for is the one selected.
    EXPECT_EQ(TAdminConfigHttp(TStockConfigHttp(), Aide()).ListerReservationsUrl().size(), 1);
    if (C.Demande.UrlAReserver == u"https://+:8443/relais/"_s) {
      // The page selects the row of the prefix asked for and copies its port, 8443, into the field
      // used to create bindings.
      EXPECT_EQ(LPage.ListeReservations().GetLigneSelectionnee(), 0);
      EXPECT_EQ(LPage.EdPortTcp().GetValue(), 8443);
    }
  }
  struct stat Etat {};
  ASSERT_EQ(::stat(QFile::encodeName(Dossier.DossierConfig).constData(), &Etat), 0);
  // The mask drops the file type. The owner and the group have full access, others none, and the
  // leading 2 is the set-group-ID bit, by which files made in the folder take its group.
  EXPECT_EQ(Etat.st_mode & 07777, 02770u);
  // The group is the one that config.json names under Groupe.
  EXPECT_EQ(Etat.st_gid, ::getgrnam("daemon")->gr_gid);
  // The refusal comes before any work: the folder was not even created.
  EXPECT_FALSE(QFileInfo::exists(DossierHors.DossierConfig));
}

// The actions follow the selection: stopped services can be started and deleted, running ones stopped; the
// list's pop-up menu and the buttons say the same.
TEST_F(TConfigAdminWindowsEssai, ActionsSelonLaSelection) {
  Installer(u"Relais7Service1"_s, u"A"_s, u"sleep 30"_s);
  Installer(u"Relais7Service2"_s, u"B"_s, u"sleep 30"_s);
  Installer(u"Relais7Service3"_s, u"C"_s, u"sleep 30"_s);
  // Only C runs, so rows 0 and 1 are stopped and row 2 is running; the cases below rest on this
  // order.
  Demarrer(u"Relais7Service3"_s);
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServices}), &Attente));
  struct Cas {
    QList<Integer> Lignes;
    QString Lancer, Arreter, Supprimer;
    bool LancerActif, ArreterActif, SupprimerActif;
    QString Executable;
  };
  // A caption counts the services its action can apply to, not the rows selected. With rows 0, 1
  // and 2, two stopped services give the plural for starting and deleting, while the single
  // running one keeps the singular for stopping. With nothing selected the captions are singular
  // and all three actions are disabled.
  const Cas LCas[] = {
      {{}, u"Lancer le service"_s, u"Arrêter le service"_s, u"Supprimer le service"_s, false, false, false, QString()},
      {{0},
       u"Lancer le service"_s,
       u"Arrêter le service"_s,
       u"Supprimer le service"_s,
       true,
       false,
       true,
       u"\"/bin/sh\" -c \"sleep 30\" -svc"_s},
      {{0, 1, 2},
       u"Lancer les services"_s,
       u"Arrêter le service"_s,
       u"Supprimer les services"_s,
       true,
       true,
       true,
       u"3 services sélectionnés"_s},
      {{2},
       u"Lancer le service"_s,
       u"Arrêter le service"_s,
       u"Supprimer le service"_s,
       false,
       true,
       false,
       u"\"/bin/sh\" -c \"sleep 30\" -svc"_s},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Lignes.size());
    LPage.SelectionnerServices(C.Lignes);
    EXPECT_EQ(LPage.BtnLancer().GetCaption(), C.Lancer);
    EXPECT_EQ(LPage.BtnArreter().GetCaption(), C.Arreter);
    EXPECT_EQ(LPage.BtnSupprimer().GetCaption(), C.Supprimer);
    EXPECT_EQ(LPage.BtnLancer().GetEnabled(), C.LancerActif);
    EXPECT_EQ(LPage.BtnArreter().GetEnabled(), C.ArreterActif);
    EXPECT_EQ(LPage.BtnSupprimer().GetEnabled(), C.SupprimerActif);
    // A single row shows its command line, where the argument with a space is quoted; several rows
    // show only their number, in a disabled field.
    EXPECT_EQ(LPage.EditExecutable().GetText(), C.Executable);
    EXPECT_EQ(LPage.EditExecutable().GetEnabled(), C.Lignes.size() == 1);
    TMenuItem& Menu = *LPage.MenuServices().Items();
    ASSERT_EQ(Menu.Count(), 3);
    // Ties each menu entry to its button by position: 0 starts, 1 stops, 2 deletes. Inserting an
    // entry in the menu would shift these indexes, and the Items(1) clicked further down.
    for (const auto& [Item, Bouton] :
         {std::pair{0, &LPage.BtnLancer()}, std::pair{1, &LPage.BtnArreter()}, std::pair{2, &LPage.BtnSupprimer()}}) {
      EXPECT_EQ(Menu.Items(Item)->GetCaption(), Bouton->GetCaption());
      EXPECT_EQ(Menu.Items(Item)->GetEnabled(), Bouton->GetEnabled());
    }
  }
  // Stopping the running one from the pop-up menu, confirmed: the list shows what the machine holds afterwards.
  const TEnregistrementExecutantEssai Executant(Services);
  // All three rows are selected, yet the question below names only C: the stop leaves out the
  // services that are not running.
  LPage.SelectionnerServices({0, 1, 2});
  // The journal answers the page's questions from this list, in order; it must be filled before
  // the click that asks.
  Messages.Reponses = {mrYes};
  LPage.MenuServices().Items()->Items(1)->Click();
  EXPECT_EQ(Messages.Journal, QStringList{u"Voulez-vous vraiment arrêter le service Norvik - C ? | Essai"_s});
  // Read from the folder of units, so the stop is checked on the machine before the page's own
  // list is.
  EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(*Services, u"Relais7Service3"_s), SERVICE_STOPPED);
  EXPECT_EQ(LPage.ListeServices().GetLignes()[2][2], u"Arrêté"_s);
  EXPECT_FALSE(LPage.BtnArreter().GetEnabled());
}

// A start that fails tells why, by the status the service left with; the first failure ends the run.
TEST_F(TConfigAdminWindowsEssai, DemarrageEchoue) {
  const TEnregistrementExecutantEssai Executant(Services);
  struct Cas {
    int Statut;
    QString Message;
  };
  // Statuses 100, 101 and 102 each have a message of their own; 101 is also what StatutSortie
  // gives for RA_TropInstancesLancees. Status 3 stands for the other failures, which get the
  // general message with the service's name.
  const Cas LCas[] = {
      {100,
       u"L'application associée au service Norvik - S est en cours de mise à jour.\r\n\r\nVeuillez patienter | "_s},
      {101, u"Le nombre maximum d'instances de cette application est atteint sur ce poste | "_s},
      {102, u"Impossible de lancer 2 serveurs avec la même ligne de commande. | "_s},
      {3, u"L'opération sur le service Norvik - S n'a pas pu être effectuée ! | "_s},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Statut);
    // The service must be installed again in each round, since the status it leaves with is part
    // of its command. The first round finds nothing to remove.
    if (Services->ServiceNTEstInstalle(u"Relais7Service1"_s)) Services->Supprimer(u"Relais7Service1"_s);
    // The shell leaves at once with the status of the case, so the start fails without waiting for
    // the service to come up.
    Installer(u"Relais7Service1"_s, u"S"_s, u"exit "_s + QString::number(C.Statut));
    Installer(u"Relais7Service2"_s, u"T"_s, u"sleep 30"_s);
    TFrameConfigAdminWindows& LPage = Page(true);
    ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServices}), &Attente));
    // S comes first and fails. T could run, and is there to show that the page does not go on to
    // it.
    LPage.SelectionnerServices({0, 1});
    Messages.Journal.clear();
    Messages.Reponses = {mrYes};
    LPage.LancerServices();
    // Two boxes only: the question in the plural, as two services are selected, then the failure
    // of S. Nothing is said of T, which was never tried.
    EXPECT_EQ(Messages.Journal, (QStringList{u"Voulez-vous vraiment démarrer les services ? | Essai"_s, C.Message}));
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(*Services, u"Relais7Service2"_s), SERVICE_STOPPED);
    // Creating a service that already exists is refused, so T must go before the next round
    // installs it again.
    Services->Supprimer(u"Relais7Service2"_s);
  }
}

// The helper refuses a service that is not the product's: its words are shown, then the page's, and nothing
// changed.
TEST_F(TConfigAdminWindowsEssai, RefusDeLAide) {
  // The refusal is the helper's own check, so this test needs its carrier and not the tests' one,
  // which works on Services.
  const TEnregistrementExecutantAide Executant(Aide());
  // Installed directly, past the helper; that is how a service foreign to the product can appear
  // in the page's list.
  Installer(u"etranger"_s, u"Étranger"_s, u"sleep 30"_s);
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServices}), &Attente));
  LPage.SelectionnerServices({0});
  Messages.Reponses = {mrYes};
  LPage.LancerServices();
  EXPECT_EQ(
      Messages.Journal,
      (QStringList{u"Voulez-vous vraiment démarrer le service Norvik - Étranger ? | Essai"_s,
                   u"La modification de la machine n'a pas été faite : Refusé : « etranger » n'est pas un service "
                   u"du produit | "_s,
                   u"L'opération sur le service Norvik - Étranger n'a pas pu être effectuée ! | "_s}));
  EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(*Services, u"etranger"_s), SERVICE_STOPPED);
}

// The request's service operation, carried out at the opening without a tab to show.
TEST_F(TConfigAdminWindowsEssai, OperationSurUnService) {
  const TEnregistrementExecutantEssai Executant(Services);
  // Builds a request without a tab, always for the same service, so what one case does is the
  // starting point of the next. The flags are off unless a case sets them.
  const auto Operation = [](TypeGenreActionServiceWindows AAction, bool ASilencieux = false,
                            bool ASansReussite = false) {
    TypeParamConfigAdminWindows Resultat = Demande({});
    Resultat.ModeSilencieux = ASilencieux;
    Resultat.SansMessageReussite = ASansReussite;
    Resultat.ServiceWindows.Action = AAction;
    Resultat.ServiceWindows.NomApplication = u"Relais"_s;
    Resultat.ServiceWindows.Definition.Nom = u"Relais7Service1"_s;
    Resultat.ServiceWindows.Definition.Titre = u"Relais"_s;
    Resultat.ServiceWindows.Definition.CheminExecutable = u"/bin/sh"_s;
    Resultat.ServiceWindows.Definition.Arguments = {u"-c"_s, u"sleep 30"_s};
    return Resultat;
  };
  struct Cas {
    const char* Nom;
    TypeParamConfigAdminWindows Demande;
    QStringList Journal;
    Cardinal Etat;
  };
  const String Renouveler = u"Veuillez renouveler l'opération plus tard. | "_s;
  // The order matters. The service is created, refused a second time, started, stopped, deleted,
  // then not found by the second deletion. Created and started in one request, it stays running
  // through the last two cases: an unknown action and a silent duplicate both fail without
  // touching it.
  const Cas LCas[] = {
      {"création",
       Operation(GASW_Creation),
       {u"Le service Windows Relais a bien été installé. Vous pouvez le démarrer. | "_s},
       SERVICE_STOPPED},
      {"création en double", Operation(GASW_Creation), {Renouveler}, SERVICE_STOPPED},
      {"démarrage", Operation(GASW_Demarrage), {}, SERVICE_RUNNING},
      {"arrêt sans message de réussite", Operation(GASW_Arret, false, true), {}, SERVICE_STOPPED},
      {"suppression",
       Operation(GASW_Suppression),
       {u"Le service Windows Relais a bien été désinstallé. | "_s},
       SERVICE_ETAT_INCONNU},
      {"suppression d'un absent", Operation(GASW_Suppression), {Renouveler}, SERVICE_ETAT_INCONNU},
      {"création et démarrage",
       Operation(GASW_CreationDemarrage),
       {u"Le service Windows Relais a bien été installé. Vous pouvez le démarrer. | "_s},
       SERVICE_RUNNING},
      {"action inconnue", Operation(TypeGenreActionServiceWindows(99)), {Renouveler}, SERVICE_RUNNING},
      {"création en double, silencieuse", Operation(GASW_Creation, true), {}, SERVICE_RUNNING},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    Messages.Journal.clear();
    // False because no tab is asked for, whether the operation succeeds or not; the outcome shows
    // only in the journal and in the service's state.
    EXPECT_FALSE(Page(true).InitialiserConfiguration(C.Demande, &Attente));
    Montrer();
    EXPECT_EQ(Messages.Journal, C.Journal);
    EXPECT_EQ(TServiceControlManager::EtatDuServiceNT(*Services, u"Relais7Service1"_s), C.Etat);
  }
  // The last cases leave the service running, so its process is stopped before the folder of units
  // disappears.
  Services->Arreter(u"Relais7Service1"_s);
}

// Closing after reserving an HTTPS prefix whose port has no binding asks first; kept open, the bindings tab
// comes to the front with the port.
TEST_F(TConfigAdminWindowsEssai, FermetureSansLiaison) {
  TypeParamConfigAdminWindows LDemande = Demande({cawServeurHttp});
  // Port 8444 has no binding on this machine, so an https prefix on it could not be served yet;
  // this is what the closing has to point out.
  LDemande.UrlAReserver = u"https://+:8444/relais/"_s;
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(LDemande, &Attente));
  Montrer();
  EXPECT_EQ(Messages.Journal, QStringList{u"Le préfixe d'URL https://+:8444/relais/ est maintenant réservé | "_s});
  // Moves the field away from 8444, so that finding 8444 there later proves that PeutFermer put it
  // back.
  LPage.EdPortTcp().SetValue(443);
  Messages.Journal.clear();
  // The first answer refuses to close and the second accepts, one for each call of PeutFermer
  // below.
  Messages.Reponses = {mrNo, mrYes};
  EXPECT_FALSE(LPage.PeutFermer());
  EXPECT_EQ(LPage.EdPortTcp().GetValue(), 8444);
  EXPECT_EQ(LPage.Onglets().GetActivePage(), &LPage.OngletLiaisons());
  // No binding was added in between, so the same question comes again; this time the answer lets
  // the window close.
  EXPECT_TRUE(LPage.PeutFermer());
  const String Question = u"Aucune liaison avec un certificat n'a été définie pour le port 8444.\r\nSouhaitez-vous "
                          u"malgré tout fermer cette fenêtre ? | Essai"_s;
  EXPECT_EQ(Messages.Journal, (QStringList{Question, Question}));
}

// New bindings from a certificate of the machine's store, one row a case on the same page: the checks before
// the choice, the helper's work, the count in the message; then a deletion, confirmed.
TEST_F(TConfigAdminWindowsEssai, CreationEtSuppressionDeLiaisons) {
  // The authority goes into the ROOT store and the server's certificate, signed by it, into MY
  // with its private key. The chain then leads to an authority that this machine knows.
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  const IRef<ICertificat> Certificat =
      OuvrirMagasinSysteme(u"MY"_s, true)
          ->Ajouter(*CreerCertificat(CreerCertificatSigne(OptionsServeur(), Racine.get())), {});
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServeurHttp}), &Attente));
  bool Choix = true;
  // Takes the place of the certificate chooser. Choix is captured by reference, so each case
  // decides before CreerLiaisons whether a certificate comes back; a null reference means that
  // none was chosen.
  LPage.ChoisirCertificat = [&] { return Choix ? Certificat : IRef<ICertificat>(); };
  struct Cas {
    const char* Nom;
    Word Port;
    const char16_t* Hote;
    bool IpV4, IpV6, Choisi;
    QString Message;
    qsizetype Liaisons;
  };
  // Liaisons is the total after the case, as the page and its machine are kept from one to the
  // next. The first three cases create nothing, the host adds one, and the IP v4 and v6 defaults
  // add two more, hence 3. A host made of one space counts as empty.
  const Cas LCas[] = {
      {"hôte vide", 8443, u" ", false, false, true,
       u"Vous devez spécifier l'hôte pour lequel vous souhaitez créer une liaison avec un certificat. | Essai"_s, 0},
      {"hôte que le certificat ne couvre pas", 8443, u"autre.exemple.fr", false, false, true,
       u"Ce certificat ne peut pas être utilisé pour identifier l'hôte autre.exemple.fr. | Essai"_s, 0},
      {"aucun certificat choisi", 8443, u"localhost", false, false, false, QString(), 0},
      {"hôte", 8443, u" LocalHost ", false, false, true, u"Liaison créée avec succès | "_s, 1},
      {"IP v4 et v6", 8444, nullptr, true, true, true, u"Liaisons créées avec succès | "_s, 3},
  };
  for (const Cas& C : LCas) {
    SCOPED_TRACE(C.Nom);
    Messages.Journal.clear();
    Choix = C.Choisi;
    LPage.EdPortTcp().SetValue(C.Port);
    // A null host leaves the box unchecked, so that only the default IP bindings are created; the
    // space of the first case keeps it checked, which is what brings up the message about the
    // missing host.
    LPage.CbHote().SetChecked(C.Hote != nullptr);
    LPage.EdHote().SetText(C.Hote ? String::fromUtf16(C.Hote) : String());
    LPage.CbDefautIpV4().SetChecked(C.IpV4);
    LPage.CbDefautIpV6().SetChecked(C.IpV6);
    LPage.CreerLiaisons();
    // No message is expected when no certificate was chosen: giving up is not an error.
    EXPECT_EQ(Messages.Journal, C.Message.isEmpty() ? QStringList() : QStringList{C.Message});
    EXPECT_EQ(LPage.ListeLiaisons().GetLignes().size(), C.Liaisons);
  }
  // The host was typed as " LocalHost "; it is stored without its spaces and in lower case.
  EXPECT_EQ(LPage.ListeLiaisons().GetLignes().first().first(), u"localhost"_s);
  TZvSkinListe& Grille = LPage.GrilleLiaisons();
  // The handler is called directly, without a drag. Grid rows include the titles, so the first
  // binding is at index GetFixedRows.
  EXPECT_EQ(Grille.OnDragTitle(&Grille, 0, Grille.GetFixedRows()), u"localhost:8443 ↔ Norvik essai, localhost"_s);
  LPage.ListeLiaisons().Selectionner(0);
  Messages.Journal.clear();
  Messages.Reponses = {mrYes};
  LPage.SupprimerLiaisonSelectionnee();
  EXPECT_EQ(
      Messages.Journal,
      (QStringList{u"Confirmez-vous la suppression de cette liaison avec le certificat Norvik essai, localhost ? | "
                   u"Essai"_s,
                   u"La liaison avec le certificat Norvik essai, localhost a été supprimée. | "_s}));
  // Three bindings less the one deleted, as the helper counts them on the machine and not as the
  // page lists them.
  EXPECT_EQ(TAdminConfigHttp(TStockConfigHttp(), Aide()).ListerLiaisonsCertificats().size(), 2);
}

// Each reservation row is as high as its rights have lines; its drag text is its prefix.
TEST_F(TConfigAdminWindowsEssai, LignesDesReservations) {
  Reserver(u"http://+:80/relais/"_s);
  // Three entries, so three lines of text: GA gives listening and delegating, GX listening alone,
  // and the refusal of GW takes delegating away from everyone.
  Reserver(u"http://+:8080/relais/"_s, u"D:(A;;GA;;;SY)(A;;GX;;;BU)(D;;GW;;;WD)"_s);
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServeurHttp}), &Attente));
  TZvSkinListe& Grille = LPage.GrilleReservations();
  // Row n of the list is row Titres + n of the grid, since the title rows come first.
  const Integer Titres = Grille.GetFixedRows();
  const Integer Hauteur = Grille.GetDefaultRowHeight();
  ASSERT_EQ(LPage.ListeReservations().GetLignes().size(), 2);
  EXPECT_EQ(LPage.ListeReservations().GetLignes()[1][1],
            u"AUTORITE NT\\Système peut écouter et déléguer\r\nBUILTIN\\Utilisateurs peut écouter\r\n"
            u"Tout le monde ne peut pas déléguer"_s);
  EXPECT_EQ(Grille.GetHauteurLigne(Titres), Hauteur);
  // The second reservation has three lines of rights, hence three times the default height; the
  // first has one and keeps it.
  EXPECT_EQ(Grille.GetHauteurLigne(Titres + 1), 3 * Hauteur);
  EXPECT_EQ(Grille.OnDragTitle(&Grille, 0, Titres + 1), u"http://+:8080/relais/"_s);
}

// The rights of a reservation edited in the access-control editor: both rights of an account are written back
// as one; cancelled, nothing changes; a reservation that cannot be made again keeps its former rights.
TEST_F(TConfigAdminWindowsEssai, DroitsDUneReservation) {
  // The system account has both rights and the users only listening; the first edit below gives
  // them the second right.
  Reserver(u"http://+:8080/relais/"_s, u"D:(A;;GA;;;SY)(A;;GX;;;BU)"_s);
  TFrameConfigAdminWindows& LPage = Page(true);
  ASSERT_TRUE(LPage.InitialiserConfiguration(Demande({cawServeurHttp}), &Attente));
  LPage.ListeReservations().Selectionner(0);
  // The editor's modal loop is the application's nested wait.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  // Declared after Boucle, so it runs before Boucle is destroyed: the registered wait never
  // outlives the loop it refers to.
  const TALaSortie Retrait([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  String Titre;
  QStringList Comptes;
  // Set before the call that opens the editor, because that call returns only once the editor is
  // closed; all the clicks have to come from here.
  QuandModaleOuverte<TEditeurSddl>([&](TEditeurSddl& AEditeur) {
    Titre = AEditeur.GetCaption();
    Comptes = AEditeur.GetComptes();
    // Account 1 is BU, which holds GX. Ticking its second right adds delegating to listening, and
    // the two are written back as GA instead of two separate rights.
    AEditeur.ChoisirCompte(1);
    Cliquer(*AEditeur.GetCaseAutoriser(1));
    Cliquer(*AEditeur.GetBoutonValider());
  });
  LPage.ModifierDroitsReservationSelectionnee();
  EXPECT_EQ(Titre, u"Autorisations pour http://+:8080/relais/"_s);
  EXPECT_EQ(Comptes, (QStringList{u"SY"_s, u"BU"_s}));
  EXPECT_EQ(SddlReserves(), QStringList{u"http://+:8080/relais/ D:(A;;GA;;;SY)(A;;GA;;;BU)"_s});
  EXPECT_EQ(LPage.ListeReservations().GetLignes()[0][1],
            u"AUTORITE NT\\Système peut écouter et déléguer\r\nBUILTIN\\Utilisateurs peut écouter et déléguer"_s);
  // The list was filled again after the change, yet the edited row is still the one selected.
  EXPECT_EQ(LPage.ListeReservations().GetLigneSelectionnee(), 0);

  QuandModaleOuverte<TEditeurSddl>([](TEditeurSddl& AEditeur) {
    AEditeur.ChoisirCompte(0);
    // Makes a real change before cancelling, so that the unchanged rights below show that the
    // cancellation discards it.
    Cliquer(*AEditeur.GetCaseRefuser(0));
    Cliquer(*AEditeur.GetBoutonAnnuler());
  });
  LPage.ModifierDroitsReservationSelectionnee();
  EXPECT_EQ(SddlReserves(), QStringList{u"http://+:8080/relais/ D:(A;;GA;;;SY)(A;;GA;;;BU)"_s});

  // Rights that the listening settings refuse.
  LPage.EditerSddl = [](const String&, String& ASddl, const QList<TypeDroitAcces>&) {
    // The closing parenthesis is missing, so this text cannot be read as rights. Returning true
    // stands for an editor that was validated, which makes the page go on and try to write it.
    ASddl = u"D:(A;;GX;;;BU"_s;
    return true;
  };
  LPage.ModifierDroitsReservationSelectionnee();
  // The failure leaves the reservation as it was, with the rights of the first edit.
  EXPECT_EQ(SddlReserves(), QStringList{u"http://+:8080/relais/ D:(A;;GA;;;SY)(A;;GA;;;BU)"_s});
  // The journal was not cleared during this test, so a size of 1 also shows that the successful
  // edit and the cancelled one brought up no box.
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal.first().startsWith(u"La réservation du préfixe d'URL http://+:8080/relais/ a échoué"_s))
      << Messages.Journal.first().toStdString();
  EXPECT_EQ(LPage.ListeReservations().GetLignes().size(), 1);
}

// The console's requests (a server's service installed, started or deleted, the folder rights of the start-up,
// the proxy settings copied as the system's) go through the window, which hands the work to the helper and tells how it went under the request's flags;
// the helper of the test's configuration answers. One message at a time: a start that fails by the update
// under way says so, and the request's own failure notice that follows is dropped.
TEST_F(TConfigAdminWindowsEssai, LesDemandesDeLaConsolePassentParLaFenetre) {
  const TEnregistrementExecutantAide Executant(Aide());
  // The requests open their window through this object. The function given to it builds the
  // context anew, with the administrator's rights and this test's helper and services, in place of
  // what the console would supply.
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IAfficheurConfigAdminWindows::IID},
      IRef<IAfficheurConfigAdminWindows>(Creer<TAfficheurConfigAdminWindows>([this] {
        return TContexteConfigAdminWindows{true, Aide(), TStockConfigHttp(), Services};
      })));
  // The dictionary refers to a member of the fixture, so Retrait has to take it out before the
  // fixture is destroyed.
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID}, IRef<IAttente>(&Attente));
  // Runs however the test ends, so a failed assertion leaves neither a registration nor a service
  // behind.
  const TALaSortie Retrait([this] {
    for (const String& Nom : {u"Relais7Service1"_s, u"Relais7Service2"_s})
      if (Services->ServiceNTEstInstalle(Nom)) {
        // A service may still be running its "sleep 30"; it is stopped first so that no process
        // survives its unit.
        Services->Arreter(Nom);
        Services->Supprimer(Nom);
      }
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IAfficheurConfigAdminWindows::IID);
  });
  // Builds the request to install a service named ANom that runs ACommande, with the two flags
  // that decide which messages are shown.
  const auto Creation = [](const String& ANom, const String& ACommande, bool ASilencieux, bool ASansReussite) {
    TypeParamConfigAdminWindows Resultat;
    Resultat.ModeSilencieux = ASilencieux;
    Resultat.SansMessageReussite = ASansReussite;
    Resultat.ServiceWindows.Action = GASW_Creation;
    Resultat.ServiceWindows.NomApplication = u"Relais"_s;
    Resultat.ServiceWindows.Definition.Nom = ANom;
    Resultat.ServiceWindows.Definition.Titre = u"Relais"_s;
    Resultat.ServiceWindows.Definition.CheminExecutable = u"/bin/sh"_s;
    Resultat.ServiceWindows.Definition.Arguments = {u"-c"_s, ACommande};
    return Resultat;
  };
  TypeParamConfigAdminWindows Droits;
  Droits.Titre = u"Attribution des droits"_s;
  Droits.DossierConfig = Chemin(u"donnees/Societe"_s);
  // The machine's hive, the helper's (its configuration) and this process's.
  const TVariableEnvironnement Machine("NORVIK_REGISTRE_MACHINE", QFile::encodeName(Chemin(u"machine"_s)));
  // Only the server changes between the two uses: "p:3128" is accepted and "ftp=p:21" is refused
  // by the helper.
  const auto CopieProxy = [](const String& AServeur) {
    TypeParamConfigAdminWindows Resultat;
    Resultat.Titre = u"Configuration HTTP"_s;
    Resultat.ChangerConfigHttpSysteme = true;
    Resultat.ConfigProxySysteme = {WINHTTP_ACCESS_TYPE_NAMED_PROXY, AServeur, u"<local>"_s};
    return Resultat;
  };
  const String Installe = u"Le service Windows Relais a bien été installé. Vous pouvez le démarrer. | "_s;
  const String Renouveler = u"Veuillez renouveler l'opération plus tard. | "_s;
  // These words come from the helper's refusal, so they also show for a silent request; the silent
  // flag only removes the request's own notice, Renouveler.
  const String Refus =
      u"La modification de la machine n'a pas été faite : Refusé : « etranger » n'est pas un service du produit | "_s;
  struct LCas {
    const char* Nom;
    std::function<void()> Demande;
    QStringList Journal;
  };
  // The cases follow one another on the same machine. Relais7Service1 is installed with "exit
  // 100", so its later start fails as an update under way, while Relais7Service2, with "sleep 30",
  // starts without a message. The deletion message has two spaces in a row because that request
  // gives no application name.
  const LCas Cas[] = {
      {"installation",
       [&] { ExecuterDemandeConfigAdminWindows(Creation(u"Relais7Service1"_s, u"exit 100"_s, false, false)); },
       {Installe}},
      {"installation sans message de réussite",
       [&] { ExecuterDemandeConfigAdminWindows(Creation(u"Relais7Service2"_s, u"sleep 30"_s, false, true)); },
       {}},
      {"installation refusée",
       [&] { ExecuterDemandeConfigAdminWindows(Creation(u"etranger"_s, u"sleep 30"_s, false, false)); },
       {Refus, Renouveler}},
      {"installation refusée, silencieuse",
       [&] { ExecuterDemandeConfigAdminWindows(Creation(u"etranger"_s, u"sleep 30"_s, true, false)); },
       {Refus}},
      {"démarrage pendant la mise à jour",
       [] { DemanderDemarrageServiceWindows(u"Relais7Service1"_s, false, true); },
       {u"L'application associée au service Norvik - Relais est en cours de mise à jour.\r\n\r\nVeuillez patienter | "_s}},
      {"démarrage", [] { DemanderDemarrageServiceWindows(u"Relais7Service2"_s, false, false); }, {}},
      {"suppression",
       [] { DemanderSuppressionServiceWindows(u"Relais7Service1"_s, false, false); },
       {u"Le service Windows  a bien été désinstallé. | "_s}},
      {"suppression silencieuse", [] { DemanderSuppressionServiceWindows(u"Relais7Service2"_s, true, false); }, {}},
      {"droits du dossier seuls",
       [&] { ExecuterDemandeConfigAdminWindows(Droits); },
       {u"Les droits sur le dossier \"%1\" ont été modifiés avec succès | "_s.arg(Droits.DossierConfig)}},
      {"copie des paramètres de proxy", [&] { ExecuterDemandeConfigAdminWindows(CopieProxy(u"p:3128"_s)); }, {}},
      {"copie refusée",
       [&] { ExecuterDemandeConfigAdminWindows(CopieProxy(u"ftp=p:21"_s)); },
       {u"La modification de la machine n'a pas été faite : Demande illisible : Paramètres de proxy refusés : « "
        u"ftp=p:21 » n'est pas un serveur proxy correct | "_s,
        u"Les paramètres de proxy par défaut du système n'ont pas été modifiés | Configuration HTTP"_s}},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Cleared before each request, so a case is compared only with the boxes that it brought up
    // itself.
    Messages.Journal.clear();
    C.Demande();
    EXPECT_EQ(Messages.Journal, C.Journal);
  }
  EXPECT_FALSE(Services->ServiceNTEstInstalle(u"Relais7Service1"_s));
  // Read in this process, from the same machine folder as the helper's. The refused copy came
  // after the accepted one, so finding "p:3128" also shows that the refusal overwrote nothing.
  EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut(), CopieProxy(u"p:3128"_s).ConfigProxySysteme);
}
