/*
 * Fills a menu item given by the caller with the developer actions and connects each one to its
 * handler. The constructor builds everything once; Configurer then supplies the server manager and
 * decides what is visible, and may be called again when either changes. The commands aimed at a
 * server ask FEntite for the selection when they run, so no server pointer is kept between clicks.
 * They do nothing when the selected entry is not a TGestionServeurAdministre.
 */
#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "dialogues/dialogues/FicheParametrageNorvik.h"
#include "controles/menus/MenuNorvik.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "noyau/interfaces/ServiceAdministrationApplicatifServeur.h"
#include "objets/options/OptionsWrapperAdminServeur.h"
#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"
#include "plateforme/Possession.h"
#include "serveurs/serveur/GestionOptionsDynamiques.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr Integer GroupeOptionsDeveloppeur = 0;
constexpr Integer GroupeCommandesDeveloppeur = 101;

}  // namespace

TMenuDeveloppeurAdminServeur::TMenuDeveloppeurAdminServeur(TComponent* AOwner, TMenuItem* AMenu,
                                                           TEntiteSelectionnee AEntite)
    : TComponent(AOwner), FMenu(AMenu), FEntite(std::move(AEntite)) {
  FMenu->SetCaption(MenuDeveloppeur_RS_Titre.Chaine());
  FMenu->SetGroupIndex(GroupeMenuDeveloppeur);
  FActionOptionsConsole = AjouterAction(MenuDeveloppeur_RS_OptionsConsole, GroupeOptionsDeveloppeur);
  FActionOptionsServeur = AjouterAction(MenuDeveloppeur_RS_OptionsServeur, GroupeOptionsDeveloppeur);
  FActionExplorerOptionsServeur = AjouterAction(MenuDeveloppeur_RS_ExplorerOptionsServeur, GroupeCommandesDeveloppeur);
  auto* const Separateur = new TMenuItem(FMenu);
  Separateur->SetCaption(u"-"_s);
  Separateur->SetGroupIndex(GroupeCommandesDeveloppeur);
  FMenu->Add(Separateur);
  FActionDeclencherException = AjouterAction(MenuDeveloppeur_RS_DeclencherException, GroupeCommandesDeveloppeur);
  FActionDeclencherExceptionServeur =
      AjouterAction(MenuDeveloppeur_RS_DeclencherExceptionServeur, GroupeCommandesDeveloppeur);

  FActionOptionsConsole->OnExecute = [this](TObject*) { EditerOptionsConsole(); };
  FActionOptionsServeur->OnExecute = [this](TObject*) { EditerOptionsServeur(); };
  // FGestionServeurs is nil until Configurer has run; the click is ignored until then.
  FActionExplorerOptionsServeur->OnExecute = [this](TObject*) {
    if (!FGestionServeurs) return;
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(GetRepertoireInterneApplication(FGestionServeurs->GetExecutableServeurCompatible())));
  };
  // Left to the application's error report.
  FActionDeclencherException->OnExecute = [](TObject*) { throw Exception(MenuDeveloppeur_RS_ExceptionTest.Chaine()); };
  // Evaluated again at each update, so the command follows the selection. A nil entry also gives
  // nil through the cast and disables it.
  FActionDeclencherExceptionServeur->OnUpdate = [this](TObject*) {
    FActionDeclencherExceptionServeur->SetEnabled(dynamic_cast<TGestionServeurAdministre*>(FEntite()) != nullptr);
  };
  FActionDeclencherExceptionServeur->OnExecute = [this](TObject*) { DeclencherExceptionServeur(); };
}

// The action is owned by this component but its item by FMenu. The handlers capture this, which is
// sound as long as the actions carrying them go with the component. Items are appended, so the
// order of the calls in the constructor is the order in the menu.
TAction* TMenuDeveloppeurAdminServeur::AjouterAction(const TChaineRessource& ACaption, Integer AGroupe) {
  auto* const Action = new TAction(this);
  Action->SetCaption(ACaption.Chaine());
  auto* const Item = new TMenuItem(FMenu);
  Item->SetAction(Action);
  Item->SetGroupIndex(AGroupe);
  FMenu->Add(Item);
  return Action;
}

void TMenuDeveloppeurAdminServeur::Configurer(const IRef<IGestionServeursAdministres>& AGestionServeurs,
                                              bool AADistance) {
  FGestionServeurs = AGestionServeurs;
  FActionOptionsServeur->SetVisible(!AADistance);
  FActionExplorerOptionsServeur->SetVisible(!AADistance);
  FMenu->SetVisible(TMenuNorvik::Configurer(FMenu, nullptr, {}));
}

void TMenuDeveloppeurAdminServeur::EditerOptionsConsole() {
  AfficherOptions({new TOptionsWrapperAdminServeur, new TOptionsWrapperCommunProduits, new TOptionsWrapperLibrairies},
                  MenuDeveloppeur_RS_TitreOptionsConsole.Chaine(), false);
}

void TMenuDeveloppeurAdminServeur::EditerOptionsServeur() {
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(FEntite());
  // The tests run from left to right: a server that is not accessible is never asked to log in,
  // and a refused login ends the command without a message.
  if (!Serveur || !Serveur->EstAccessible() || !Serveur->SeLoguer()) return;
  // Owned by this function, so it is released on every way out, an exception during loading
  // included.
  const TPossede<TGestionOptionsDynamiques> Options(Serveur->CreerGestionOptionsDynamiques());
  if (!Options) return;
  Options->ChargerOptionsServeur(
      [](const QList<TOptionsWrapper*>& AOptions, QStringList& AASauvegarder, QStringList& AASupprimer) {
        return ParametrerOptions(AOptions, MenuDeveloppeur_RS_TitreOptionsServeur.Chaine(), AASauvegarder, AASupprimer);
      });
}

// The login stays outside the try, so an error raised by SeLoguer still reaches the caller. Inside
// it, an Exception from fetching the service is swallowed just like the test exception, and a nil
// service means that nothing is raised.
void TMenuDeveloppeurAdminServeur::DeclencherExceptionServeur() {
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(FEntite());
  if (!Serveur || !Serveur->SeLoguer()) return;
  try {
    if (const auto Service = Serveur->TryGetService<IServiceAdministrationApplicatifServeur>())
      Service->GenererException();
  } catch (const Exception&) {
    // The server tests its own report: the console shows nothing.
  }
}
