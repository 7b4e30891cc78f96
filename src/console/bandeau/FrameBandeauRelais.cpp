/*
 * Builds the relay banner and keeps its state text, base name, gauge and single button in step
 * with the relay it is given. Three actions carry the commands: ActualiserBouton points the button
 * at the one that suits the state and refreshes the data-server connection, then ActualiserEtat
 * turns the result into texts through TextesBandeauRelais. The order of calls matters: the
 * constructor creates controls and actions, AffecterEntite attaches the relay and subscribes the
 * frame, and the menus are built after that, because the actions' update handlers do nothing
 * without a relay.
 */
#include "console/bandeau/FrameBandeauRelais.h"

#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/bandeau/I_FabriqueFournisseursAssistance.h"
#include "console/apropos/FicheAProposDe.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"

#include "controles/controles/ZvBoutonElevation.h"
#include "controles/controles/ZvLabel.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/graphes/ZvGaugeInfinie.h"
#include "securite/droits/Administrateur.h"
#include "serveurs/relais/GestionServeurAdministreRelais.h"
#include "vcl/menus/ActnList.h"

namespace {

constexpr Integer LargeurBandeauRelais = 784;
constexpr Integer GroupeArreterApplication = 40;
constexpr Integer GroupeServiceWindows = 41;
constexpr Integer GroupeConnexion = 42;

}  // namespace

TFrameBandeauRelais::TFrameBandeauRelais(TComponent* AOwner, TZvSkinData* ASkinData, TColor ACouleur)
    : TComposantImplemente(AOwner, ASkinData) {
  SetColor(ACouleur);
  CreerControles();
}

TFrameBandeauRelais::~TFrameBandeauRelais() {
  // A frame that never received a relay has subscribed to nothing. Otherwise both subscriptions
  // made by AffecterEntite are undone here, so that the relay does not notify a destroyed frame.
  if (!FEntite) return;
  FEntite->DesabonnerActualisation(this, false);
  FEntite->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeurAdministre>(this));
}

void TFrameBandeauRelais::CreerControles() {
  const Integer Hauteur = AdapterDPIEcran(HauteurBandeauRelais);
  SetBounds(0, 0, AdapterDPIEcran(LargeurBandeauRelais), Hauteur);
  // The height is held to one value at both ends, while zero leaves the width free to follow the
  // window.
  SetConstraints(TSizeConstraints{0, Hauteur, 0, Hauteur});

  FPanelEtat = CreerPanneauSansBiseau(this, this, TAlign::alTop, 35);
  FLabelEtat = NouveauTitre(FPanelEtat, String(), 24, this);
  FLabelEtat->SetLeft(AdapterDPIEcran(5));
  FLabelEtat->SetTop(AdapterDPIEcran(1));
  const TAnchors HautDroite{TAnchorKind::akTop, TAnchorKind::akRight};
  FLabelCnxEnCours = new TZvLabel(this);
  FLabelCnxEnCours->SetParent(FPanelEtat);
  FLabelCnxEnCours->SetBounds(AdapterDPIEcran(448), AdapterDPIEcran(22), FLabelCnxEnCours->Width(),
                              FLabelCnxEnCours->Height());
  FLabelCnxEnCours->SetAnchors(HautDroite);
  FLabelCnxEnCours->SetCaption(BandeauRelais_RS_ConnexionEnCours.Chaine());
  FJauge = new TZvGaugeInfinie(this);
  FJauge->SetParent(FPanelEtat);
  FJauge->SetBounds(AdapterDPIEcran(447), AdapterDPIEcran(3), AdapterDPIEcran(233), AdapterDPIEcran(17));
  FJauge->SetAnchors(HautDroite);
  FJauge->SetStartAuto(true);

  FPanelBase = CreerPanneauSansBiseau(this, this, TAlign::alTop, 33);
  FPanelBase->Margins() = {AdapterDPIEcran(5), AdapterDPIEcran(5), AdapterDPIEcran(16), AdapterDPIEcran(10)};
  FPanelBase->SetAlignWithMargins(true);
  FPanelBase->SetColor(clWhite);
  FPanelBouton = CreerPanneauSansBiseau(this, FPanelBase, TAlign::alRight, 155);
  FLabelNomBase = NouveauTitre(FPanelBase, String(), 12, this);
  FLabelNomBase->Margins() = {AdapterDPIEcran(8), 0, 0, 0};
  FLabelNomBase->SetAlignWithMargins(true);
  FLabelNomBase->SetAlign(TAlign::alClient);
  // With automatic sizing off the label keeps the room its alignment gives it, and a long base
  // name is shortened like a path instead of widening the label.
  FLabelNomBase->SetAutoSize(false);
  FLabelNomBase->SetEllipsisPosition(TEllipsisPosition::epPathEllipsis);
  FLabelNomBase->SetLayout(TTextLayout::tlCenter);

  FBtnAction = new TZvBoutonElevation(this);
  FBtnAction->SetParent(FPanelEtat);
  FBtnAction->SetBounds(0, AdapterDPIEcran(9), AdapterDPIEcran(77), AdapterDPIEcran(22));
  FBtnAction->SetAnchors(HautDroite);
  FBtnAction->OnClick = [this](TObject*) {
    // The action is read at each click, so this one handler follows whatever ActualiserBouton
    // chose last.
    if (FActionBouton) FActionBouton->Execute();
  };
  FPanelEtat->OnResize = [this](TObject*) {
    // The left edge of 0 given above is provisional; the real one depends on the panel's width. At
    // 96 DPI a panel 784 wide puts the button at 784 - 77 - 5 = 702.
    FBtnAction->SetLeft(FPanelEtat->Width() - FBtnAction->Width() - AdapterDPIEcran(5));
  };

  FActionArreter = new TAction(this);
  FActionArreter->SetGroupIndex(GroupeArreterApplication);
  FActionArreter->OnExecute = [this](TObject*) {
    // The page cleanup is handed over as a callback: this handler does not touch the pages itself,
    // it leaves the moment to the relay.
    if (FEntite) FEntite->ArreterApplication([this] { QuitterPages(); });
  };
  // The caption is not refreshed here: it carries the application's name and is set once, in
  // AffecterEntite.
  FActionArreter->OnUpdate = [this](TObject*) {
    if (!FEntite) return;
    const TypeActionPrincipale Action = FEntite->MettreAJourActionArreterApplication();
    FActionArreter->SetEnabled(Action.Actif);
    FActionArreter->SetVisible(Action.Visible);
  };
  FActionServiceWindows = new TAction(this);
  FActionServiceWindows->SetGroupIndex(GroupeServiceWindows);
  FActionServiceWindows->OnExecute = [this](TObject*) {
    if (FEntite) FEntite->ExecuterActionServiceWindows();
  };
  // The visibility set here also decides whether the banner's button is shown when it carries this
  // action.
  FActionServiceWindows->OnUpdate = [this](TObject*) {
    if (!FEntite) return;
    const TypeActionPrincipale Action = FEntite->MettreAJourActionServiceWindows();
    FActionServiceWindows->SetCaption(Action.Libelle);
    FActionServiceWindows->SetEnabled(Action.Actif);
    FActionServiceWindows->SetVisible(Action.Visible);
  };
  FActionConnexion = new TAction(this);
  FActionConnexion->SetGroupIndex(GroupeConnexion);
  FActionConnexion->OnExecute = [this](TObject*) {
    if (FEntite) FEntite->ExecuterActionPrincipale([this] { AfficherPageChoixServeur(); });
  };
  // The caption and the enabled state come from the relay, but the visibility is left as it is, so
  // the button is not hidden by this handler.
  FActionConnexion->OnUpdate = [this](TObject*) {
    if (!FEntite) return;
    const TypeActionPrincipale Action = FEntite->MettreAJourActionPrincipale();
    FActionConnexion->SetCaption(Action.Libelle);
    FActionConnexion->SetEnabled(Action.Actif);
  };
}

void TFrameBandeauRelais::AffecterEntite(TGestionServeurAdministreRelais* ARelais) {
  // Needs a non-null relay, and one call per frame: the destructor unsubscribes from the relay
  // held last. The pointer is stored first because the update handlers and ActualiserBouton return
  // at once without it.
  FEntite = ARelais;
  FEntite->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeurAdministre>(this));
  FEntite->AbonnerActualisation(this, false);
  FActionArreter->SetCaption(Format(BandeauRelais_RS_ArreterApplication_S.Chaine(),
                                    {FEntite->GetInformationApplication()->GetNomApplication()}));
  // Shows the present state straight away instead of waiting for a first notification.
  ActualiserBouton();
}

std::vector<TypeInfosMenus> TFrameBandeauRelais::ConstruireMenus() {
  // Each update runs the action's handler now, so captions and visibility come from the relay
  // before the menu entries are made.
  FActionArreter->Update();
  FActionServiceWindows->Update();
  FActionConnexion->Update();
  // Options go with actions by position, so an added action needs its own entry in the option
  // list, even an empty one like the connection's.
  return {CreerInfosMenus({u"Fichier"_s}, {false}, {0}, {FActionArreter, FActionServiceWindows, FActionConnexion},
                          {{TypeOptionFabricationMenus::OFM_Break}, {TypeOptionFabricationMenus::OFM_Elevation}, {}})};
}

void TFrameBandeauRelais::BrancherAPropos(TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration) {
  if (!AGestionMenuConfiguration) return;
  // The information is asked for at each click, so the box matches the relay's state at that
  // moment and not at the time of wiring.
  AGestionMenuConfiguration->GetActionAPropos()->OnExecute = [this](TObject*) {
    AfficherAPropos(GetInformationAPropos());
  };
}

IRef<IInformationApplication> TFrameBandeauRelais::GetInformationAPropos() {
  const Byte Etat = FEntite->GetEtatGenre();
  // The range test relies on the states from disconnected to connected having consecutive values.
  // State 0, or a relay that is not accessible, falls through to the console's information.
  if (FEntite->EstAccessible() && Etat >= EtatRelaisDeconnecte && Etat <= EtatRelaisConnecte)
    return FEntite->GetInformationApplication();
  return FEntite->GetInformationConsole();
}

void TFrameBandeauRelais::ActualiserBouton() {
  if (!FEntite) return;
  const Byte Etat = FEntite->GetEtatGenre();
  // A relay that runs without its data server needs the connection command. A connected one needs
  // none, and the null action hides the button below. In the remaining states the command is the
  // one for the system service.
  if (Etat == EtatRelaisDeconnecte || Etat == EtatRelaisConnexion)
    FActionBouton = FActionConnexion;
  else if (Etat == EtatRelaisConnecte)
    FActionBouton = nullptr;
  else
    FActionBouton = FActionServiceWindows;
  if (FActionBouton) {
    // The update must come first: the caption, enabled state and visibility copied to the button
    // are those its handler has just read from the relay.
    FActionBouton->Update();
    FBtnAction->SetCaption(FActionBouton->GetCaption());
    FBtnAction->SetEnabled(FActionBouton->GetEnabled());
  }
  // A remote relay has no service here: its action stays hidden, and the button with it.
  FBtnAction->SetVisible(FActionBouton && FActionBouton->GetVisible());
  FBtnAction->SetElevationRequired(FActionBouton == FActionServiceWindows && !EstMembreAdministrateurs());
  // The connection is refreshed before ActualiserEtat reads its information. A failure is caught
  // so that the texts are still brought up to date afterwards.
  if (auto* const Connexion = FEntite->GetObjet<TGestionASConnexionServeurSecondaire>()) {
    try {
      Connexion->Actualiser();
    } catch (const Exception&) {
      // A relay that does not answer keeps the state last read; its connection reports the failure.
    }
  }
  ActualiserEtat();
}

// Works from its arguments alone. The third text doubles as a switch: ActualiserEtat shows the
// gauge and its label when it is not empty. A relay in the connecting state with Actif false gives
// "Relais déconnecté", no base name and "Serveur inaccessible".
TypeTextesBandeauRelais TextesBandeauRelais(Byte AEtat, const TypeInfosEtatConnexionServeur& AInfos,
                                            const TypeConditionsEnService& AConditions) {
  switch (AEtat) {
  case EtatRelaisDeconnecte: return {BandeauRelais_RS_Deconnecte.Chaine(), {}, {}};
  case EtatRelaisConnexion:
    return {BandeauRelais_RS_Deconnecte.Chaine(),
            {},
            AInfos.Actif ? BandeauRelais_RS_ConnexionEnCours.Chaine() : BandeauRelais_RS_ServeurInaccessible.Chaine()};
  case EtatRelaisConnecte:
    // Even in the connected state the relay reads as disconnected while Condition2 is false,
    // though the base name is kept. With Condition2 true, Condition3 alone separates "Relais en
    // service" from "Relais arrêté".
    if (!AConditions.Condition2) return {BandeauRelais_RS_Deconnecte.Chaine(), AInfos.NomBaseOuverte, {}};
    return {AConditions.Condition3 ? BandeauRelais_RS_EnService.Chaine() : BandeauRelais_RS_Arrete.Chaine(),
            AInfos.NomBaseOuverte,
            {}};
  default: return {BandeauRelais_RS_Eteint.Chaine(), {}, {}};
  }
}

void TFrameBandeauRelais::ActualiserEtat() {
  if (!FEntite) return;
  const auto* const Connexion = FEntite->GetObjet<TGestionASConnexionServeurSecondaire>();
  // Without a connection object there is nothing to describe, and the labels keep their last
  // texts.
  if (!Connexion) return;
  const TypeTextesBandeauRelais Textes =
      TextesBandeauRelais(FEntite->GetEtatGenre(), Connexion->GetInfos(), FEntite->GetConditionsEnService());
  FLabelEtat->SetCaption(Textes.Etat);
  FLabelNomBase->SetCaption(Textes.NomBase);
  const bool EnConnexion = !Textes.Connexion.isEmpty();
  if (EnConnexion) FLabelCnxEnCours->SetCaption(Textes.Connexion);
  FJauge->SetVisible(EnConnexion);
  FLabelCnxEnCours->SetVisible(EnConnexion);
}

void TFrameBandeauRelais::SurChangementEtat(IRef<IGestionServeurAdministre>) {
  // The button comes first because its refresh also updates the connection; the state is read
  // again afterwards. SurSignalement stops at the button, so a plain signal does not change the
  // page under the administrator.
  ActualiserBouton();
  const Byte Etat = FEntite->GetEtatGenre();
  if (Etat == EtatRelaisDeconnecte || Etat == EtatRelaisConnexion) AfficherPageChoixServeur();
}

void TFrameBandeauRelais::AfficherPageChoixServeur() {
  const auto* const Fenetre = dynamic_cast<const TFormePrincipaleAdminServeur*>(Owner());
  TCollectionAffichage* const Pages = FEntite->GetObjet<TCollectionAffichage>();
  // The tab control is shared by the window, so it is touched only while it shows this relay's own
  // collection; otherwise another entity's pages would move.
  if (!Fenetre || !Pages || Fenetre->GetControleOnglets()->GetCollection() != Pages) return;
  // While the relay is locked, the page is selected only if the collection already holds it.
  // Otherwise the request goes through the tab control.
  if (FEntite->EstVerrouille()) {
    if (TObjetAffichage* const Page = Pages->GetItemFromID(IdentifiantPageChoixServeur))
      Pages->SetObjetAffichageCourant(Page);
  } else
    Fenetre->GetControleOnglets()->GetOngletParAdresse(IdentifiantPageChoixServeur, true);
}

void TFrameBandeauRelais::QuitterPages() {
  auto* const Fenetre = dynamic_cast<TFormePrincipaleAdminServeur*>(Owner());
  TCollectionAffichage* const Pages = FEntite->GetObjet<TCollectionAffichage>();
  // Same test as in AfficherPageChoixServeur: pages that are not this relay's stay as they are.
  if (!Fenetre || !Pages || Fenetre->GetControleOnglets()->GetCollection() != Pages) return;
  Pages->SetObjetAffichageCourant(nullptr);
  Fenetre->GetControleOnglets()->SetEnabled(false);
  Fenetre->GetControleOnglets()->MettreAJourOnglets(false);
  Fenetre->AfficherAffichage(nullptr);
}

TControl* TInstanciateurFrameBandeauRelais::CreerFrameBandeau(
    TComponent* AOwner, TMainMenu*, TEntiteAdministrable* AEntite, TZvSkinData* ASkinData, TColor ACouleurFond,
    const String& ALogoAssistance, TGestionMenuConfigurationAdminServeur* AGestionMenuConfiguration,
    std::vector<TypeInfosMenus>& AMenus, IRef<IFournisseurActionsAssistance>& AFournisseurAssistance) {
  // The output parameters are reset before the type test, so a caller whose entity is not a relay
  // gets no menus and no provider, not its previous values.
  AMenus.clear();
  AFournisseurAssistance = nullptr;
  auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(AEntite);
  if (!Relais) return nullptr;
  // AOwner owns the frame as a component; the returned pointer does not hand ownership to the
  // caller.
  auto* const Frame = new TFrameBandeauRelais(AOwner, ASkinData, ACouleurFond);
  Frame->AffecterEntite(Relais);
  AMenus = Frame->ConstruireMenus();
  Frame->BrancherAPropos(AGestionMenuConfiguration);
  // False asks for the provider of a server, not of the server list. The result is null when no
  // factory is registered, and the banner is returned all the same.
  AFournisseurAssistance = CreerFournisseurAssistance(Relais, ALogoAssistance, false);
  return Frame;
}
