#pragma once
// The banner above the remote-server list page: its title in large letters. Its instantiator gives the
// Configuration menu's about action the handler the application passes. Main thread only.

#include "console/fenetres/I_InstanciateurFrameAdminServeur.h"

#include "fenetres/fenetres/ZvFrame.h"
#include "noyau/modele/ObjetInterfacable.h"

class TEntiteAdministrableListeServeursADistance;
class TZvCustomSkinPanel;
class TZvLabel;

inline constexpr TChaineRessource BandeauListeServeursADistance_RS_Titre{u"Gestion des serveurs administrés à distance",
                                                                         u"BandeauListeServeursADistance_RS_Titre"};

class TFrameBandeauListeServeursADistance final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameBandeauListeServeursADistance, TZvSkinFrame);

  // An empty caption takes the default title.
  TFrameBandeauListeServeursADistance(TComponent* AOwner, TZvSkinData* ASkinData, TColor ACouleur,
                                      const String& ACaption);

  void Affecter(TEntiteAdministrableListeServeursADistance* AEntite, TMainMenu* AMenu) {
    FEntite = AEntite;
    FMenu = AMenu;
  }
  TEntiteAdministrableListeServeursADistance* GetEntite() const { return FEntite; }
  TZvLabel* GetLabelTitre() const { return FLabelGestionDesPlannings; }

protected:
  ~TFrameBandeauListeServeursADistance() override = default;

private:
  TZvCustomSkinPanel* FPanelEtat;
  TZvLabel* FLabelGestionDesPlannings;
  TEntiteAdministrableListeServeursADistance* FEntite = nullptr;
  TMainMenu* FMenu = nullptr;
};

class TInstanciateurFrameBandeauListeServeursADistance final
    : public TImplemente<TObjetInterfacable, IInstanciateurFrameAdminServeur> {
  NORVIK_CLASSE(TInstanciateurFrameBandeauListeServeursADistance, TObjetInterfacable);

  // AAPropos: the about action's handler; ACaption: the banner's, empty for the default.
  explicit TInstanciateurFrameBandeauListeServeursADistance(TNotifyEvent AAPropos, const String& ACaption = String())
      : TImplemente(true), FAPropos(std::move(AAPropos)), FCaption(ACaption) {}

  // Nil for an entity that is not the remote-server list.
  TControl* CreerFrameBandeau(TComponent* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                              TZvSkinData* ASkinData, TColor ACouleurFond, const String& ALogoAssistance,
                              TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration,
                              std::vector<TypeInfosMenus>& AMenus,
                              IRef<IFournisseurActionsAssistance>& AFournisseurAssistance) override;

protected:
  ~TInstanciateurFrameBandeauListeServeursADistance() override = default;

private:
  TNotifyEvent FAPropos;
  String FCaption;
};
