#pragma once
// The "Configuration" menu of the main window, built in sectors from the module's actions and remade for
// each selected entry: which actions apply depends on the entry (HTTP configuration and configuration files
// for a local server, the mail profiles of a server that keeps them, the language choice when there is a
// choice, the about box always). Other parts add their own actions or give the about box its handler. Main
// thread only.

#include "application/ChangementDeLangue.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/Possession.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"
#include "vcl/menus/GestionStructureMenu.h"

class TEntiteAdministrable;

inline constexpr TChaineRessource MenuConfiguration_RS_ProfilsMessagerie{u"Gérer les profils d'envoi d'e-mails",
                                                                         u"MenuConfiguration_RS_ProfilsMessagerie"};
inline constexpr TChaineRessource MenuConfiguration_RS_ConfigClientsHttp{u"Configuration HTTP...",
                                                                         u"MenuConfiguration_RS_ConfigClientsHttp"};
inline constexpr TChaineRessource MenuConfiguration_RS_TesterPerformances{u"Diagnostiquer la connexion réseau ...",
                                                                          u"MenuConfiguration_RS_TesterPerformances"};
inline constexpr TChaineRessource MenuConfiguration_RS_FichierVacances{u"Mettre à jour le fichier vacances",
                                                                       u"MenuConfiguration_RS_FichierVacances"};
inline constexpr TChaineRessource MenuConfiguration_RS_ParametresWindows{u"Administration des paramètres Windows ...",
                                                                         u"MenuConfiguration_RS_ParametresWindows"};
inline constexpr TChaineRessource MenuConfiguration_RS_FichiersConfiguration{
    u"Accéder aux fichiers de configuration de l'application ...", u"MenuConfiguration_RS_FichiersConfiguration"};
inline constexpr TChaineRessource MenuConfiguration_RS_APropos{u"A propos ...", u"MenuConfiguration_RS_APropos"};
inline constexpr TChaineRessource MenuConfiguration_RS_AProposDeLaBase{u"A propos de la base ...",
                                                                       u"MenuConfiguration_RS_AProposDeLaBase"};
inline constexpr TChaineRessource MenuConfiguration_RS_Langues{u"Langues ...", u"MenuConfiguration_RS_Langues"};
inline constexpr TChaineRessource MenuConfiguration_RS_TitreParametresWindows{
    u"Administration des paramètres Windows", u"MenuConfiguration_RS_TitreParametresWindows"};

// The sectors, from the top of the menu.
inline const String SecteurMenuConfiguration = u"SecteurMenuConfiguration"_s;
inline const String SecteurConfigurationNorvik1 = u"SecteurConfigurationNorvik1"_s;
inline const String SecteurConfigurationNorvik2 = u"SecteurConfigurationNorvik2"_s;
inline const String SecteurConfigurationTuto = u"SecteurConfigurationTuto"_s;
inline const String SecteurConfigurationConfig = u"SecteurConfigurationConfig"_s;
inline const String SecteurConfigurationAdmin = u"SecteurConfigurationAdmin"_s;
inline const String SecteurAPropos = u"SecteurAPropos"_s;
inline const String SecteurConfigurationComplement = u"SecteurConfigurationComplement"_s;

class TGestionMenuConfigurationAdminServeur final : public TComponent {
  NORVIK_CLASSE(TGestionMenuConfigurationAdminServeur, TComponent);

  // AEntite may be nil; ALangues: the language definitions of the translations, by default those of the
  // process's language module.
  TGestionMenuConfigurationAdminServeur(TComponent* AOwner, TEntiteAdministrable* AEntite,
                                        const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                                        const TypeDefinitionsLangues& ALangues = GetDefinitionsLangues());

  // Fills ATopMenu with the actions of the structure, now and after every change; its items go with the
  // module, which must go first. It takes the actions' pictures when it has none.
  void AffecterMenu(TMenuItem* ATopMenu);
  void MettreAJour();
  void AjouterAction(const String& AConteneur, TAction* AAction, TypePositionDansSecteur APosition);

  TEntiteAdministrable* GetEntite() const { return FEntite; }
  // Its handler is the banner's; nothing without one.
  TAction* GetActionAPropos() const { return FActionAPropos; }
  TAction* GetActionConfigClientsHttp() const { return FActionConfigClientsHttp; }
  TAction* GetActionChoixLangues() const { return FActionChoixLangues; }
  // The machine administration, for a local server or the remote-server list, with the tabs the window gives
  // (none: not offered), when the program registered the window (IAfficheurConfigAdminWindows). It shows the
  // shield to a user who is not an administrator.
  TAction* GetActionParametresWindows() const { return FActionParametresWindows; }
  void SetOptionsAdminConfig(TypeAffichagesConfigAdminWindows AOptions);
  // For a local server with folders and an execution context of its own: opens the folder of that context, where
  // it keeps its configuration files, in the desktop's file manager; a failure is shown.
  TAction* GetActionFichiersConfiguration() const { return FActionFichiersConfiguration; }
  // Never shown; executed, it opens the server's mail profiles when the mail library can edit them.
  TAction* GetActionProfilsMessagerie() const { return FActionProfilsMessagerie; }
  TImageList* GetImages() const { return FImages; }

protected:
  ~TGestionMenuConfigurationAdminServeur() override;
  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  TAction* CreerAction(const TChaineRessource& ACaption, const String& ASecteur, TypePositionDansSecteur APosition);
  void AppliquerVisibilite();

  TPossede<TStructureMenu> FStructure;
  // The actions' pictures: the shield of the machine administration, nil for an administrator.
  TImageList* const FImages;
  TMenuItem* FTopMenu = nullptr;
  TEntiteAdministrable* FEntite;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  TypeDefinitionsLangues FLangues;
  TypeAffichagesConfigAdminWindows FOptionsAdminConfig;
  TAction* FActionProfilsMessagerie;
  TAction* FActionConfigClientsHttp;
  TAction* FActionTesterPerformances;
  TAction* FActionFichierVacances;
  TAction* FActionParametresWindows;
  TAction* FActionFichiersConfiguration;
  TAction* FActionChoixLangues;
  TAction* FActionAPropos;
  TAction* FActionAProposDeLaBase;
};
