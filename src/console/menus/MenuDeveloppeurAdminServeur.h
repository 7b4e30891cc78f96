#pragma once
// The developer menu of the main window, "MenuNorvik": it edits the console's developer options and those of
// the selected server, opens the internal data folder of the server executable that suits the console, and
// raises test exceptions in the console and in the selected server, so that both error reports can be tried.
// Shown only where the internal-use menu is opened. Main thread only.

#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "vcl/menus/ActnList.h"
#include "vcl/menus/Menus.h"

#include <functional>

inline constexpr TChaineRessource MenuDeveloppeur_RS_Titre{u"MenuNorvik", u"MenuDeveloppeur_RS_Titre"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_OptionsConsole{u"Options debug AdminServeur",
                                                                    u"MenuDeveloppeur_RS_OptionsConsole"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_OptionsServeur{u"Options debug Serveur",
                                                                    u"MenuDeveloppeur_RS_OptionsServeur"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_TitreOptionsConsole{u"Options dynamiques",
                                                                         u"MenuDeveloppeur_RS_TitreOptionsConsole"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_TitreOptionsServeur{u"Options dynamique du serveur",
                                                                         u"MenuDeveloppeur_RS_TitreOptionsServeur"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_ExplorerOptionsServeur{
    u"Explorer Options debug Serveur", u"MenuDeveloppeur_RS_ExplorerOptionsServeur"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_DeclencherException{u"Déclencher une exception",
                                                                         u"MenuDeveloppeur_RS_DeclencherException"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_DeclencherExceptionServeur{
    u"Déclencher une exception sur le service", u"MenuDeveloppeur_RS_DeclencherExceptionServeur"};
inline constexpr TChaineRessource MenuDeveloppeur_RS_ExceptionTest{
    u"Exception de test du rapport d'erreur (MenuNorvik)", u"MenuDeveloppeur_RS_ExceptionTest"};

inline constexpr Integer GroupeMenuDeveloppeur = 240;

using TEntiteSelectionnee = std::function<TEntiteAdministrable*()>;

class TMenuDeveloppeurAdminServeur final : public TComponent {
  NORVIK_CLASSE(TMenuDeveloppeurAdminServeur, TComponent);

  // The items go under AMenu; AEntite tells the selected entry when asked.
  TMenuDeveloppeurAdminServeur(TComponent* AOwner, TMenuItem* AMenu, TEntiteSelectionnee AEntite);

  // Shown only where the internal-use menu opens, without the deployment environments' actions; the server's
  // options and folder only when the console has local servers.
  void Configurer(const IRef<IGestionServeursAdministres>& AGestionServeurs, bool AADistance);

  TAction* GetActionOptionsConsole() const { return FActionOptionsConsole; }
  TAction* GetActionOptionsServeur() const { return FActionOptionsServeur; }
  TAction* GetActionExplorerOptionsServeur() const { return FActionExplorerOptionsServeur; }
  TAction* GetActionDeclencherException() const { return FActionDeclencherException; }
  TAction* GetActionDeclencherExceptionServeur() const { return FActionDeclencherExceptionServeur; }

protected:
  ~TMenuDeveloppeurAdminServeur() override = default;

private:
  TAction* AjouterAction(const TChaineRessource& ACaption, Integer AGroupe);
  // Each click opens a further editor, which owns its option sets.
  void EditerOptionsConsole();
  // Logged in to the selected server first; its editor's failures reach the application's error report.
  void EditerOptionsServeur();
  // Only for a server: the remote-server list entry has no service to ask.
  void DeclencherExceptionServeur();

  TMenuItem* FMenu;
  TEntiteSelectionnee FEntite;
  IRef<IGestionServeursAdministres> FGestionServeurs;
  TAction* FActionOptionsConsole;
  TAction* FActionOptionsServeur;
  TAction* FActionExplorerOptionsServeur;
  TAction* FActionDeclencherException;
  TAction* FActionDeclencherExceptionServeur;
};
