/*
 * Builds the configuration menu of an administered entity. The constructor lays out the sectors,
 * creates the actions in them and attaches their handlers; AffecterMenu then supplies the menu
 * that the structure fills. AppliquerVisibilite decides what is offered from the kind of entity,
 * the languages and the Windows options, and MettreAJour carries the structure into the menu,
 * doing nothing while there is none. The actions belong to this component but the menu does not,
 * so the destructor and Notification cover either one going first.
 */
#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "console/apropos/FicheChoixLangue.h"
#include "console/menus/I_GestionProfilsMessagerieServeur.h"
#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "application/I_InformationApplication.h"
#include "gui/http/DialogueTestAccesInternet.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "serveurs/servicesnt/I_AfficheurConfigAdminWindows.h"
#include "application/I_MessageSimple.h"
#include "vcl/menus/ActnList.h"
#include "vcl/menus/UtilAffichageListeActions.h"

#include <QCoreApplication>

namespace {

// The mail library's, when the console has it.
IRef<IGestionProfilsMessagerieServeur> GestionProfilsMessagerie() {
  IRef<IGestionProfilsMessagerieServeur> Gestion;
  TSingletonDictionnaireExtensions::TryGet(Gestion);
  return Gestion;
}

// Looked up at each use rather than kept: AppliquerVisibilite hides the action when the answer is
// nil, and the handler tests it again.
IRef<IAfficheurConfigAdminWindows> AfficheurConfigAdmin() {
  IRef<IAfficheurConfigAdminWindows> Afficheur;
  TSingletonDictionnaireExtensions::TryGet(Afficheur);
  return Afficheur;
}

String NomApplication() {
  IRef<IInformationApplication> Information;
  // Without a registered information object, the name falls back on the one Qt knows.
  if (TSingletonDictionnaireExtensions::TryGet(Information)) return Information->GetNomApplication();
  return QCoreApplication::applicationName();
}

}  // namespace

TGestionMenuConfigurationAdminServeur::TGestionMenuConfigurationAdminServeur(
    TComponent* AOwner, TEntiteAdministrable* AEntite, const IRef<ISessionsClientsHttp>& ASessionsHttp,
    const IRef<IAttente>& AAttente, const TypeDefinitionsLangues& ALangues)
    : TComponent(AOwner),
      FStructure(new TStructureMenu),
      FImages(CreerImagesElevation(this)),
      FEntite(AEntite),
      FSessionsHttp(ASessionsHttp),
      FAttente(AAttente),
      FLangues(ALangues) {
  using enum TypePositionDansSecteur;
  // The sectors are laid out first, since the actions created below name them as their place.
  FStructure->AjouterSecteurs(SecteurMenuConfiguration,
                              {SecteurConfigurationNorvik1, SecteurConfigurationNorvik2, SecteurConfigurationTuto,
                               SecteurConfigurationConfig, SecteurConfigurationAdmin, SecteurAPropos});
  FActionProfilsMessagerie = CreerAction(MenuConfiguration_RS_ProfilsMessagerie, SecteurConfigurationConfig, auDebut);
  FActionConfigClientsHttp = CreerAction(MenuConfiguration_RS_ConfigClientsHttp, SecteurConfigurationConfig, aLaFin);
  FActionTesterPerformances = CreerAction(MenuConfiguration_RS_TesterPerformances, SecteurConfigurationConfig, aLaFin);
  FActionFichierVacances = CreerAction(MenuConfiguration_RS_FichierVacances, SecteurConfigurationConfig, aLaFin);
  FActionParametresWindows = CreerAction(MenuConfiguration_RS_ParametresWindows, SecteurConfigurationAdmin, aLaSuite);
  // The image list may be nil; the action then keeps no image index.
  if (FImages) FActionParametresWindows->SetImageIndex(0);
  FActionFichiersConfiguration =
      CreerAction(MenuConfiguration_RS_FichiersConfiguration, SecteurConfigurationAdmin, aLaSuite);
  FActionChoixLangues = CreerAction(MenuConfiguration_RS_Langues, SecteurAPropos, aLaFin);
  FActionAPropos = CreerAction(MenuConfiguration_RS_APropos, SecteurAPropos, aLaFin);
  FActionAProposDeLaBase = CreerAction(MenuConfiguration_RS_AProposDeLaBase, SecteurAPropos, aLaFin);
  // An inner sector without a separator, left empty here; AjouterAction can name it to fill it
  // later.
  FStructure->AjouterSecteurs(SecteurConfigurationNorvik1, {SecteurConfigurationComplement});
  FStructure->SetSeparateur(SecteurConfigurationComplement, false);
  FStructure->ViderContenu(SecteurConfigurationComplement);

  // The handlers capture this, which holds because the actions are owned by this component and go
  // with it.
  FActionConfigClientsHttp->OnExecute = [this](TObject*) {
    IRef<ISessionsClientsHttpAppGraphique> Graphique;
    // Sessions that do not offer the graphical interface leave the click without effect.
    if (Supports(FSessionsHttp, Graphique)) Graphique->AfficherConfiguration(FAttente.Get(), false);
  };
  // Never offered in the console: its update keeps it hidden.
  FActionProfilsMessagerie->OnUpdate = [this](TObject*) { FActionProfilsMessagerie->SetVisible(false); };
  FActionProfilsMessagerie->OnExecute = [this](TObject*) {
    const IRef<IGestionProfilsMessagerieServeur> Gestion = GestionProfilsMessagerie();
    if (!Gestion || !FEntite) return;
    try {
      Gestion->GererProfils(*FEntite, FSessionsHttp, FAttente);
    } catch (const EAbort&) {
      // EAbort is the silent cancellation of the VCL: it is passed on without a message, and has
      // to be caught before the general Exception, which would display it.
      throw;
    } catch (const Exception& E) {
      AfficherErreur(E.Message(), String());
    }
  };
  FActionParametresWindows->OnExecute = [this](TObject*) {
    const IRef<IAfficheurConfigAdminWindows> Afficheur = AfficheurConfigAdmin();
    if (!Afficheur) return;
    TypeParamConfigAdminWindows Param;
    // Read at the click, so the window receives the options of the latest SetOptionsAdminConfig.
    Param.Affichages = FOptionsAdminConfig;
    Param.Titre = MenuConfiguration_RS_TitreParametresWindows.Chaine();
    Afficheur->AfficherConfigAdminWindows(Param);
  };
  FActionFichiersConfiguration->OnExecute = [this](TObject*) {
    const IRef<IDossierSpecial> Dossiers = FEntite ? FEntite->GetDossierSpecial() : nullptr;
    const IRef<IContexteExecution> Contexte = FEntite ? FEntite->GetContexteExecution() : nullptr;
    // The folder is found from both the special folders and the execution context; without an
    // entity both are nil and nothing opens.
    if (!Dossiers || !Contexte) return;
    try {
      OuvrirDansExplorateur(Dossiers->GetDossierContexte(Contexte.Get()));
    } catch (const EAbort&) {
      throw;
    } catch (const Exception& E) {
      AfficherErreur(E.Message(), String());
    }
  };
  FActionChoixLangues->OnExecute = [this](TObject*) {
    ChoisirLangue(FLangues, NomApplication(), QCoreApplication::applicationFilePath());
  };
  // Comes last because it touches every action created above, and reads the entity and the
  // languages.
  AppliquerVisibilite();
}

// Items are freed from the last to the first: a freed item leaves its parent, so the indexes still
// to visit do not move. When the menu went first, Notification has already set FTopMenu to nil.
TGestionMenuConfigurationAdminServeur::~TGestionMenuConfigurationAdminServeur() {
  // The menu is the module's: its items refer to the actions that go now.
  if (FTopMenu)
    for (Integer I = FTopMenu->Count() - 1; I >= 0; --I)
      FTopMenu->Items(I)->Free();
}

// The action is owned by this component and placed in the structure at once; its handler and
// visibility are left to the constructor and AppliquerVisibilite.
TAction* TGestionMenuConfigurationAdminServeur::CreerAction(const TChaineRessource& ACaption, const String& ASecteur,
                                                            TypePositionDansSecteur APosition) {
  auto* const Action = new TAction(this);
  Action->SetCaption(ACaption.Chaine());
  Action->SetCategory(u"Assistance"_s);
  FStructure->AjouterActionMenu(ASecteur, Action, APosition);
  return Action;
}

void TGestionMenuConfigurationAdminServeur::AppliquerVisibilite() {
  // Without an entity, both this and Machine are false: only the language choice, when there are
  // several, and the about action remain.
  const bool Local = FEntite && FEntite->GetGenreEntree() == GenreEntreeServeurLocal;
  FActionProfilsMessagerie->SetVisible(false);
  FActionConfigClientsHttp->SetVisible(Local);
  FActionTesterPerformances->SetVisible(false);
  FActionFichierVacances->SetVisible(false);
  // The machine's settings are those of the local servers, which the remote-server list adds.
  const bool Machine = FEntite && (Local || FEntite->GetGenreEntree() == GenreEntreeListeDistante);
  FActionParametresWindows->SetVisible(Machine && !FOptionsAdminConfig.EstVide() && AfficheurConfigAdmin());
  // Local already implies an entity, so the calls after it need no test of their own. They ask for
  // the two objects the handler requires.
  FActionFichiersConfiguration->SetVisible(Local && FEntite->GetDossierSpecial() && FEntite->GetContexteExecution());
  // A single language leaves nothing to choose.
  FActionChoixLangues->SetVisible(FLangues.size() > 1);
  FActionAPropos->SetVisible(true);
  FActionAProposDeLaBase->SetVisible(false);
}

// The visibility is recomputed before the menu is refreshed, so that the refresh works from the
// new options.
void TGestionMenuConfigurationAdminServeur::SetOptionsAdminConfig(TypeAffichagesConfigAdminWindows AOptions) {
  FOptionsAdminConfig = AOptions;
  AppliquerVisibilite();
  MettreAJour();
}

// ATopMenu must not be nil, as it is used directly below. A menu assigned earlier is no longer
// watched, so its destruction cannot clear the pointer to the new one.
void TGestionMenuConfigurationAdminServeur::AffecterMenu(TMenuItem* ATopMenu) {
  if (FTopMenu) RemoveFreeNotification(FTopMenu);
  FTopMenu = ATopMenu;
  // The window that owns both may free the menu first.
  FreeNotification(FTopMenu);
  // Its separators that separate nothing hide when it shows.
  if (!FTopMenu->GetAction()) new TAction_RethinkLines(FTopMenu);
  // The images are attached before the structure fills the menu.
  TUtilAffichageListeActions::AjouterListeImage(FImages, FTopMenu);
  MettreAJour();
}

void TGestionMenuConfigurationAdminServeur::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  // With the pointer cleared, MettreAJour and the destructor leave the destroyed menu alone.
  if (AOperation == TOperation::opRemove && AComponent == FTopMenu) FTopMenu = nullptr;
}

void TGestionMenuConfigurationAdminServeur::MettreAJour() {
  if (FTopMenu) FStructure->MettreAJourMenu(FTopMenu, String());
}

// Can be called before AffecterMenu: the action waits in the structure and reaches the menu when
// one is assigned.
void TGestionMenuConfigurationAdminServeur::AjouterAction(const String& AConteneur, TAction* AAction,
                                                          TypePositionDansSecteur APosition) {
  FStructure->AjouterActionMenu(AConteneur, AAction, APosition);
  MettreAJour();
}
