/*
 * Builds the title band and connects the page to the console's configuration menu. The
 * instantiator first makes sure it was given the remote-server list entity, then creates the
 * frame, ties it to the entity and the main menu, completes the configuration menu if there is
 * one, and hands back an assistance provider. The frame itself holds one panel with one label.
 */
#include "console/distants/FrameBandeauListeServeursADistance.h"

#include "console/bandeau/I_FabriqueFournisseursAssistance.h"
#include "console/distants/EntiteAdministrableListeServeursADistance.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"
#include "console/misesajour/ActionMiseAJour.h"

#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "vcl/menus/ActnList.h"

namespace {

// Sizes at 96 DPI.
constexpr Integer HauteurBandeau = 100;
constexpr Integer TaillePoliceTitre = 18;

}  // namespace

TFrameBandeauListeServeursADistance::TFrameBandeauListeServeursADistance(TComponent* AOwner, TZvSkinData* ASkinData,
                                                                         TColor ACouleur, const String& ACaption)
    : TZvSkinFrame(AOwner, ASkinData) {
  SetColor(ACouleur);
  const Integer Hauteur = AdapterDPIEcran(HauteurBandeau);
  SetHeight(Hauteur);
  // The same scaled value bounds the height on both sides, so alignment cannot stretch or squash
  // the band; 0 leaves the width free.
  SetConstraints(TSizeConstraints{0, Hauteur, 0, Hauteur});
  FPanelEtat = CreerPanneauSansBiseau(this, this, TAlign::alClient);
  FLabelGestionDesPlannings = new TZvLabel(this);
  FLabelGestionDesPlannings->SetParent(FPanelEtat);
  FLabelGestionDesPlannings->SetLeft(AdapterDPIEcran(5));
  FLabelGestionDesPlannings->SetTop(AdapterDPIEcran(5));
  // The font starts from the label's own, so whatever is not set here, such as the typeface, is
  // kept.
  TFont Police = FLabelGestionDesPlannings->Font();
  Police.SetSize(TaillePoliceTitre);
  Police.SetStyle({TFontStyle::fsBold});
  FLabelGestionDesPlannings->SetFont(Police);
  FLabelGestionDesPlannings->SetCaption(ACaption.isEmpty() ? BandeauListeServeursADistance_RS_Titre.Chaine()
                                                           : ACaption);
}

TControl* TInstanciateurFrameBandeauListeServeursADistance::CreerFrameBandeau(
    TComponent* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite, TZvSkinData* ASkinData, TColor ACouleurFond,
    const String& ALogoAssistance, TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration,
    std::vector<TypeInfosMenus>& AMenus, IRef<IFournisseurActionsAssistance>& AFournisseurAssistance) {
  // Both outputs are reset before the entity is tested, so a refused entity leaves the caller with
  // no menus and no provider from an earlier call.
  AMenus.clear();
  AFournisseurAssistance = nullptr;
  auto* const Entite = dynamic_cast<TEntiteAdministrableListeServeursADistance*>(AEntite);
  if (!Entite) return nullptr;
  auto* const Frame = new TFrameBandeauListeServeursADistance(AOwner, ASkinData, ACouleurFond, FCaption);
  Frame->Affecter(Entite, AMenu);
  if (AGestionMenuConfiguration) {
    AGestionMenuConfiguration->AjouterAction(SecteurAPropos, new TAction_MiseAJour(AGestionMenuConfiguration),
                                             TypePositionDansSecteur::aLaSuite);
    // An empty handler leaves the about action's current OnExecute in place.
    if (FAPropos) AGestionMenuConfiguration->GetActionAPropos()->OnExecute = FAPropos;
  }
  AFournisseurAssistance = CreerFournisseurAssistance(Entite, ALogoAssistance, true);
  return Frame;
}
