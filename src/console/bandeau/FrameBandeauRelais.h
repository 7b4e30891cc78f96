#pragma once
// The banner of a relay at the top of the main window: the relay's state in large letters, the gauge while it
// connects to its data server, the name of the base it serves, and one button for the action its state calls
// for. It gives the main window the relay's commands for the "Fichier" menu. Main thread only.

#include "console/fenetres/I_InstanciateurFrameAdminServeur.h"

#include "fenetres/fenetres/ZvFrame.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/relais/ServicesAdministrationRelais.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

class TGestionServeurAdministreRelais;
class TZvBoutonElevation;
class TZvCustomSkinPanel;
class TZvGaugeInfinie;
class TZvLabel;

inline constexpr TChaineRessource BandeauRelais_RS_EnService{u"Relais en service", u"BandeauRelais_RS_EnService"};
inline constexpr TChaineRessource BandeauRelais_RS_Arrete{u"Relais arrêté", u"BandeauRelais_RS_Arrete"};
inline constexpr TChaineRessource BandeauRelais_RS_Deconnecte{u"Relais déconnecté", u"BandeauRelais_RS_Deconnecte"};
inline constexpr TChaineRessource BandeauRelais_RS_Eteint{u"Relais éteint", u"BandeauRelais_RS_Eteint"};
inline constexpr TChaineRessource BandeauRelais_RS_ConnexionEnCours{u"Connexion en cours ...",
                                                                    u"BandeauRelais_RS_ConnexionEnCours"};
inline constexpr TChaineRessource BandeauRelais_RS_ServeurInaccessible{u"Serveur inaccessible",
                                                                       u"BandeauRelais_RS_ServeurInaccessible"};
inline constexpr TChaineRessource BandeauRelais_RS_ArreterApplication_S{u"Arrêter l'application %s",
                                                                        u"BandeauRelais_RS_ArreterApplication_S"};

// The identifier of the data-server choice page, where the administrator lands when the relay loses its base.
inline const String IdentifiantPageChoixServeur = u"CHOIXSERVEUR"_s;
// Sizes at 96 DPI.
inline constexpr Integer HauteurBandeauRelais = 100;

// What the banner shows for a relay state (0 to 3, any other is 0), the data-server connection's last
// information and the relay's service conditions.
struct TypeTextesBandeauRelais {
  String Etat;
  String NomBase;
  // Shown with the gauge while the relay connects.
  String Connexion;
};
TypeTextesBandeauRelais TextesBandeauRelais(Byte AEtat, const TypeInfosEtatConnexionServeur& AInfos,
                                            const TypeConditionsEnService& AConditions);

class TFrameBandeauRelais final
    : public TComposantImplemente<TZvSkinFrame, IActualisable, IAbonneGestionServeurAdministre> {
  NORVIK_CLASSE(TFrameBandeauRelais, TZvSkinFrame);

  TFrameBandeauRelais(TComponent* AOwner, TZvSkinData* ASkinData, TColor ACouleur);

  // Follows the relay's notifications and its entity's refresh until the frame goes.
  void AffecterEntite(TGestionServeurAdministreRelais* ARelais);
  // "Fichier": stop the application (after a separator), the system service (with the elevation shield), then
  // the connection action.
  std::vector<TypeInfosMenus> ConstruireMenus();

  // The about box of the Configuration menu: the relay's own information while the relay is connected to the
  // console and knows its state (1 to 3), else the console's.
  void BrancherAPropos(TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration);
  IRef<IInformationApplication> GetInformationAPropos();

  // The button's action for the relay's state, then the texts.
  void ActualiserBouton();
  void ActualiserEtat();

  void Actualiser() override { ActualiserEtat(); }
  void SurSignalement(IRef<IGestionServeurAdministre>) override { ActualiserBouton(); }
  // Not connected to its data server: the data-server choice page is shown.
  void SurChangementEtat(IRef<IGestionServeurAdministre> AServeur) override;
  void SurModificationLibelles(IRef<IGestionServeurAdministre>) override {}

  TZvLabel* GetLabelEtat() const { return FLabelEtat; }
  TZvLabel* GetLabelCnxEnCours() const { return FLabelCnxEnCours; }
  TZvLabel* GetLabelNomBase() const { return FLabelNomBase; }
  TZvGaugeInfinie* GetJauge() const { return FJauge; }
  TZvBoutonElevation* GetBoutonAction() const { return FBtnAction; }
  TAction* GetActionArreter() const { return FActionArreter; }
  TAction* GetActionServiceWindows() const { return FActionServiceWindows; }
  TAction* GetActionConnexion() const { return FActionConnexion; }

protected:
  ~TFrameBandeauRelais() override;

private:
  void CreerControles();
  void AfficherPageChoixServeur();
  // Before the relay stops: when its pages are the window's, the current one goes and the tabs are disabled.
  void QuitterPages();

  TGestionServeurAdministreRelais* FEntite = nullptr;
  TZvCustomSkinPanel* FPanelEtat;
  TZvLabel* FLabelEtat;
  TZvLabel* FLabelCnxEnCours;
  TZvBoutonElevation* FBtnAction;
  TZvGaugeInfinie* FJauge;
  TZvCustomSkinPanel* FPanelBase;
  TZvLabel* FLabelNomBase;
  TZvCustomSkinPanel* FPanelBouton;
  TAction* FActionArreter;
  TAction* FActionServiceWindows;
  TAction* FActionConnexion;
  // The button's action; nil when hidden.
  TAction* FActionBouton = nullptr;
};

// The product's banner instantiator for servers.
class TInstanciateurFrameBandeauRelais final : public TImplemente<TObjetInterfacable, IInstanciateurFrameAdminServeur> {
  NORVIK_CLASSE(TInstanciateurFrameBandeauRelais, TObjetInterfacable);

  TInstanciateurFrameBandeauRelais() : TImplemente(true) {}

  // Nil for an entity that is not a relay.
  TControl* CreerFrameBandeau(TComponent* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                              TZvSkinData* ASkinData, TColor ACouleurFond, const String& ALogoAssistance,
                              TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration,
                              std::vector<TypeInfosMenus>& AMenus,
                              IRef<IFournisseurActionsAssistance>& AFournisseurAssistance) override;

protected:
  ~TInstanciateurFrameBandeauRelais() override = default;
};
