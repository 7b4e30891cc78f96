#pragma once
// What makes the banner of an entity for the main window, and with it the menus the entity adds to the main
// menu and its assistance actions. One for the servers, one for the remote-server list entry.

#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "gui/assistance/I_FournisseurActionsAssistance.h"
#include "noyau/types/Couleurs.h"
#include "plateforme/Interface.h"

class TControl;
class TEntiteAdministrable;
class TGestionMenuConfigurationAdminServeur;
class TZvSkinData;

struct IInstanciateurFrameAdminServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{1B9F5E7F-DCD6-4EB0-B831-CA4DB276641A}");

  // The banner frame, owned by AOwner. AMenus and AFournisseurAssistance are emptied first; an instantiator may
  // leave them empty.
  virtual TControl* CreerFrameBandeau(TComponent* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                                      TZvSkinData* ASkinData, TColor ACouleurFond, const String& ALogoAssistance,
                                      TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration,
                                      std::vector<TypeInfosMenus>& AMenus,
                                      IRef<IFournisseurActionsAssistance>& AFournisseurAssistance) = 0;

protected:
  ~IInstanciateurFrameAdminServeur() = default;
};
