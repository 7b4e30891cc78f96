// The console as people see it, run whole against two stand-in relays on loopback, in a private environment
// made for the run (settings, runtime and machine folders, an administrator account with a random password):
// the console administers the two relays from its remote-server list, the first one reached and logged in,
// the second one answering no relay's protocol. The screen is photographed, each picture saved as PNG in the
// folder given as capture-console-<name>.png: the login dialog over the main window, the main window, the
// remote-server list, the connection dialog, the about box, then each page of the logged-in relay with the
// stand-in's example state, the security page's three tabs, the IP-range dialog and the relay's assistance window.

#include "admin-relais/ApplicationConsoleRelaisKiv.h"
#include "relais-essai/RelaisEssaiEnfant.h"

#include "application/ImplDossierSpecial.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "application/PersistanceParametresApplicatif.h"
#include "application/ServicesApplication.h"
#include "communication/pointsattache/NomsTubes.h"
#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/apropos/FicheAProposDe.h"
#include "console/barre/BarreServeursAdministrables.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"
#include "gui/authentification/DlgVerificationMDP.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/navigation/ZvControleCollectionAffichage.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/InitialisationApplication.h"
#include "plateforme/Possession.h"
#include "plateforme/Registre.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int LargeurFenetre = 1180;
constexpr int HauteurFenetre = 780;
// How long a relay may take to be ready, and the console to reach a state.
constexpr int DelaiRelaisMs = 15000;
constexpr int DelaiConsoleMs = 20000;
// How long the windows are given to paint before each picture.
constexpr int DelaiPeintureMs = 1200;
// One turn of the loop while the scenario waits.
constexpr int TrancheBoucleMs = 20;

const String NomPrincipal = u"Relais du collège"_s;
const String NomSecondaire = u"Relais de l'annexe"_s;
const String Login = u"admin"_s;

// Lets the console run for AMillisecondes as its main loop would: the scenario stands for the user between two
// turns of that loop, so the treatments kept for idle time (a login waiting for its server) and for the main
// loop (page changes among them) run here too.
void Attendre(int AMillisecondes) {
  QElapsedTimer Depart;
  Depart.start();
  do {
    QEventLoop Boucle;
    QTimer::singleShot(std::min<qint64>(TrancheBoucleMs, AMillisecondes), &Boucle, &QEventLoop::quit);
    Boucle.exec();
    TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
    TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiBouclePrincApp);
  } while (Depart.elapsed() < AMillisecondes);
}

// Waits until ACondition holds, at most ADelaiMs; whether it did.
bool AttendreQue(const std::function<bool()>& ACondition, int ADelaiMs = DelaiConsoleMs) {
  QElapsedTimer Depart;
  Depart.start();
  while (!ACondition()) {
    if (Depart.elapsed() > ADelaiMs) return false;
    Attendre(100);
  }
  return true;
}

// The settings of the user and of the machine, the runtime folder and the stand-ins' files in a private
// temporary folder, for the life of the run: nothing of the account's own console is read or changed.
class TEnvironnementCapture {
public:
  TEnvironnementCapture() {
    for (const auto& [Variable, Nom] :
         {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "donnees"},
          std::pair{"XDG_RUNTIME_DIR", "execution"}, std::pair{"NORVIK_REGISTRE_MACHINE", "machine"}})
      qputenv(Variable, QFile::encodeName(SousDossier(QString::fromLatin1(Nom))));
  }

  bool Valide() const { return FDossier.isValid(); }
  QString Chemin(const QString& ANom) const { return FDossier.filePath(ANom); }

  // The machine's pipe folder and common data folder, where the console would otherwise need root.
  bool PreparerMachine() {
    TCleRegistre Cle;
    if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleTubesMachine, true, true) != 0 ||
        Cle.EcrireValeur(ValeurDossierTubesMachine, TValeurRegistre::Chaine(SousDossier(u"tubes"_s))) != 0)
      return false;
    TCleRegistre Surcharges;
    return Surcharges.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true) == 0 &&
           Surcharges.EcrireValeur(SurchargeDonneesCommunes,
                                   TValeurRegistre::Chaine(SousDossier(u"donnees-communes"_s))) == 0;
  }

  // The administrator account of the logged-in relay, with a password drawn for this run; the file's path.
  QString EcrireComptes(const QString& AMotDePasse) const {
    QFile Comptes(Chemin(u"comptes"_s));
    if (!Comptes.open(QIODevice::WriteOnly) ||
        !Comptes.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        Comptes.write((Login + u':' + AMotDePasse + u'\n').toUtf8()) < 0)
      return {};
    return Comptes.fileName();
  }

private:
  // A sub-folder that only this account reaches, as a runtime folder must be.
  QString SousDossier(const QString& ANom) const {
    const QString Chemin = FDossier.filePath(ANom);
    QDir().mkpath(Chemin);
    ::chmod(QFile::encodeName(Chemin).constData(), 0700);
    return Chemin;
  }

  QTemporaryDir FDossier;
};

QString MotDePasseAleatoire() {
  QByteArray Octets(18, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(Octets.data()), Octets.size() / 4);
  return QString::fromLatin1(Octets.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The console's remote-server list made active with the two relays, as the remote console's installation and
// the user's additions leave it.
void PreparerListeDistante(const IRef<IInformationApplication>& AInformation, quint16 APortPrincipal,
                           quint16 APortSecondaire) {
  const IRef<IListeServeursAdministresADistance> Liste(Creer<TListeServeursAdministresADistance>(
      TPersistanceParametresApplicatif::CreateApplication(
          AInformation.Get(), IRef<IDossierSpecial>(Creer<TDossierSpecial>(AInformation, nullptr, nullptr)).Get()),
      nullptr, PortsInterditsRelaisKiv));
  if (APortPrincipal == 0) return Liste->SetActive(false);
  Liste->SetActive(true);
  Liste->AjouterServeur({.Identifiant = {},
                         .AdresseServeur = u"127.0.0.1"_s,
                         .PortServeur = APortPrincipal,
                         .Nom = NomPrincipal,
                         .Description = u"Salle informatique, bâtiment A"_s});
  Liste->AjouterServeur({.Identifiant = {},
                         .AdresseServeur = u"127.0.0.1"_s,
                         .PortServeur = APortSecondaire,
                         .Nom = NomSecondaire,
                         .Description = u"Annexe, en travaux"_s});
}

// Photographs the screen over the main window into the folder given, counting the failures.
class TPhotographe {
public:
  explicit TPhotographe(QString ADossier) : FDossier(std::move(ADossier)) {}

  void Photographier(const QString& ANom) {
    const QString Chemin = QDir(FDossier).filePath(u"capture-console-"_s + ANom + u".png"_s);
    QScreen* const Ecran = QApplication::primaryScreen();
    if (Ecran && Ecran->grabWindow(0, 0, 0, LargeurFenetre, HauteurFenetre).save(Chemin, "PNG")) {
      std::printf("Image enregistrée : %s\n", QFile::encodeName(Chemin).constData());
      std::fflush(stdout);
      return;
    }
    Echouer(u"impossible d'écrire l'image "_s + Chemin);
  }

  void Echouer(const QString& ARaison) {
    std::fprintf(stderr, "capture_console : %s\n", ARaison.toLocal8Bit().constData());
    ++FEchecs;
  }

  int Echecs() const { return FEchecs; }

private:
  QString FDossier;
  int FEchecs = 0;
};

// Answers the login dialogs as the administrator would; the first one is photographed once filled in.
class TRepondeurLogin {
public:
  TRepondeurLogin(TPhotographe& APhotographe, QString AMotDePasse)
      : FPhotographe(APhotographe), FMotDePasse(std::move(AMotDePasse)) {
    QObject::connect(&FMinuterie, &QTimer::timeout, [this] { Repondre(); });
    FMinuterie.start(100);
  }

private:
  void Repondre() {
    auto* const Dialogue = dynamic_cast<TDlgVerificationMDP*>(QApplication::activeModalWidget());
    if (!Dialogue || Dialogue->GetModalResult() != mrNone || Dialogue == FRempli) return;
    FRempli = Dialogue;
    Dialogue->PUserName().SetText(Login);
    Dialogue->EditMotDePasse().SetText(FMotDePasse);
    const bool Photographier = !FPhotographie;
    FPhotographie = true;
    QTimer::singleShot(Photographier ? DelaiPeintureMs : 0, Dialogue, [this, Dialogue, Photographier] {
      if (Photographier) FPhotographe.Photographier(u"connexion"_s);
      Dialogue->BtnOK().Click();
    });
  }

  TPhotographe& FPhotographe;
  QString FMotDePasse;
  QTimer FMinuterie;
  // Nil again once freed: the next dialog may take its address.
  QPointer<TDlgVerificationMDP> FRempli;
  bool FPhotographie = false;
};

// A click of the left button at APoint of AControle, as the user's.
void Cliquer(QWidget* AControle, QPoint APoint) {
  for (const QEvent::Type Type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons Tenus = Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent Evenement(Type, QPointF(APoint), AControle->mapToGlobal(QPointF(APoint)),
                          Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Tenus, Qt::NoModifier);
    QApplication::sendEvent(AControle, &Evenement);
  }
}

// Photographs the modal window that AOuvrir opens, then closes it as its Cancel button would.
void PhotographierModale(TPhotographe& APhotographe, const QString& ANom, const std::function<void()>& AOuvrir) {
  bool Vue = false;
  // The timer goes with the function: a window that never opened leaves nothing to fire later.
  const QObject Garde;
  QTimer::singleShot(DelaiPeintureMs, &Garde, [&] {
    auto* const Fiche = dynamic_cast<TCustomForm*>(QApplication::activeModalWidget());
    if (!Fiche) return;
    Vue = true;
    APhotographe.Photographier(ANom);
    Fiche->SetModalResult(mrCancel);
  });
  AOuvrir();
  if (!Vue) APhotographe.Echouer(ANom + u" : la fenêtre ne s'est pas ouverte"_s);
}

// The user's steps in the main window, each ending once the console shows what it leads to.
class TPiloteConsole {
public:
  TPiloteConsole(TFormePrincipaleAdminServeur& AFenetre, TPhotographe& APhotographe)
      : FFenetre(AFenetre),
        FPhotographe(APhotographe),
        FServeurs(TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>()),
        FListe(TSingletonDictionnaireExtensions::Get<IListeServeursAdministresADistance>()) {}

  // The main window shown at its size.
  bool Preparer() {
    if (!AttendreQue([this] { return FFenetre.isVisible(); })) {
      FPhotographe.Echouer(u"pas de fenêtre"_s);
      return false;
    }
    FFenetre.SetBounds(0, 0, LargeurFenetre, HauteurFenetre);
    return true;
  }

  // The login dialog, the main window over both relays, the remote-server list, the connection dialog, the
  // about box, then the relay's pages.
  void ExecuterDistant() {
    if (!Preparer()) return;
    TEntiteAdministrable* const Principal = Serveur(NomPrincipal);
    TEntiteAdministrable* const Secondaire = Serveur(NomSecondaire);
    if (!Principal || !Secondaire) return FPhotographe.Echouer(u"les relais ne sont pas dans la barre"_s);
    if (!Choisir(Principal)) return;
    if (!AttendreQue([&] { return !Secondaire->EstAccessible() && !TexteEtat(Secondaire).isEmpty(); }))
      FPhotographe.Echouer(u"le second relais n'a pas d'état"_s);
    Attendre(DelaiPeintureMs);
    FPhotographe.Photographier(u"fenetre-principale"_s);

    if (Choisir(FServeurs->GetEntiteListeServeursADistance())) {
      Attendre(DelaiPeintureMs);
      FPhotographe.Photographier(u"liste-serveurs"_s);
    }
    const String IdSecondaire = IdentifiantListe(NomSecondaire);
    PhotographierModale(FPhotographe, u"saisie-connexion"_s, [&] { FFenetre.ModifierServeurADistance(IdSecondaire); });
    PhotographierModale(FPhotographe, u"a-propos"_s,
                        [] { AfficherAPropos(TSingletonDictionnaireExtensions::Get<IInformationApplication>()); });

    if (!Choisir(Principal)) return;
    for (const String& Page : {u"CHOIXSERVEUR"_s, u"UTILISATEURSCONNECTES"_s, u"PARAMETRESCONNEXION"_s,
                               u"PARAMETRESSECURITE"_s, u"MISEAJOUR"_s, u"JOURNALADMIN"_s}) {
      if (!Ouvrir(Page)) continue;
      FPhotographe.Photographier(u"page-"_s + Page.toLower());
      if (Page == u"PARAMETRESSECURITE"_s) PhotographierSecurite();
    }
    PhotographierModale(FPhotographe, u"assistance"_s, [this] { FFenetre.AfficherAssistance(); });
  }

  // The page that only a relay of this machine has.
  void ExecuterLocal() {
    if (!Preparer()) return;
    const std::vector<TGestionServeurAdministreSignale*> Serveurs = FServeurs->GetServeurs();
    if (Serveurs.empty()) return FPhotographe.Echouer(u"pas de relais local"_s);
    // Reached after the console chose it, the relay may still be locked: the user opens it with the lock.
    TGestionServeurAdministreSignale* const Local = Serveurs.front();
    if (AttendreQue([Local] { return Local->EstAccessible(); }) && Local->EstVerrouille() &&
        FFenetre.GetBoutonVerrou()->isVisible())
      Cliquer(FFenetre.GetBoutonVerrou(), FFenetre.GetBoutonVerrou()->rect().center());
    if (Choisir(Local) && Ouvrir(u"ADMINISTRATIONDISTANCE"_s))
      FPhotographe.Photographier(u"page-administrationdistance"_s);
  }

private:
  TEntiteAdministrable* Serveur(const String& ANom) const {
    const String Identifiant = IdentifiantListe(ANom);
    return Identifiant.isEmpty() ? nullptr : FServeurs->GetServeur(Identifiant);
  }

  String IdentifiantListe(const String& ANom) const {
    for (const TypeServeurAdministreADistance& Entree : FListe->GetServeurs())
      if (Entree.Nom == ANom) return Entree.Identifiant;
    return {};
  }

  String TexteEtat(TEntiteAdministrable* AEntite) const {
    TControleServeurAdministrable* const Controle =
        FFenetre.GetBarreServeurs()->GetControle(AEntite->GetIdentifiantUnique());
    return Controle ? Controle->GetTexteEtat() : String();
  }

  // The state shown, whether the entity is locked and, for a server, why its last connection failed.
  String Diagnostic(TEntiteAdministrable* AEntite) const {
    const auto* const Serveur = dynamic_cast<const TGestionServeurAdministre*>(AEntite);
    return TexteEtat(AEntite) + (AEntite->EstVerrouille() ? u", verrouillé"_s : String()) +
           (Serveur ? u" : "_s + Serveur->GetDerniereErreurConnexion() : String());
  }

  // Clicks the entry of AEntite in the server bar and waits for its page, the login answered for a relay.
  bool Choisir(TEntiteAdministrable* AEntite) {
    TBarreServeursAdministrables* const Barre = FFenetre.GetBarreServeurs();
    TCustomControleServeurAdministrable* const Controle =
        AEntite == FServeurs->GetEntiteListeServeursADistance()
            ? static_cast<TCustomControleServeurAdministrable*>(Barre->GetControleInstanciateur())
            : Barre->GetControle(AEntite->GetIdentifiantUnique());
    if (!Controle) {
      FPhotographe.Echouer(AEntite->GetLibelle() + u" : pas d'entrée dans la barre"_s);
      return false;
    }
    Cliquer(Controle, Controle->rect().center());
    if (AttendreQue([&] {
          return FFenetre.GetEntiteCourante() == AEntite && AEntite->EstAccessible() && !AEntite->EstVerrouille() &&
                 FFenetre.GetFramePage() && !FFenetre.EstChangementAffichageEnCours();
        }))
      return true;
    FPhotographe.Echouer(AEntite->GetLibelle() + u" : pas de page ("_s + Diagnostic(AEntite) + u")"_s);
    FPhotographe.Photographier(u"echec-"_s + AEntite->GetIdentifiantUnique().remove(u'{').remove(u'}'));
    return false;
  }

  // Clicks the tab of the page AId and waits for the page.
  bool Ouvrir(const String& AId) {
    TZvControleCollectionAffichage* const Onglets = FFenetre.GetControleOnglets();
    TGraphicTab* const Onglet = Onglets->GetOngletParIdentifiant(AId);
    if (!Onglet) {
      FPhotographe.Echouer(AId + u" : pas d'onglet"_s);
      return false;
    }
    Cliquer(Onglet, QPoint(30, 5));
    const TCollectionAffichage* const Pages = Onglets->GetCollection();
    if (!AttendreQue([&] {
          const TObjetAffichage* const Courant = Pages ? Pages->GetObjetAffichageCourant() : nullptr;
          return Courant && Courant->GetIdentifiant() == AId && FFenetre.GetFramePage() &&
                 !FFenetre.EstChangementAffichageEnCours();
        })) {
      FPhotographe.Echouer(AId + u" : la page ne s'est pas ouverte"_s);
      return false;
    }
    Attendre(DelaiPeintureMs);
    return true;
  }

  // The security page's other two tabs, then the IP-range dialog over the first privileged block.
  void PhotographierSecurite() {
    auto* const Page = dynamic_cast<TFicheParametreSecuriteClientServeur*>(FFenetre.GetFramePage());
    if (!Page) return FPhotographe.Echouer(u"la page de sécurité n'est pas celle attendue"_s);
    for (const Integer Onglet : {1, 2}) {
      Page->ChoisirOnglet(Onglet);
      Attendre(DelaiPeintureMs);
      FPhotographe.Photographier(u"page-parametressecurite-"_s + String::number(Onglet + 1));
    }
    Page->ChoisirOnglet(0);
    Attendre(DelaiPeintureMs);
    PhotographierModale(FPhotographe, u"plage-ip"_s, [Page] {
      Page->EditerBloc(TypeParametreSecuriteClientServeur::ParametreSecurite_AdressePrivilegiee, 0);
    });
  }

  TFormePrincipaleAdminServeur& FFenetre;
  TPhotographe& FPhotographe;
  const IRef<IGestionServeursAdministres> FServeurs;
  const IRef<IListeServeursAdministresADistance> FListe;
};

// The console itself, which runs AScenario once its main window is made, then ends.
class TConsoleCapture final : public TApplicationConsoleRelaisKiv {
  NORVIK_CLASSE(TConsoleCapture, TApplicationConsoleRelaisKiv);

  TConsoleCapture(const IRef<IInformationApplication>& AInformation,
                  std::function<void(TFormePrincipaleAdminServeur&)> AScenario)
      : TApplicationConsoleRelaisKiv(AInformation, nullptr, PortsInterditsRelaisKiv), FScenario(std::move(AScenario)) {}

  bool ScenarioExecute = false;

protected:
  TCustomForm* CreerFichePrincipale() override {
    TCustomForm* const Fiche = TApplicationConsoleRelaisKiv::CreerFichePrincipale();
    if (Fiche) DemarrerScenario(Fiche);
    return Fiche;
  }

private:
  // The user acts between two turns of the main loop, never inside one of the console's waits: an answer that
  // such a wait expects would otherwise come only once the whole scenario is over.
  void DemarrerScenario(TCustomForm* AFiche) {
    QTimer::singleShot(TrancheBoucleMs, AFiche, [this, AFiche] {
      const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>(true);
      if (Attente && Attente->EstEnAttente()) return DemarrerScenario(AFiche);
      FScenario(*GetFormePrincipale());
      ScenarioExecute = true;
      Application().Terminate();
    });
  }

  std::function<void(TFormePrincipaleAdminServeur&)> FScenario;
};

// Runs the console on AScenario; false, told to APhotographe, when it ended before the scenario did.
bool ExecuterConsole(const IRef<IInformationApplication>& AInformation, TPhotographe& APhotographe,
                     std::function<void(TFormePrincipaleAdminServeur&)> AScenario) {
  const TPossede<TConsoleCapture> Console(new TConsoleCapture(AInformation, std::move(AScenario)));
  ExecuterInitialisationApplication();
  Console->Execute();
  if (!Console->ScenarioExecute) APhotographe.Echouer(u"la console s'est arrêtée avant la fin"_s);
  return Console->ScenarioExecute;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_console <dossier des images>\n");
    return 2;
  }
  TEnvironnementCapture Environnement;
  PreparerApplicationQt();
  QApplication Qt(argc, argv);
  TPhotographe Photographe(QString::fromLocal8Bit(argv[1]));
  if (!Environnement.Valide() || !Environnement.PreparerMachine()) {
    Photographe.Echouer(u"impossible de préparer le dossier privé"_s);
    return 1;
  }
  const QString MotDePasse = MotDePasseAleatoire();
  const QString Comptes = Environnement.EcrireComptes(MotDePasse);
  const QString Etat = Environnement.Chemin(u"etat.json"_s);
  if (Comptes.isEmpty() || !QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat)) {
    Photographe.Echouer(u"impossible d'écrire les fichiers des relais"_s);
    return 1;
  }
  const auto Demarrer = [&Photographe](TRelaisEssaiEnfant& ARelais, const QStringList& AArguments) {
    if (ARelais.Demarrer(QStringLiteral(RELAIS_ESSAI), AArguments, DelaiRelaisMs)) return true;
    Photographe.Echouer(ARelais.Erreur());
    return false;
  };
  // The console's own command line: none of the capture's arguments.
  TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  const IRef<IInformationApplication> Information = Creer<TInformationApplicationCommuneNorvik>(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false, TypePaysDistribution::FRANCE);
  const TRepondeurLogin Repondeur(Photographe, MotDePasse);
  {
    // The second relay answers no relay's protocol: the console cannot reach it.
    TRelaisEssaiEnfant Principal;
    TRelaisEssaiEnfant Secondaire;
    if (!Demarrer(Principal, {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\Norvik\\KIV\\CapturePrincipal"_s,
                              u"--comptes"_s, Comptes, u"--etat"_s, Etat}) ||
        !Demarrer(Secondaire, {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\Norvik\\KIV\\CaptureSecondaire"_s,
                               u"--entete-incorrecte"_s}))
      return 1;
    PreparerListeDistante(Information, Principal.Port(), Secondaire.Port());
    ExecuterConsole(Information, Photographe, [&Photographe](TFormePrincipaleAdminServeur& AFenetre) {
      TPiloteConsole(AFenetre, Photographe).ExecuterDistant();
    });
  }
  {
    // A relay of this machine, which the console finds without a list.
    TRelaisEssaiEnfant Local;
    if (!Demarrer(Local, {u"--port"_s, u"0"_s, u"--tube"_s, u"\\\\.\\pipe\\Norvik\\KIV\\CaptureLocal"_s, u"-Serveur"_s,
                          u"{5E0C8A41-7B2D-4F36-9A1E-C2D4B6F80A13}"_s, u"--liste-consoles"_s, u"--comptes"_s, Comptes,
                          u"--etat"_s, Etat}))
      return 1;
    PreparerListeDistante(Information, 0, 0);
    ExecuterConsole(Information, Photographe, [&Photographe](TFormePrincipaleAdminServeur& AFenetre) {
      TPiloteConsole(AFenetre, Photographe).ExecuterLocal();
    });
  }
  return Photographe.Echecs() == 0 ? 0 : 1;
}
