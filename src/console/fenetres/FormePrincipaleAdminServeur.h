#pragma once
// The console's main window: the server bar at the left (shown when there is more than one entry to
// choose), then the selected entry's area: the banner band with the lock button, and the page area, which
// shows the entry's status page while it is out of reach. It follows the set of servers, the selected server
// and the remote-server list entry as a subscriber, and changes what it shows only from deferred treatments.
// Main thread only.

#include "console/fenetres/I_InstanciateurFrameAdminServeur.h"
#include "console/fenetres/Type_PersonnalisationAffichage.h"
#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/I_Attente.h"
#include "fenetres/fenetres/ZvFenetrePrincipaleCommune.h"
#include "graphisme/fondation/I_GestionSkin.h"
#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/serveur/GestionServeurAdministre.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

#include <QImage>

class TBarreServeursAdministrables;
class TBorderPanel;
class TBoutonAssistance;
class TImageAPropos;
class TJPEGImage;
class TGestionMenuConfigurationAdminServeur;
class TMenuDeveloppeurAdminServeur;
class TMenuItem;
class TObjetAffichage;
class TZvControleCollectionAffichageAS;
class TServiceNorvikActualisation;
class TZvCustomPanelTitre;
class TZvCustomSkinPanel;
class TZvDrawingZone;
class TZvFlatBoutonImage;
class TZvHTMLViewer;
class TZvLabel;
class TZvScrollBox;
class TZvToolBar;
class THtmlContent;

inline constexpr TChaineRessource FormePrincipale_RS_Titre{u"Administration serveur Kiv", u"FormePrincipale_RS_Titre"};
inline constexpr TChaineRessource FormePrincipale_RS_MenuFichier{u"Fichier", u"FormePrincipale_RS_MenuFichier"};
inline constexpr TChaineRessource FormePrincipale_RS_Quitter{u"Quitter", u"FormePrincipale_RS_Quitter"};
inline constexpr TChaineRessource FormePrincipale_RS_AjouterServeur{u"Ajouter un serveur ...",
                                                                    u"FormePrincipale_RS_AjouterServeur"};
inline constexpr TChaineRessource FormePrincipale_RS_MenuConfiguration{u"Configuration",
                                                                       u"FormePrincipale_RS_MenuConfiguration"};
inline constexpr TChaineRessource FormePrincipale_RS_ErreurInstallation_S{
    u"Un problème est survenu lors de l'installation.\r\n Veuillez arrêter tous les services windows %s avant de "
    u"relancer l'installation.",
    u"FormePrincipale_RS_ErreurInstallation_S"};
inline constexpr TChaineRessource FormePrincipale_RS_ListeLocaleEndommagee_SS{
    u"La liste des serveurs locaux « %s » était endommagée : elle a été mise de côté sous « %s ».",
    u"FormePrincipale_RS_ListeLocaleEndommagee_SS"};
inline constexpr TChaineRessource FormePrincipale_RS_AucunMessage{u"Aucun message n'est actuellement disponible",
                                                                  u"FormePrincipale_RS_AucunMessage"};

// Sizes at 96 DPI.
inline constexpr Integer LargeurFormePrincipale = 1024;
inline constexpr Integer HauteurFormePrincipale = 650;
inline constexpr Integer LargeurBarreServeurs = 105;
inline constexpr Integer HauteurBandeauServeur = 120;
inline constexpr Integer LargeurBarreNavigation = 210;
// The groups of "Ajouter un serveur ..." and of "Quitter" in "Fichier", each with the separator above it.
inline constexpr Integer GroupeMenuAjouterServeur = 190;
inline constexpr Integer GroupeMenuQuitter = 200;
// The refresh of the window, in seconds.
inline constexpr Integer PeriodeActualisationFormePrincipale = 10;
// The identifier of the bar's refresh of one server is this, then the server's unique identifier.
inline const String IdTraitementDiffActualisationBarre = u"IdTraitementDiffActualisationBarre"_s;

class TFormePrincipaleAdminServeur final
    : public TComposantImplemente<TZvFenetrePrincipaleCommune, IActualisable, IAbonneGestionServeursAdministres,
                                  IAbonneGestionServeurAdministre, IAbonneDemandeActionSurEntiteAdministrable> {
  NORVIK_CLASSE(TFormePrincipaleAdminServeur, TZvFenetrePrincipaleCommune);

  explicit TFormePrincipaleAdminServeur(TComponent* AOwner);

  // The window keeps the services, never frees them, and subscribes to the lock and the set.
  void ConfigurerServices(const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
                          const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
                          const IRef<IGestionServeursAdministres>& AGestionServeurs,
                          const IRef<IGestionSkin>& AGestionSkin,
                          const IRef<IInformationApplication>& AInformationApplication,
                          const IRef<ISessionsClientsHttp>& ASessionsHttp = nullptr,
                          const IRef<IAttente>& AAttente = nullptr,
                          const IRef<IListeServeursAdministresADistance>& AListeServeursADistance = nullptr);
  // AADistance: the console administers the one remote server of the command line. The banners of the servers
  // and of the remote-server list entry come from their instantiators; without one, the entry has none.
  void ConfigurerPersonnalisation(bool AADistance, const TypePersonnalisationAffichage& APersonnalisation,
                                  const IRef<IInstanciateurFrameAdminServeur>& AInstanciateurBandeauServeur = nullptr,
                                  const IRef<IInstanciateurFrameAdminServeur>& AInstanciateurBandeauListe = nullptr);

  // The periodic refresh: the installation message when there is nothing to administer, and the bar's
  // refresh of every server.
  void Actualiser() override;

  void SurAjoutServeur(TGestionServeurAdministre* AGestion) override;
  void SurSuppressionServeur(TGestionServeurAdministre* AGestion) override;
  void SurChangementServeurActif(TEntiteAdministrable* AAncienneGestion, TEntiteAdministrable* ANouvelleGestion,
                                 bool ADeverrouiller) override;

  // The selected server only.
  void SurSignalement(IRef<IGestionServeurAdministre>) override {}
  void SurChangementEtat(IRef<IGestionServeurAdministre> AServeur) override;
  void SurModificationLibelles(IRef<IGestionServeurAdministre> AServeur) override;

  // The remote-server list entry's demands, by a server's unique identifier (case ignored).
  void BasculerVers(const String& AIdentifiantUnique) override;
  void Actualiser(const String& AIdentifiantUnique) override;

  // Shows what ANouvelle needs (nil: nothing), after leaving AAncienne; with ADeverrouiller, logs in to an
  // accessible, locked entry.
  void SelectionnerEntite(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle, bool ADeverrouiller);
  // The status page's link: the remote server's connection, typed again in the connection dialog and stored
  // when confirmed. An unknown identifier raises.
  void ModifierServeurADistance(const String& AIdentifiant);
  // The state of the entry: its lock button and, out of reach, its status page.
  void ActualiserEtatEntite(TEntiteAdministrable* AEntite);
  // The display's page in the page area, or its caption when the entry is locked or the display has no page;
  // the status page while the tab bar is disabled. A page that fails to build leaves the area empty.
  void AfficherAffichage(TObjetAffichage* AAffichage);
  bool EstChangementAffichageEnCours() const { return FChangementAffichageEnCours; }
  // ARetrait: servers about to leave the set, not counted.
  void MettreAJourVisibiliteBarre(Integer ARetrait);

  TEntiteAdministrable* GetEntiteCourante() const { return FEntiteCourante; }
  // Queues the login to AServeur, run once the entry is left if it is still shown, reachable and locked.
  void DemanderDeverrouillage(TEntiteAdministrable* AServeur);
  TBarreServeursAdministrables* GetBarreServeurs() const { return FBarreServeurs; }
  bool EstBarreVisible() const;
  TZvLabel* GetLabelErreur() const { return FLabelErreur; }
  TZvHTMLViewer* GetVisionneuseEtat() const { return FVisionneuseEtat; }
  TZvFlatBoutonImage* GetBoutonVerrou() const { return FBoutonVerrou; }
  // The main menu, shown by the buttons of the band's tool bar.
  TMainMenu* GetMenu() const { return FMainMenu; }
  TZvToolBar* GetBarreOutils() const { return FBarreOutils; }
  TBorderPanel* GetPanneauBordure() const { return FPanneauBordure; }
  TZvCustomPanelTitre* GetPanelBoutons() const { return FPanelBoutons; }
  // Shown for a product distributed outside France.
  TImageAPropos* GetImageDrapeau() const { return FImageDrapeau; }
  TImageAPropos* GetImageProduit() const { return FImageProduit; }
  // The entity's picture at the left of the banner, its description as hint.
  TImageAPropos* GetImageBandeau() const { return FImageBandeau; }
  // Over the page area while the console is locked and the entity offers its lock button.
  TZvDrawingZone* GetZoneVerrouillage() const { return FZoneVerrouillage; }
  TZvFlatBoutonImage* GetBoutonDemarrer() const { return FBoutonDemarrer; }
  // The hint of the status page over the nodes AContenus: a server's last connection error over its block.
  void BulleVisionneuseEtat(const std::vector<THtmlContent*>& AContenus, String& ABulle) const;
  TControl* GetFrameBandeau() const { return FFrameBandeau; }
  TControl* GetFramePage() const { return FFramePage; }
  TMenuItem* GetMenuConfiguration() const { return FCmdConfiguration; }
  // Shown while the set takes one more local server; it launches one.
  TMenuItem* GetMenuAjouterServeur() const { return FAjouterServeur; }
  // The shield's picture in the main menu's images, −1 when the menu has none.
  Integer GetRangImageElevation() const { return FRangImageElevation; }
  TMenuDeveloppeurAdminServeur* GetMenuDeveloppeur() const { return FMenuDeveloppeur; }
  TGestionMenuConfigurationAdminServeur* GetGestionMenuConfiguration() const { return FGestionMenuConfiguration; }
  TZvControleCollectionAffichageAS* GetControleOnglets() const { return FControleOnglets; }
  TZvCustomSkinPanel* GetPanneauPage() const { return FSkinPanelArrondi; }
  const IRef<IFournisseurActionsAssistance>& GetFournisseurAssistance() const { return FFournisseurAssistance; }
  // Shown only while the entity's banner has an assistance provider.
  TBoutonAssistance* GetBoutonAssistance() const { return FBoutonAssistance; }
  // The assistance window of the entity's provider, modal, owned by the application's main form.
  void AfficherAssistance();

  // False while an in-place entry was open: it is ended with validation and the window stays.
  bool CloseQuery() override;

protected:
  ~TFormePrincipaleAdminServeur() override;

  // The server bar and the minimum size.
  void AvantAffichage() override;

private:
  void CreerControles();
  // The band along the top: the main menu's tool bar, then the title panel of the lock button, the assistance
  // button and the flag; in the colours of the neutral set.
  void CreerBandeauEcranPrincipal(TMainMenu* AMenu);
  // The page area within nested frames of the colour set's dark colour.
  void PeindreCadrePage();
  // The lock picture and the start button over the page area: shown while the console is locked, unless
  // AMasquer.
  void AfficherImageVerrouillage(bool AMasquer);
  void AjusterImageVerrouillage();
  void PeindreImageVerrouillage(TCanvas& ACanvas);
  // The look of the product: its pictures, the flag of its country, the start button.
  void AppliquerImagesPersonnalisation(const TypePersonnalisationAffichage& APersonnalisation);
  void AfficherImageBandeau();
  void SurChangementVerrouillage(bool AVerrouille);
  // What the lock shows: the page freed and the lock's picture while the selected entry is locked, the current
  // page built again once it is not.
  void AppliquerVerrouillage();
  void MettreAJourTitre();
  void AfficherPageEtat();
  // Queues the display's page: built once no entry is open and no other page is being built.
  void SurChangementAffichage(TObjetAffichage* AAffichage);
  // At once, unless something of the page may be running: it is then hidden and freed once that is over.
  void LibererFramePage();
  IRef<IAttente> AttentePage() const;
  void PlacerFramePage(TControl* AFrame);
  // The page panel never gets smaller than the page frame.
  void AjusterPanneauPage();
  // The entity's banner and the menus it adds; the previous entity's go first.
  void RetirerBandeau();
  void CreerBandeau();
  // In the banner band, once the skin service is known.
  void CreerBoutonAssistance();
  void BtnVerrouClick();
  void MontrerBoutonAssistance();
  // The title panel of the band as wide as the controls it shows.
  void AjusterPanelBoutons();
  // The Configuration menu of AEntite (nil: none selected), in place of the previous one.
  void CreerMenuConfiguration(TEntiteAdministrable* AEntite);

  TZvCustomSkinPanel* FPanelListeServeurs;
  TZvCustomSkinPanel* FPanelServeurActif;
  TZvCustomSkinPanel* FPanelBandeauServeur;
  TZvCustomSkinPanel* FPanelPilotageServeur;
  TZvCustomSkinPanel* FPanelBarreNavigation;
  TZvScrollBox* FScrollBoxContainer;
  TZvCustomSkinPanel* FSkinPanelArrondi;
  TZvLabel* FLabelErreur;
  TZvHTMLViewer* FVisionneuseEtat;
  TZvFlatBoutonImage* FBoutonVerrou;
  TBorderPanel* FPanneauBordure;
  TZvToolBar* FBarreOutils;
  TZvCustomPanelTitre* FPanelBoutons;
  TImageAPropos* FImageDrapeau;
  TImageAPropos* FImageBandeau;
  TImageAPropos* FImageProduit;
  TZvDrawingZone* FZoneVerrouillage;
  TZvFlatBoutonImage* FBoutonDemarrer;
  TMainMenu* FMainMenu;
  TBoutonAssistance* FBoutonAssistance = nullptr;
  TMenuItem* FCmdFichier;
  TMenuItem* FAjouterServeur;
  TMenuItem* FCmdQuitter;
  TMenuItem* FCmdConfiguration;
  TMenuDeveloppeurAdminServeur* FMenuDeveloppeur;
  TBarreServeursAdministrables* FBarreServeurs;

  Integer FMinWidth = 0;
  Integer FMinHeight = 0;
  TJeuxCouleurs FJeuxCouleurs;
  TColor FCouleurFond = clNone;
  IRef<IGestionServeursAdministres> FGestionServeurs;
  IRef<IGestionSkin> FGestionSkin;
  IRef<IInformationApplication> FInformationApplication;
  IRef<IGestionTraitementDiffere> FGestionTraitementDiffere;
  IRef<IVerrouillageAdministrationAuthentification> FVerrouillage;
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  IRef<IListeServeursAdministresADistance> FListeServeursADistance;
  TGestionMenuConfigurationAdminServeur* FGestionMenuConfiguration = nullptr;
  TEntiteAdministrable* FEntiteCourante = nullptr;
  // The current entity when it was selected to be unlocked before it was reachable; only compared.
  TEntiteAdministrable* FDeverrouillageAttendu = nullptr;
  IRef<TServiceNorvikActualisation> FServiceActualisation;
  // The remote-server list entry's demands, while subscribed.
  TEntiteAdministrable* FEntiteDemandes = nullptr;
  IRef<IInstanciateurFrameAdminServeur> FInstanciateurBandeauServeur;
  IRef<IInstanciateurFrameAdminServeur> FInstanciateurBandeauListe;
  String FLogoAssistance;
  TControl* FFrameBandeau = nullptr;
  IRef<IFournisseurActionsAssistance> FFournisseurAssistance;
  // The main menu's pictures: the shield alone, for a user who is not an administrator.
  TImageList* const FImagesMenu = CreerImagesElevation(this);
  const Integer FRangImageElevation = FImagesMenu ? 0 : -1;
  TMenusAjoutes FMenusAjoutes{this, FRangImageElevation};
  TZvControleCollectionAffichageAS* FControleOnglets;
  TControl* FFramePage = nullptr;
  Integer FLargeurFrame = 0;
  Integer FHauteurFrame = 0;
  bool FChangementAffichageEnCours = false;
  // The selected entry's lock as the window last saw it: only its change to locked closes anything.
  bool FEntiteVueVerrouillee = false;
  // The tabs of the configuration menu's machine administration: none for a remote server alone.
  TypeAffichagesConfigAdminWindows FOptionsAdminConfig;
  bool FOcculterModificationLibelles = false;
  // The lock picture as loaded, and at the size of its zone.
  std::unique_ptr<TJPEGImage> FImageVerrouillage;
  QImage FImageVerrouillageAjustee;
  bool FEtirerImageVerrouillage = false;
  // The form the start button opens; empty: no start button.
  String FIdentifiantFicheDemarrer;
};
