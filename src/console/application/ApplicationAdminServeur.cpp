#include "console/application/ApplicationAdminServeur.h"

#include "gui/serveurs/ApplicationServeursFenetres.h"
#include "gui/serveurs/DialoguesServeurFenetres.h"
#include "console/application/AfficheurMessagesEvenementsReseau.h"
#include "console/application/GestionRapportErreurAppGraphique.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/journaux/TableAffEvenement.h"

#include "application/BoucleApplication.h"
#include "application/assistance/CalculateurStrategieApplicativeMethodeEnvoiCAStatique.h"
#include "application/GestionInstancesApplication.h"
#include "application/GestionTraitementDiffere.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "gui/authentification/VerrouillageAdminAS.h"
#include "dialogues/dialogues/ZvTraductionEditeur.h"
#include "graphisme/fondation/I_GestionSkin.h"
#include "gui/http/SessionsClientsHttpAppGraphique.h"
#include "gui/misesajour/ClientBasNiveauSvcMajGraphique.h"
#include "gui/misesajour/ClientSvcMajGraphiqueSecondaire.h"
#include "http/telechargement/TelechargementModuleLangueHttps.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/misesajour/EvenementsSvcMaj.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Nombres.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/distants/ListeServeursAdministresADistance.h"
#include "serveurs/locaux/SignalementServeursAdministrables.h"
#include "serveurs/servicesnt/GestionServicesNTSystemd.h"
#include "vcl/formes/Application.h"

#include <QGuiApplication>

namespace {

// The animation of the wait windows' gauges in the console.
constexpr Byte AnimationTroisCarresAdmin = 0;

// How long the refresh below may wait, in ms, for the web folder's server to connect, then for each of its
// answers: the window does not show meanwhile, and offline or behind a proxy that never answers the module in
// place serves after that.
constexpr Integer DelaiRafraichissementModuleLangue = 5000;
// The whole refresh's limit, the proxy's detection and a server that trickles its answers included.
constexpr Integer DelaiTotalRafraichissementModuleLangue = 10000;

// The start-up loads the language module before any HTTP session exists: its refresh from the web folder
// comes once they do, before a window shows a text.
void RafraichirModuleLangueConsole(ISessionsClientsHttp* ASessions) {
  const IRef<ITelechargementModuleLangue> Telechargement(Creer<TTelechargementModuleLangueHttps>(
      ASessions, DelaiRafraichissementModuleLangue, DelaiRafraichissementModuleLangue,
      DelaiTotalRafraichissementModuleLangue));
  RafraichirTraductionsProcessus(*Telechargement);
}

}  // namespace

TypeInfosAdministrationADistance LireAdministrationADistance() {
  TypeInfosAdministrationADistance Infos;
  String Adresse;
  String Port;
  if (!TLigneDeCommande::ParametrePresent(u"AdminDistance"_s) ||
      !TLigneDeCommande::ValeurParam(u"AdresseServeur"_s, Adresse) ||
      !TLigneDeCommande::ValeurParam(u"PortServeur"_s, Port))
    return Infos;
  const Integer Numero = StrToInt(Port);
  // Stored in 16 bits: a larger number would reach another port.
  if (Numero < 0 || Numero > 65535) throw EConvertError(ApplicationAdminServeur_RS_PortServeurHorsLimites_S, {Port});
  Infos.Active_MonoServeur = true;
  Infos.AdresseServeur = Adresse;
  Infos.PortServeur = Word(Numero);
  return Infos;
}

TApplicationAdminServeur::TApplicationAdminServeur(const IRef<IInformationApplication>& AInformationApplication,
                                                   const IRef<IContexteExecution>& AContexteExecution,
                                                   const QList<Word>& APortsInterdits)
    : TApplicationCommuneGraphique(AInformationApplication, AContexteExecution), FPortInterdits(APortsInterdits) {}

TApplicationAdminServeur::~TApplicationAdminServeur() = default;

void TApplicationAdminServeur::Initialiser() {
  TApplicationCommuneGraphique::Initialiser();
  // Before the set of servers, whose invokers need their interfaces' descriptions.
  DeclarerMetaInfosServeurs();
  // A relay's journal also carries the update service's events: their classes may be created from it.
  for (const String& Nom : NomsClassesEvenementsSvcMaj())
    DeclarerClasseEvenementJournal(Nom);
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  const IRef<IDossierSpecial> Dossiers = Extension<IDossierSpecial>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  const IRef<IListePersistanceParametresApplicatif> Fichiers = Extension<IListePersistanceParametresApplicatif>(false);
  const IRef<IGestionSkin> Skin = Extension<IGestionSkin>(false);

  FParametresApplication = TPersistanceParametresApplicatif::CreateApplication(Information.Get(), Dossiers.Get());
  Skin->SetTypeAnimation(AnimationTroisCarresAdmin);
  Fichiers->Ajouter(FParametresApplication);
  const IRef<IPersistanceParametresApplicatif> Config = TPersistanceParametresApplicatif::CreateConfig(
      Information.Get(), Dossiers.Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee);
  Fichiers->Ajouter(Config);
  const IRef<IGestionTraitementDiffere> Differe(
      Creer<TGestionTraitementDiffere>([] { return Application().GetTerminated(); }));
  AjouterExtension(IGestionTraitementDiffere::IID, Differe);
  // The graphical sessions: the configuration menu and the Internet check open their dialog, and a proxy that
  // asks for credentials gets them from the user.
  AjouterExtension(ISessionsClientsHttp::IID, IRef<ISessionsClientsHttp>(Creer<TSessionsClientsHttpAppGraphique>(
                                                  Information.Get(), Dossiers.Get(), true)));
  RafraichirModuleLangueConsole(Extension<ISessionsClientsHttp>(false).Get());
  EnregistrerParametresInternet();
  const IRef<IListeServeursAdministresADistance> ListeDistante(
      Creer<TListeServeursAdministresADistance>(FParametresApplication, Differe, FPortInterdits));
  AjouterExtension(IListeServeursAdministresADistance::IID, ListeDistante);
  DeclarerMetaInfosGestionRapportErreur();
  const IRef<IGestionRapportErreur> Rapports(
      Creer<TGestionRapportErreurAppGraphique>(Information.Get(), Extension<ISessionsClientsHttp>(false).Get()));
  AjouterExtension(IGestionRapportErreur::IID, Rapports);
  // The exceptions that escape to the main loop.
  Boucle()->Boucle().SetGestionnaireException(
      [Rapports](const Exception& AException) { Rapports->TraiterException(nullptr, AException); });

  const TypeInfosAdministrationADistance Cible = LireAdministrationADistance();
  FADistance = Cible.Active_MonoServeur || ListeDistante->GetActive();
  AjouterExtension(IMonsieurFiche::IID, IRef<IMonsieurFiche>(Creer<TMonsieurFiche>()));
  // Read in this process; every change goes through the administration helper.
  const IRef<IGestionServicesNT> Services(Creer<TGestionServicesNTSystemd>());
  AjouterExtension(IGestionServicesNT::IID, Services);
  if (FADistance) {
    DeclarerServicesClientSvcMaj();
    TypeParamClientSvcMaj Maj;
    Maj.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique};
    Maj.HeureMaj = 0;
    Maj.MajDemarrage = true;
    const IRef<IClientBasNiveauSvcMaj> ClientBasNiveau(Creer<TClientBasNiveauSvcMajGraphique>(
        Information, Attente, Config, Extension<ISessionsClientsHttp>(false), Maj));
    AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID},
                      IRef<IClientSvcMaj>(Creer<TClientSvcMajGraphiqueSecondaire>(ClientBasNiveau)));
  }

  FPersonnalisationAffichage = {};
  FPersonnalisationInstanciationServeursAdministres = {};
  PersonnaliserAffichage(ListeDistante->GetActive(), FPersonnalisationAffichage,
                         FPersonnalisationInstanciationServeursAdministres);
  Skin->SetJeuCouleur(NumeroSkinParDefaut, FPersonnalisationAffichage.JeuxCouleursAffichage);

  AjouterExtension(IDialoguesServeur::IID, IRef<IDialoguesServeur>(Creer<TDialoguesServeurFenetres>()));
  AjouterExtension(IApplicationServeurs::IID, IRef<IApplicationServeurs>(Creer<TApplicationServeursFenetres>()));
  // The console's support requests always go through the contact web service.
  SetCalculateurStrategieApplicativeMethodeEnvoiCA(
      Creer<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp));
  const IRef<IGestionServeursAdministres> Serveurs(Creer<TGestionServeursAdministres>(
      FPersonnalisationInstanciationServeursAdministres.Instanciateur, NomBaseTubesSignalement(*Information),
      FPersonnalisationInstanciationServeursAdministres.NombreMaximumServeurs, FPersonnalisationAffichage.Textes, Cible,
      ListeDistante, Differe, Information, Attente, Dossiers, Services));
  AjouterExtension(IGestionServeursAdministres::IID, Serveurs);
  AjouterExtension(IGestionInstancesApplication::IID,
                   IRef<IGestionInstancesApplication>(Creer<TGestionInstancesApplication>(
                       Information.Get(), false, 4, ListeDistante->GetActive() ? u"DISTANT"_s : u"LOCAL"_s)));
  const IRef<TVerrouillageAdminAS> Verrouillage =
      Creer<TVerrouillageAdminAS>(Serveurs, FParametresApplication, nullptr);
  AjouterExtensions({IVerrouillageAdministrationAuthentification::IID, IVerrouillageAdminAS::IID},
                    IRef<IVerrouillageAdministrationAuthentification>(Verrouillage));
}

void TApplicationAdminServeur::Finaliser() {
  // An initialisation that failed below this level made no loop.
  if (Boucle()) Boucle()->Boucle().SetGestionnaireException(nullptr);
  SetCalculateurStrategieApplicativeMethodeEnvoiCA(nullptr);
  SupprimerExtension(IGestionRapportErreur::IID);
  SupprimerExtension(IVerrouillageAdministrationAuthentification::IID);
  SupprimerExtension(IGestionInstancesApplication::IID);
  SupprimerExtension(IGestionServeursAdministres::IID);
  // Both of the update client's GUIDs go with it.
  SupprimerExtension(IClientSvcMaj::IID);
  SupprimerExtension(IMonsieurFiche::IID);
  SupprimerExtension(IGestionServicesNT::IID);
  SupprimerExtension(IDialoguesServeur::IID);
  SupprimerExtension(IApplicationServeurs::IID);
  SupprimerExtension(IListeServeursAdministresADistance::IID);
  RetirerParametresInternet();
  SupprimerExtension(ISessionsClientsHttp::IID);
  SupprimerExtension(IGestionTraitementDiffere::IID);
  FParametresApplication = nullptr;
  TApplicationCommuneGraphique::Finaliser();
}

TCustomForm* TApplicationAdminServeur::CreerFichePrincipale() {
  const IRef<IGestionServeursAdministres> Serveurs = Extension<IGestionServeursAdministres>(false);
  String Message;
  // The set shows the error of a command-line server that cannot be resolved itself.
  if (!Extension<IGestionInstancesApplication>(false)->ControlerInstance(1, Message, true) ||
      !Serveurs->Charger(
          PersonnaliserInstanciateurServeurs(Extension<IListeServeursAdministresADistance>(false)->GetActive()))) {
    Application().Terminate();
    return nullptr;
  }
  if (FADistance) Extension<IClientSvcMaj>(false)->Demarrer();
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  QGuiApplication::setApplicationDisplayName(Information->GetNomApplication());
  FFormePrincipale = new TFormePrincipaleAdminServeur(nullptr);
  // A second instance of the console asks this one to come back in front.
  FFormePrincipale->SetMessageActivation(Extension<IGestionInstancesApplication>(false)->GetMessageActivation());
  AjouterExtension(IGestionMessagesEvenementsReseau::IID,
                   IRef<IGestionMessagesEvenementsReseau>(Creer<TAfficheurMessagesEvenementsReseau>(false)));
  FFormePrincipale->ConfigurerServices(
      Extension<IGestionTraitementDiffere>(false), Extension<IVerrouillageAdministrationAuthentification>(false),
      Serveurs, Extension<IGestionSkin>(false), Information, Extension<ISessionsClientsHttp>(false),
      Extension<IAttente>(false), Extension<IListeServeursAdministresADistance>(false));
  FFormePrincipale->ConfigurerPersonnalisation(
      FADistance, FPersonnalisationAffichage,
      FPersonnalisationInstanciationServeursAdministres.InstanciateurFrameBandeauServeur,
      FPersonnalisationInstanciationServeursAdministres.InstanciateurFrameBandeauListe);
  BrancherEnvoiEMails();
  return FFormePrincipale;
}

void TApplicationAdminServeur::LibererFenetrePrincipale() {
  if (FADistance)
    if (const IRef<IClientSvcMaj> Client = Extension<IClientSvcMaj>(true)) Client->Arreter();
  DebrancherEnvoiEMails();
  TApplicationCommuneGraphique::LibererFenetrePrincipale();
  FFormePrincipale = nullptr;
  SupprimerExtension(IGestionMessagesEvenementsReseau::IID);
  if (const IRef<IGestionServeursAdministres> Serveurs = Extension<IGestionServeursAdministres>(true))
    Serveurs->Vider();
  FPersonnalisationAffichage = {};
  FPersonnalisationInstanciationServeursAdministres = {};
  if (const IRef<IGestionTraitementDiffere> Differe = Extension<IGestionTraitementDiffere>(true)) Differe->Arreter();
}

TPossede<TEntiteAdministrable> TApplicationAdminServeur::PersonnaliserInstanciateurServeurs(bool) { return {}; }

IRef<IPersistanceParametresApplicatif> TApplicationAdminServeur::GetParametresApplication() const {
  return FParametresApplication;
}
