#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "gui/menus/MenuNorvik.h"
#include "noyau/fichiers/RepertoireInterneApplication.h"
#include "noyau/interfaces/ServiceAdministrationApplicatifServeur.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

constexpr Integer GroupeCommandesDeveloppeur = 101;

}  // namespace

TMenuDeveloppeurAdminServeur::TMenuDeveloppeurAdminServeur(TComponent* AOwner, TMenuItem* AMenu,
                                                           TEntiteSelectionnee AEntite)
    : TComponent(AOwner), FMenu(AMenu), FEntite(std::move(AEntite)) {
  FMenu->SetCaption(MenuDeveloppeur_RS_Titre.Chaine());
  FMenu->SetGroupIndex(GroupeMenuDeveloppeur);
  FActionExplorerOptionsServeur = AjouterAction(MenuDeveloppeur_RS_ExplorerOptionsServeur, GroupeCommandesDeveloppeur);
  auto* const Separateur = new TMenuItem(FMenu);
  Separateur->SetCaption(u"-"_s);
  Separateur->SetGroupIndex(GroupeCommandesDeveloppeur);
  FMenu->Add(Separateur);
  FActionDeclencherException = AjouterAction(MenuDeveloppeur_RS_DeclencherException, GroupeCommandesDeveloppeur);
  FActionDeclencherExceptionServeur =
      AjouterAction(MenuDeveloppeur_RS_DeclencherExceptionServeur, GroupeCommandesDeveloppeur);

  FActionExplorerOptionsServeur->OnExecute = [this](TObject*) {
    if (!FGestionServeurs) return;
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(GetRepertoireInterneApplication(FGestionServeurs->GetExecutableServeurCompatible())));
  };
  // Left to the application's error report.
  FActionDeclencherException->OnExecute = [](TObject*) { throw Exception(MenuDeveloppeur_RS_ExceptionTest.Chaine()); };
  FActionDeclencherExceptionServeur->OnUpdate = [this](TObject*) {
    FActionDeclencherExceptionServeur->SetEnabled(dynamic_cast<TGestionServeurAdministre*>(FEntite()) != nullptr);
  };
  FActionDeclencherExceptionServeur->OnExecute = [this](TObject*) { DeclencherExceptionServeur(); };
}

TAction* TMenuDeveloppeurAdminServeur::AjouterAction(const TChaineRessource& ACaption, Integer AGroupe) {
  auto* const Action = new TAction(this);
  Action->SetCaption(ACaption.Chaine());
  auto* const Item = new TMenuItem(FMenu);
  Item->SetAction(Action);
  Item->SetGroupIndex(AGroupe);
  FMenu->Add(Item);
  return Action;
}

void TMenuDeveloppeurAdminServeur::Configurer(const IRef<IInformationApplication>& AInformation,
                                              const IRef<IGestionServeursAdministres>& AGestionServeurs,
                                              bool AADistance) {
  FGestionServeurs = AGestionServeurs;
  FActionExplorerOptionsServeur->SetVisible(!AADistance);
  FMenu->SetVisible(TMenuNorvik::Configurer(FMenu, AInformation, {}));
}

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
