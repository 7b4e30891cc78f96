/*
 * Runs the main window of a server administration console: it lays out the controls, follows the
 * selected entity and shows its band, menus, tabs and page. ConfigurerServices comes first, then
 * ConfigurerPersonnalisation and AvantAffichage, which use what it stored. SelectionnerEntite
 * tears down the former entity's display before building the next one's. Page changes and server
 * switches go through a queue of deferred treatments, so that an open entry or a page being built
 * is finished first. Reachability, shown by the enabled state of the tab control, and the lock
 * together decide whether the page area holds a page, a state page or the lock picture.
 */
#include "console/fenetres/FormePrincipaleAdminServeur.h"

#include "console/affichage/AffichageAS.h"
#include "console/apropos/FicheAProposDe.h"
#include "console/affichage/ZvControleCollectionAffichageAS.h"
#include "console/barre/BarreServeursAdministrables.h"
#include "console/fenetres/FicheSaisieConnexionClient.h"
#include "console/menus/GestionMenuConfigurationAdminServeur.h"
#include "console/menus/MenuDeveloppeurAdminServeur.h"

#include "application/ServiceActualisation.h"
#include "gui/assistance/FicheCPAssistance.h"
#include "gui/assistance/TuningBoutonAssistance2022.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "graphisme/dessin/ZvDrawingZone.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "fenetres/fenetres/FermetureFenetres.h"
#include "fenetres/fenetres/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/I_Saisies.h"
#include "html/ZvHtmlNoeud.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "objets/options/OptionsAdminServeur.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Locale.h"
#include "serveurs/entite/EntiteAdministrable.h"
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"
#include "vcl/formes/Application.h"
#include "vcl/menus/GestionStructureMenu.h"
#include "vcl/menus/Menus.h"
#include "noyau/interfaces/I_MonsieurFiche.h"
#include "noyau/types/Type_PaysDistribution.h"
#include "vcl/graphiques/Images.h"
#include "vcl/graphiques/Ressources.h"

#include <QApplication>
#include <QPointer>

namespace {

// A deferred treatment that reaches the window only while it exists.
template <class TBase>
class TTraitementFenetre : public TBase {
public:
  // The window comes first and the remaining arguments go unchanged to TBase, so one wrapper
  // serves bases with different constructors.
  template <class... A>
  explicit TTraitementFenetre(TFormePrincipaleAdminServeur* AFenetre, A&&... AArguments)
      : TBase(std::forward<A>(AArguments)...), FFenetre(AFenetre) {}

protected:
  ~TTraitementFenetre() override = default;

  // Qt clears a QPointer when its object is destroyed, so testing it is enough to know whether the
  // window still exists when the treatment finally runs.
  QPointer<TFormePrincipaleAdminServeur> FFenetre;
};

// The window's treatments wait while an in-place entry was open (it is ended with validation) or a page is
// being built.
TypeEtatTraitementDiffere EtatApresSaisie(TypeEtatTraitementDiffere AEtat,
                                          const TFormePrincipaleAdminServeur* AFenetre) {
  // A state other than ready is passed on first, so that a treatment which is waiting or dropped
  // does not end the user's entry for nothing.
  if (AEtat != TypeEtatTraitementDiffere::etdPret) return AEtat;
  // The call acts as well as tests: with false it ends the open entry with validation. The
  // treatment then waits for another turn, when no entry is left and the test lets it through.
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || (AFenetre && AFenetre->EstChangementAffichageEnCours()))
    return TypeEtatTraitementDiffere::etdPasEncore;
  return AEtat;
}

// Shows a display's page; dropped once the display's entity is gone.
class TTraitementDiffereChangementAffichage final
    : public TTraitementFenetre<TTraitementDiffereAbonneEntiteAdministrable> {
  NORVIK_CLASSE(TTraitementDiffereChangementAffichage, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereChangementAffichage(TFormePrincipaleAdminServeur* AFenetre, TAffichageAS* AAffichage)
      : TTraitementFenetre(AFenetre, AAffichage->GetEntite()), FAffichage(AAffichage) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    return EtatApresSaisie(TTraitementFenetre::GetEtat(ATerminee), FFenetre);
  }
  // An entity out of reach gives a null display. AfficherAffichage accepts null: it shows the
  // state page when the tab control is disabled, and otherwise leaves the area without a page.
  bool Executer() override {
    TEntiteAdministrable* const Entite = GetEntite();
    Delier();
    if (Entite && FFenetre) FFenetre->AfficherAffichage(Entite->EstAccessible() ? FAffichage : nullptr);
    return true;
  }

private:
  // Not owned. It is used only while the entity it came from still exists, which Executer checks
  // first.
  TAffichageAS* const FAffichage;
};

// Selects a server the remote-server list entry asked for; dropped once the server is gone.
class TTraitementDiffereChangementServeurAdministre final
    : public TTraitementFenetre<TTraitementDiffereAbonneEntiteAdministrable> {
  NORVIK_CLASSE(TTraitementDiffereChangementServeurAdministre, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereChangementServeurAdministre(TFormePrincipaleAdminServeur* AFenetre,
                                                TGestionServeurAdministre* AServeur,
                                                IRef<IGestionServeursAdministres> AGestion)
      : TTraitementFenetre(AFenetre, AServeur), FGestion(std::move(AGestion)) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    return EtatApresSaisie(TTraitementFenetre::GetEtat(ATerminee), FFenetre);
  }
  bool Executer() override {
    TEntiteAdministrable* const Serveur = GetEntite();
    Delier();
    // The change is broadcast to the subscribers, this window among them, so the selection itself
    // happens in SurChangementServeurActif. It passes false for unlocking because the login is
    // requested separately just below.
    if (Serveur && FFenetre)
      FGestion->GetInvocateurAbonnes().Diffuseur()->SurChangementServeurActif(FFenetre->GetEntiteCourante(), Serveur,
                                                                              false);
    if (Serveur && FFenetre) FFenetre->DemanderDeverrouillage(Serveur);
    return true;
  }

private:
  const IRef<IGestionServeursAdministres> FGestion;
};

// Logs in to the server shown, once the entry is left, when it is still the current entity, reachable and
// locked, and the window is not minimised; dropped once the server is gone.
class TTraitementDiffereDeverrouillerGestionServeurAdministre final
    : public TTraitementFenetre<TTraitementDiffereAbonneEntiteAdministrable> {
  NORVIK_CLASSE(TTraitementDiffereDeverrouillerGestionServeurAdministre, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereDeverrouillerGestionServeurAdministre(TFormePrincipaleAdminServeur* AFenetre,
                                                          TEntiteAdministrable* AServeur)
      : TTraitementFenetre(AFenetre, AServeur), FEcheance(THorlogeApplication::Maintenant() + DelaiServicesMs) {}

  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    const TypeEtatTraitementDiffere Etat = EtatApresSaisie(TTraitementFenetre::GetEtat(ATerminee), FFenetre);
    if (Etat != TypeEtatTraitementDiffere::etdPret) return Etat;
    // A server just reached may not offer its services yet: the login waits a little for them.
    auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(GetEntite());
    // The wait concerns only a server that is reachable but cannot take a login yet. With the
    // 10000 ms delay, such a server still waits 4 seconds after the treatment was created; from 10
    // seconds on the treatment is ready and the login is tried anyway. An entity of another type
    // makes the cast null and does not wait here.
    if (Serveur && Serveur->EstAccessible() && !Serveur->PeutSeLoguer() &&
        THorlogeApplication::Maintenant() < FEcheance)
      return TypeEtatTraitementDiffere::etdPasEncore;
    return Etat;
  }
  bool Executer() override {
    TEntiteAdministrable* const Serveur = GetEntite();
    Delier();
    // All the conditions are tested again here, since the selection, the lock or the window's
    // state may have changed while the treatment was queued.
    if (Serveur && FFenetre && FFenetre->GetEntiteCourante() == Serveur && !FFenetre->isMinimized() &&
        Serveur->EstAccessible() && Serveur->EstVerrouille())
      Serveur->SeLoguer();
    return true;
  }

private:
  // In milliseconds, counted from the creation of the treatment and not from the moment the server
  // became reachable.
  static constexpr Int64 DelaiServicesMs = 10000;
  const Int64 FEcheance;
};

// The selected server went out of reach: its state is shown once the entry is left and the windows above
// the main window are closed; dropped once the server is gone.
class TTraitementDifferePassageALEtatEteint final
    : public TImplemente<TTraitementFenetre<TTraitementDiffereApresSortieSaisieEtFermetureFiches>,
                         IAbonneAvantDestructionEntiteAdministrable> {
  NORVIK_CLASSE(TTraitementDifferePassageALEtatEteint, TTraitementDiffereApresSortieSaisieEtFermetureFiches);

  // The window is passed twice on purpose: TTraitementFenetre keeps the first for FFenetre and
  // forwards the second to the base treatment.
  TTraitementDifferePassageALEtatEteint(TFormePrincipaleAdminServeur* AFenetre, TEntiteAdministrable* AServeur)
      : TImplemente(AFenetre, AFenetre), FServeur(AServeur) {
    // This class keeps a raw pointer to the server, so it asks to be told before the server is
    // destroyed. Delier undoes the subscription.
    FServeur->GetInvocateurAvantDestruction().Abonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
  }

  // Clearing the pointer is enough: Delier then finds nothing to unsubscribe from, and GetEtat
  // drops the treatment.
  void AvantDestruction() override { FServeur = nullptr; }
  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    // Without a server or a window there is nothing left to show, so the treatment unsubscribes
    // and gives up instead of waiting for the entry and the windows to close.
    if (!FServeur || !FFenetre) {
      Delier();
      return TypeEtatTraitementDiffere::etdAbandonner;
    }
    return TImplemente::GetEtat(ATerminee);
  }
  bool Executer() override {
    // Taken before Delier, which sets FServeur to null.
    TEntiteAdministrable* const Serveur = FServeur;
    Delier();
    // The server may no longer be the selected one by now; ActualiserEtatEntite ignores it in that
    // case.
    if (Serveur && FFenetre && !Application().GetTerminated()) FFenetre->ActualiserEtatEntite(Serveur);
    return true;
  }

protected:
  ~TTraitementDifferePassageALEtatEteint() override { Delier(); }

private:
  void Delier() {
    // The exchange makes a second call harmless, which matters because GetEtat, Executer and the
    // destructor can each reach this method for the same treatment.
    if (TEntiteAdministrable* const Serveur = std::exchange(FServeur, nullptr))
      Serveur->GetInvocateurAvantDestruction().Desabonner(IRef<IAbonneAvantDestructionEntiteAdministrable>(this));
  }

  // Not owned; null once the server is going away or the subscription has been undone.
  TEntiteAdministrable* FServeur;
};

// The bar's refresh of one server, known by its unique identifier: one queued per server.
class TTraitementDiffereActualisationBarre final : public TTraitementFenetre<TTraitementDiffere> {
  NORVIK_CLASSE(TTraitementDiffereActualisationBarre, TTraitementDiffere);

  // The key is the prefix followed by the server's identifier. Actualiser(const String&) builds
  // the same key to find a refresh already queued, so the two must be changed together.
  TTraitementDiffereActualisationBarre(TFormePrincipaleAdminServeur* AFenetre, const String& AIdentifiantUnique)
      : TTraitementFenetre(AFenetre, IdTraitementDiffActualisationBarre + AIdentifiantUnique),
        FIdentifiantUnique(AIdentifiantUnique) {}

  // The server is designated by its identifier and not by a pointer, so no server object has to
  // outlive the wait in the queue.
  bool Executer() override {
    if (FFenetre) FFenetre->GetBarreServeurs()->ActualiserServeur(FIdentifiantUnique);
    return true;
  }

private:
  const String FIdentifiantUnique;
};

// Something of a page may be running below the current code: a wait (a modal window, a remote call), an
// in-place entry or a menu of Qt's own loop.
bool PageEnUsage(const IRef<IAttente>& AAttente) {
  // A null AAttente counts as no wait; the entry and Qt's own popup and modal windows are still
  // tested.
  return (AAttente && AAttente->EstEnAttente()) || TSingletonGestionSaisies::EstEnSaisie() ||
         QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

// Frees a page frame that was hidden while something of it was running, once nothing is; at the latest when
// its entity goes, which its code cannot outlive.
class TTraitementDiffereLiberationFramePage final : public TTraitementDiffereAbonneEntiteAdministrable {
  NORVIK_CLASSE(TTraitementDiffereLiberationFramePage, TTraitementDiffereAbonneEntiteAdministrable);

  TTraitementDiffereLiberationFramePage(TEntiteAdministrable* AEntite, TControl* AFrame, IRef<IAttente> AAttente)
      : TTraitementDiffereAbonneEntiteAdministrable(AEntite), FFrame(AFrame), FAttente(std::move(AAttente)) {}

  // The entity's destruction does not wait for PageEnUsage: the frame is freed here at once,
  // before the base class handles the event.
  void AvantDestruction() override {
    Liberer();
    TTraitementDiffereAbonneEntiteAdministrable::AvantDestruction();
  }
  TypeEtatTraitementDiffere GetEtat(bool ATerminee) override {
    const TypeEtatTraitementDiffere Etat = TTraitementDiffereAbonneEntiteAdministrable::GetEtat(ATerminee);
    // When the frame has already gone, the base state is returned without testing for use, so the
    // treatment can end rather than wait for a page that no longer exists.
    if (Etat != TypeEtatTraitementDiffere::etdPret || !FFrame) return Etat;
    return PageEnUsage(FAttente) ? TypeEtatTraitementDiffere::etdPasEncore : Etat;
  }
  bool Executer() override {
    // The link to the entity is cut before the frame is freed, so its destruction no longer leads
    // back here through AvantDestruction.
    Delier();
    Liberer();
    return true;
  }

private:
  void Liberer() {
    // The pointer is cleared before Free, so that a call coming back in during the destruction
    // finds no frame and does not free it twice.
    if (TControl* const Frame = FFrame.data()) {
      FFrame = nullptr;
      Frame->Free();
    }
  }

  // The frame is created with the window as its owner and may be destroyed with it; the QPointer
  // then becomes null and Liberer does nothing.
  QPointer<TControl> FFrame;
  const IRef<IAttente> FAttente;
};

}  // namespace

// The controls are created before the window registers with the idle and refresh services, so that
// they exist by the time a service calls. The application services are still null here, and
// several methods test FGestionServeurs for that reason. The destructor undoes both registrations.
TFormePrincipaleAdminServeur::TFormePrincipaleAdminServeur(TComponent* AOwner) : TComposantImplemente(AOwner) {
  SetPosition(TPosition::poScreenCenter);
  CreerControles();
  TServicesApplication::Ajouter(this, TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, false);
  FServiceActualisation = Creer<TServiceNorvikActualisation>(PeriodeActualisationFormePrincipale);
  FServiceActualisation->SetActif(true);
  FServiceActualisation->Abonner(this, false);
}

// The null tests cover a window destroyed before ConfigurerServices or ConfigurerPersonnalisation
// was called. The subscriptions made there, and those of the constructor, are undone one by one,
// because their sources may outlive the window.
TFormePrincipaleAdminServeur::~TFormePrincipaleAdminServeur() {
  if (FEntiteDemandes)
    FEntiteDemandes->GetInvocateurDemandes().Desabonner(IRef<IAbonneDemandeActionSurEntiteAdministrable>(this));
  FServiceActualisation->Desabonner(this, false);
  FServiceActualisation->Terminer();
  // The notification must name the same method and object as the subscription made in
  // ConfigurerServices.
  if (FVerrouillage)
    FVerrouillage->GetInvocateurAbonnes().Desabonner(
        TEvenementNotificationChangementVerrouillageIU::De<&TFormePrincipaleAdminServeur::SurChangementVerrouillage>(
            this));
  // Selecting nothing reuses the normal teardown: it unsubscribes from the current server and
  // removes its band, menus and page while the window's controls still exist.
  SelectionnerEntite(FEntiteCourante, nullptr, false);
  if (FGestionServeurs)
    FGestionServeurs->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeursAdministres>(this));
  TServicesApplication::Enlever(this);
}

// Builds the tree of controls from the outside in: the server list on the left, then the active
// server's panel with its band on top, and below it the navigation bar beside the scrolling page
// area. The creation order counts, since parents must exist before their children and
// CreerBandeauEcranPrincipal, called last, uses the lock button created here.
void TFormePrincipaleAdminServeur::CreerControles() {
  SetCaption(FormePrincipale_RS_Titre.Chaine());
  const Integer Largeur = AdapterDPIEcran(LargeurFormePrincipale);
  const Integer Hauteur = AdapterDPIEcran(HauteurFormePrincipale);
  SetBounds(Left(), Top(), Largeur, Hauteur);
  // The starting size is also the minimum; a maximum of 0 sets no limit. AvantAffichage and
  // MettreAJourVisibiliteBarre adjust this minimum later.
  SetConstraints(TSizeConstraints{Largeur, Hauteur, 0, 0});

  FPanelListeServeurs = CreerPanneauSansBiseau(this, this, TAlign::alLeft);
  FPanelListeServeurs->SetWidth(AdapterDPIEcran(LargeurBarreServeurs));
  // Stays hidden until MettreAJourVisibiliteBarre finds a reason to show it.
  FPanelListeServeurs->SetVisible(false);
  FPanelListeServeurs->SetColor(clGrayText);
  FBarreServeurs = new TBarreServeursAdministrables(this);
  FBarreServeurs->SetParent(FPanelListeServeurs);
  FBarreServeurs->SetAlign(TAlign::alClient);

  FPanelServeurActif = CreerPanneauSansBiseau(this, this, TAlign::alClient);
  FPanelBandeauServeur = CreerPanneauSansBiseau(this, FPanelServeurActif, TAlign::alTop);
  FPanelBandeauServeur->SetHeight(AdapterDPIEcran(HauteurBandeauServeur));
  FImageBandeau = new TImageAPropos(this);
  FImageBandeau->SetParent(FPanelBandeauServeur);
  FImageBandeau->SetAlign(TAlign::alLeft);
  FImageBandeau->SetWidth(AdapterDPIEcran(64));
  FImageBandeau->Margins() = {AdapterDPIEcran(10), AdapterDPIEcran(10), 0, 0};
  FImageBandeau->SetAlignWithMargins(true);
  FImageBandeau->SetShowHint(true);
  // Created without a parent: CreerBandeauEcranPrincipal places it in the button panel, and
  // ConfigurerServices gives it its look and its action.
  FBoutonVerrou = new TZvFlatBoutonImage(this);
  FBoutonVerrou->SetBounds(0, 0, AdapterDPIEcran(20), AdapterDPIEcran(20));
  FBoutonVerrou->SetVisible(false);

  FPanelPilotageServeur = CreerPanneauSansBiseau(this, FPanelServeurActif, TAlign::alClient);
  FPanelBarreNavigation = CreerPanneauSansBiseau(this, FPanelPilotageServeur, TAlign::alLeft);
  FPanelBarreNavigation->SetWidth(AdapterDPIEcran(LargeurBarreNavigation));
  FPanelPilotageServeur->OnPaint = [this](TObject*) { PeindreCadrePage(); };
  FImageProduit = new TImageAPropos(this);
  FImageProduit->SetParent(FPanelBarreNavigation);
  FImageProduit->SetAlign(TAlign::alBottom);
  FImageProduit->SetHeight(AdapterDPIEcran(104));
  FImageProduit->Margins() = {0, 0, 0, AdapterDPIEcran(8)};
  FImageProduit->SetAlignWithMargins(true);
  FControleOnglets = new TZvControleCollectionAffichageAS(this);
  FControleOnglets->SetParent(FPanelBarreNavigation);
  FControleOnglets->Margins() = {AdapterDPIEcran(12), 0, 0, 0};
  FControleOnglets->SetAlignWithMargins(true);
  FControleOnglets->SetAlign(TAlign::alClient);
  FControleOnglets->OnChangementAffichage = [this](TZvControleCollectionAffichageAS*, TObjetAffichage* AAffichage) {
    SurChangementAffichage(AAffichage);
  };
  FScrollBoxContainer = new TZvScrollBox(this);
  FScrollBoxContainer->SetParent(FPanelPilotageServeur);
  FScrollBoxContainer->SetAlign(TAlign::alClient);
  const Integer Marge = AdapterDPIEcran(10);
  FScrollBoxContainer->Margins() = {Marge, Marge, Marge, Marge};
  FScrollBoxContainer->SetAlignWithMargins(true);
  // A change of the visible area resizes the page panel, so that a page smaller than the area goes
  // on filling it.
  FScrollBoxContainer->OnResize = [this](TObject*) { AjusterPanneauPage(); };
  // Not aligned, because its size is computed: it may exceed the scroll box when a page needs more
  // room, and the box then scrolls. AfficherImageVerrouillage aligns it only while the lock
  // picture shows.
  FSkinPanelArrondi = CreerPanneauSansBiseau(this, FScrollBoxContainer, TAlign::alNone);
  FSkinPanelArrondi->SetBounds(0, 0, AdapterDPIEcran(417), AdapterDPIEcran(201));
  FSkinPanelArrondi->SetCaption({});
  // The scaled copy of the lock picture depends on this panel's size and is computed again after
  // each resize.
  FSkinPanelArrondi->OnPostResize = [this](TObject*) { AjusterImageVerrouillage(); };
  FZoneVerrouillage = new TZvDrawingZone(this);
  FZoneVerrouillage->SetParent(FSkinPanelArrondi);
  FZoneVerrouillage->SetAlign(TAlign::alClient);
  FZoneVerrouillage->SetVisible(false);
  FZoneVerrouillage->OnCustomDraw = [this](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts AContextes) {
    if (AContextes.EstVide()) PeindreImageVerrouillage(ACanvas);
  };
  FBoutonDemarrer = new TZvFlatBoutonImage(this);
  FBoutonDemarrer->SetParent(FSkinPanelArrondi);
  FBoutonDemarrer->SetVisible(false);
  FBoutonDemarrer->OnClick = [this](TObject*) {
    IRef<IMonsieurFiche> Fiches;
    // The help service is optional: when none is registered, the click does nothing.
    if (TSingletonDictionnaireExtensions::TryGet(Fiches)) Fiches->AfficherAide(FIdentifiantFicheDemarrer);
  };

  FLabelErreur = new TZvLabel(this);
  FLabelErreur->SetParent(FSkinPanelArrondi);
  FLabelErreur->SetAlign(TAlign::alClient);
  FLabelErreur->SetAlignment(TAlignment::taCenter);
  FLabelErreur->SetLayout(TTextLayout::tlCenter);
  FLabelErreur->SetWordWrap(true);
  FLabelErreur->SetVisible(false);
  FVisionneuseEtat = new TZvHTMLViewer(this);
  FVisionneuseEtat->SetParent(FSkinPanelArrondi);
  FVisionneuseEtat->SetVisible(false);
  FVisionneuseEtat->OnHint = [this](TZvCustomHTMLViewer*, const std::vector<THtmlContent*>& AContenus, String& ABulle) {
    BulleVisionneuseEtat(AContenus, ABulle);
  };
  FVisionneuseEtat->OnBeforeBrowse = [this](TZvCustomHTMLViewer*, THtmlContent* ALien, bool& AExecuter) {
    // The viewer's own navigation is cancelled, because a link of the state page carries the
    // identifier of a remote server and not a page to open. The click opens that server's
    // connection entry instead.
    AExecuter = false;
    if (ALien) ModifierServeurADistance(ALien->FURL.trimmed());
  };

  auto* const Menu = new TMainMenu(this);
  FCmdFichier = new TMenuItem(Menu);
  FCmdFichier->SetCaption(FormePrincipale_RS_MenuFichier.Chaine());
  FCmdFichier->SetGroupIndex(1);
  // The entity's commands are merged above, by their smaller group numbers.
  auto* const SeparateurAjout = new TMenuItem(Menu);
  SeparateurAjout->SetCaption(u"-"_s);
  SeparateurAjout->SetGroupIndex(GroupeMenuAjouterServeur);
  FCmdFichier->Add(SeparateurAjout);
  auto* const ActionAjoutServeur = new TAction(this);
  ActionAjoutServeur->SetCaption(FormePrincipale_RS_AjouterServeur.Chaine());
  ActionAjoutServeur->OnExecute = [this](TObject*) {
    if (FGestionServeurs) FGestionServeurs->LancerServeurLocal(String());
  };
  // The caption and visibility are read again at each update, since they depend on the server
  // manager. Until ConfigurerServices provides one, the command stays hidden.
  ActionAjoutServeur->OnUpdate = [this, ActionAjoutServeur](TObject*) {
    if (FGestionServeurs) ActionAjoutServeur->SetCaption(FGestionServeurs->GetTitreMenuAjoutServeur());
    ActionAjoutServeur->SetVisible(FGestionServeurs && FGestionServeurs->PeutAjouterServeur());
  };
  FAjouterServeur = new TMenuItem(Menu);
  FAjouterServeur->SetAction(ActionAjoutServeur);
  FAjouterServeur->SetGroupIndex(GroupeMenuAjouterServeur);
  // An index into FImagesMenu, which is attached to the whole menu at the end of this method.
  FAjouterServeur->SetImageIndex(FRangImageElevation);
  FCmdFichier->Add(FAjouterServeur);
  auto* const SeparateurQuitter = new TMenuItem(Menu);
  SeparateurQuitter->SetCaption(u"-"_s);
  SeparateurQuitter->SetGroupIndex(GroupeMenuQuitter);
  FCmdFichier->Add(SeparateurQuitter);
  FCmdQuitter = new TMenuItem(Menu);
  FCmdQuitter->SetCaption(FormePrincipale_RS_Quitter.Chaine());
  FCmdQuitter->SetGroupIndex(GroupeMenuQuitter);
  FCmdQuitter->OnClick = [this](TObject*) { Close(); };
  FCmdFichier->Add(FCmdQuitter);
  // The separators follow the commands shown, "Ajouter un serveur ..." and the entity's, each time it opens.
  new TAction_RethinkLines(FCmdFichier);
  Menu->Items()->Add(FCmdFichier);
  FCmdConfiguration = new TMenuItem(Menu);
  FCmdConfiguration->SetCaption(FormePrincipale_RS_MenuConfiguration.Chaine());
  FCmdConfiguration->SetGroupIndex(10);
  Menu->Items()->Add(FCmdConfiguration);
  auto* const MenuNorvik = new TMenuItem(Menu);
  MenuNorvik->SetVisible(false);
  Menu->Items()->Add(MenuNorvik);
  // The function reads FEntiteCourante when it is called, so the developer menu follows the
  // selection without being told of each change.
  FMenuDeveloppeur = new TMenuDeveloppeurAdminServeur(this, MenuNorvik, [this] { return FEntiteCourante; });
  Menu->SetImages(FImagesMenu);
  CreerBandeauEcranPrincipal(Menu);
}

// Builds the strip that holds the menu as a toolbar on the left and the buttons on the right. The
// menu is kept in FMainMenu because the toolbar must be given it again whenever its items change,
// as RetirerBandeau and CreerBandeau do.
void TFormePrincipaleAdminServeur::CreerBandeauEcranPrincipal(TMainMenu* AMenu) {
  FMainMenu = AMenu;
  FPanneauBordure = new TBorderPanel(this);
  FBarreOutils = new TZvToolBar(this);
  FBarreOutils->SetParent(FPanneauBordure);
  FBarreOutils->SetAlign(TAlign::alLeft);
  FBarreOutils->FJeuCouleurs = JeuCouleursNeutre();
  FBarreOutils->SetMenu(AMenu);
  FPanelBoutons = new TZvCustomPanelTitre(this);
  FPanelBoutons->SetParent(FPanneauBordure);
  FPanelBoutons->SetNiveauTitre(TypeTitre::TT_CommandesApplication);
  FPanelBoutons->SetAlign(TAlign::alRight);
  FPanelBoutons->SetShowHint(true);
  FPanelBoutons->AjouterControle(FBoutonVerrou, TZvCustomPanelTitre::CoteDroit, 5);
  // Created here but placed in the button panel only by CreerBoutonAssistance, after the
  // assistance button has been made.
  FImageDrapeau = new TImageAPropos(this);
  FImageDrapeau->SetBounds(0, 0, AdapterDPIEcran(20), AdapterDPIEcran(19));
  FImageDrapeau->SetVisible(false);
  TBorderPanel* const Panneaux[] = {FPanneauBordure};
  TZvCustomPanelTitre* const PanneauxTitre[] = {FPanelBoutons};
  std::vector<TZvFlatBoutonImage*> Boutons;
  // Collects the buttons already in the panel so that they get the strip's colours. The assistance
  // button does not exist yet, so CreerBoutonAssistance colours it separately.
  for (Integer I = 0; I < FPanelBoutons->ControlCount(); ++I)
    if (auto* const Bouton = dynamic_cast<TZvFlatBoutonImage*>(FPanelBoutons->Controls(I))) Boutons.push_back(Bouton);
  AppliquerCouleursEcranPrincipal(FBarreOutils, Panneaux, PanneauxTitre, Boutons);
  // The current activation state is applied once by hand; the next call then follows the later
  // changes.
  TraiterActivationCadreFenetre(FBarreOutils, isActiveWindow());
  SuivreActivationCadreFenetre(this, FBarreOutils);
}

// Draws the frame around the page area as nested one-pixel rectangles, starting at the right edge
// of the navigation bar. With AdapterDPIEcran(2) equal to 2 the loop runs three times: {180, 0,
// 800, 600} is followed by {181, 1, 799, 599} and {182, 2, 798, 598}. It stops early if the panel
// is too small to hold them.
void TFormePrincipaleAdminServeur::PeindreCadrePage() {
  TCanvas& Toile = FPanelPilotageServeur->Canvas();
  TRect Cadre{FPanelBarreNavigation->Left() + FPanelBarreNavigation->Width(), 0, FPanelPilotageServeur->ClientWidth(),
              FPanelPilotageServeur->ClientHeight()};
  Toile.Brush().SetStyle(TBrushStyle::bsSolid);
  Toile.Brush().SetColor(FJeuxCouleurs.Fonce);
  for (Integer I = 0; I <= AdapterDPIEcran(2) && !Cadre.IsEmpty(); ++I) {
    Toile.FrameRect(Cadre);
    Cadre = TRect{Cadre.Left + 1, Cadre.Top + 1, Cadre.Right - 1, Cadre.Bottom - 1};
  }
}

// Must be called before the other configuration methods, which use these services. The
// information, lock, server manager and skin services are used at once and may not be null.
// AAttente and AListeServeursADistance may be: AttentePage looks for another wait service, and
// ModifierServeurADistance returns without doing anything.
void TFormePrincipaleAdminServeur::ConfigurerServices(
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere,
    const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
    const IRef<IGestionServeursAdministres>& AGestionServeurs, const IRef<IGestionSkin>& AGestionSkin,
    const IRef<IInformationApplication>& AInformationApplication, const IRef<ISessionsClientsHttp>& ASessionsHttp,
    const IRef<IAttente>& AAttente, const IRef<IListeServeursAdministresADistance>& AListeServeursADistance) {
  FListeServeursADistance = AListeServeursADistance;
  FSessionsHttp = ASessionsHttp;
  FAttente = AAttente;
  FGestionTraitementDiffere = ATraitementDiffere;
  FVerrouillage = AVerrouillage;
  FGestionServeurs = AGestionServeurs;
  FGestionSkin = AGestionSkin;
  FInformationApplication = AInformationApplication;
  SetCaption(FInformationApplication->GetLibelleVersion(4, OLV_NomApplication));
  FVerrouillage->GetInvocateurAbonnes().Abonner(
      TEvenementNotificationChangementVerrouillageIU::De<&TFormePrincipaleAdminServeur::SurChangementVerrouillage>(
          this));
  // The button is initialised by the lock service before the window sets its click handler.
  FVerrouillage->InitialiserBouton(FBoutonVerrou);
  FBoutonVerrou->OnClick = [this](TObject*) { BtnVerrouClick(); };
  FGestionServeurs->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeursAdministres>(this));
  FGestionSkin->AppliquerSkinData(FSkinPanelArrondi, NumeroSkinParDefaut);
  // Comes after FGestionSkin is stored, since the button is built with it.
  CreerBoutonAssistance();
}

void TFormePrincipaleAdminServeur::ConfigurerPersonnalisation(
    bool AADistance, const TypePersonnalisationAffichage& APersonnalisation,
    const IRef<IInstanciateurFrameAdminServeur>& AInstanciateurBandeauServeur,
    const IRef<IInstanciateurFrameAdminServeur>& AInstanciateurBandeauListe) {
  FInstanciateurBandeauServeur = AInstanciateurBandeauServeur;
  FInstanciateurBandeauListe = AInstanciateurBandeauListe;
  FLogoAssistance = APersonnalisation.LogoEnteteFicheAssistance;
  FJeuxCouleurs = APersonnalisation.JeuxCouleursAffichage;
  FCouleurFond = APersonnalisation.CouleurFond;
  FMinWidth = APersonnalisation.MinWidth;
  FMinHeight = APersonnalisation.MinHeight;
  FOptionsAdminConfig = APersonnalisation.OptionsAdminConfigSuppl;
  // The services option is added whatever the personalisation says, but a remote console then
  // empties the whole set, this option included. The order of these two lines decides that result.
  FOptionsAdminConfig.Include(TypeAffichageConfigAdminWindows::cawServices);
  if (AADistance) FOptionsAdminConfig = {};
  FBoutonVerrou->SetVisible(false);
  TFont Police = FLabelErreur->Font();
  Police.SetStyle({TFontStyle::fsBold});
  FLabelErreur->SetFont(Police);
  // With no entity selected yet, the configuration menu is built for a null one. It must follow
  // the computation of FOptionsAdminConfig, which CreerMenuConfiguration passes on.
  CreerMenuConfiguration(nullptr);
  FMenuDeveloppeur->Configurer(FGestionServeurs, AADistance);
  // The developer menu may have shown itself.
  FBarreOutils->SetMenu(FMainMenu);
  if (TEntiteAdministrable* const Liste = FGestionServeurs->GetEntiteListeServeursADistance()) {
    // Kept so that the destructor unsubscribes from this very entity, without asking the manager
    // for it again.
    FEntiteDemandes = Liste;
    Liste->GetInvocateurDemandes().Abonner(IRef<IAbonneDemandeActionSurEntiteAdministrable>(this));
  }
  FPanelPilotageServeur->SetColor(FCouleurFond);
  FOcculterModificationLibelles = APersonnalisation.OcculterModificationLibelles;
  AppliquerImagesPersonnalisation(APersonnalisation);
}

// Applies the personalised sizes and fills the server bar, just before the window shows. A minimum
// of 0 leaves that dimension as CreerControles set it: with FMinWidth at 900 and FMinHeight at 0,
// the width and its minimum become 900 while the height and its minimum do not change.
void TFormePrincipaleAdminServeur::AvantAffichage() {
  if (FMinHeight > 0) {
    SetHeight(FMinHeight);
    SetConstraints(TSizeConstraints{Constraints().MinWidth, FMinHeight, 0, 0});
  }
  if (FMinWidth > 0) {
    SetWidth(FMinWidth);
    SetConstraints(TSizeConstraints{FMinWidth, Constraints().MinHeight, 0, 0});
  }
  // The current tab is drawn in the set's dark colour, under its white caption.
  FControleOnglets->SetJeuxCouleurs(FJeuxCouleurs);
  if (!FGestionServeurs) return;
  // The bar receives its data before its visibility is decided. The toolbar's height is read here,
  // once the strip has been built.
  FBarreServeurs->Initialiser(FJeuxCouleurs, FCouleurFond, FGestionServeurs, FGestionTraitementDiffere,
                              FOcculterModificationLibelles, FBarreOutils->Height());
  MettreAJourVisibiliteBarre(0);
  // No page is placed yet, so the panel takes the whole visible area; AjusterPanneauPage returns
  // without acting until FFramePage is set.
  FSkinPanelArrondi->SetBounds(0, 0, FScrollBoxContainer->ClientWidth(), FScrollBoxContainer->ClientHeight());
}

bool TFormePrincipaleAdminServeur::CloseQuery() {
  // A close request made during an in-place entry only ends that entry and is refused. Once no
  // entry is open, a new request reaches the base class's own checks.
  if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
  return TComposantImplemente::CloseQuery();
}

void TFormePrincipaleAdminServeur::Actualiser() {
  if (!FGestionServeurs) return;
  const std::vector<TGestionServeurAdministreSignale*> Serveurs = FGestionServeurs->GetServeurs();
  // The message covers an empty window only: a single local server, or the entity of the
  // remote-server list, is enough to hide it.
  FLabelErreur->SetVisible(Serveurs.empty() && !FGestionServeurs->GetEntiteListeServeursADistance());
  // A damaged list of the local servers explains the empty window better than the installation does.
  const TPersistanceInfosServeursAdministres* const Liste = FGestionServeurs->GetListeLocale();
  // Without a local list the copy's name stays empty, which selects the installation message
  // below.
  const String Copie = Liste ? Liste->GetCopieCorrompue() : String();
  FLabelErreur->SetCaption(
      Copie.isEmpty()
          ? Format(FormePrincipale_RS_ErreurInstallation_S.Chaine(), {FInformationApplication->GetNomProduitEtAnnee()})
          : Format(FormePrincipale_RS_ListeLocaleEndommagee_SS.Chaine(), {Liste->NomFichier(), Copie}));
  for (TGestionServeurAdministreSignale* const Serveur : Serveurs)
    Actualiser(Serveur->GetIdentifiantUnique());
}

// Nothing is subtracted from the count here, unlike in SurSuppressionServeur.
void TFormePrincipaleAdminServeur::SurAjoutServeur(TGestionServeurAdministre*) { MettreAJourVisibiliteBarre(0); }

void TFormePrincipaleAdminServeur::SurSuppressionServeur(TGestionServeurAdministre* AGestion) {
  SetCaption(FInformationApplication->GetLibelleVersion(4, OLV_NomApplication));
  // The server being removed is still counted by the manager, so 1 is subtracted to decide as if
  // it had already gone.
  MettreAJourVisibiliteBarre(1);
  // Only the removal of the selected server empties the window; another server's leaves the
  // selection as it is.
  if (AGestion == FEntiteCourante) SelectionnerEntite(AGestion, nullptr, false);
}

void TFormePrincipaleAdminServeur::SurChangementServeurActif(TEntiteAdministrable* AAncienneGestion,
                                                             TEntiteAdministrable* ANouvelleGestion,
                                                             bool ADeverrouiller) {
  SelectionnerEntite(AAncienneGestion, ANouvelleGestion, ADeverrouiller);
}

// Losing a server is handled later, so that an open entry or dialog is not disturbed; the other
// changes are shown at once. The early return leaves FDeverrouillageAttendu as it is, so a login
// awaited for this server still happens when it can be reached.
void TFormePrincipaleAdminServeur::SurChangementEtat(IRef<IGestionServeurAdministre> AServeur) {
  TGestionServeurAdministre& Serveur = AServeur->GetGestionServeurAdministre();
  if (Serveur.EstInaccessible()) {
    FGestionTraitementDiffere->AjouterTraitement(Creer<TTraitementDifferePassageALEtatEteint>(this, &Serveur), false);
    return;
  }
  ActualiserEtatEntite(&Serveur);
  // Selected to be unlocked before it was reachable: the login waits for it.
  if (FDeverrouillageAttendu == &Serveur && Serveur.EstAccessible()) {
    // Cleared before the request, so that later state changes of the same server do not ask for
    // the login again.
    FDeverrouillageAttendu = nullptr;
    DemanderDeverrouillage(&Serveur);
  }
}

// A locked console logs in to the selected entity; an open one locks.
void TFormePrincipaleAdminServeur::BtnVerrouClick() {
  // Locking is direct, but unlocking is not: it goes through the login of the selected entity. The
  // button is refreshed afterwards whatever became of the login, since it must show the real state
  // of the lock.
  if (!FVerrouillage->EstVerrouille()) return FVerrouillage->ChangerVerrouillage(true);
  if (FEntiteCourante) FEntiteCourante->SeLoguer();
  FVerrouillage->MettreAJourBouton(FBoutonVerrou);
}

// The login runs from the queue and not inside the notification that led to it. The treatment
// checks the selection, the lock and the reachability again when it runs, so a request that has
// become pointless does nothing.
void TFormePrincipaleAdminServeur::DemanderDeverrouillage(TEntiteAdministrable* AServeur) {
  FGestionTraitementDiffere->AjouterTraitement(
      Creer<TTraitementDiffereDeverrouillerGestionServeurAdministre>(this, AServeur), true);
}

void TFormePrincipaleAdminServeur::SurModificationLibelles(IRef<IGestionServeurAdministre> AServeur) {
  TGestionServeurAdministre& Serveur = AServeur->GetGestionServeurAdministre();
  if (&Serveur == FEntiteCourante) FImageBandeau->SetHint(Serveur.GetDescription());
}

// Identifiers are compared without regard to case. An unknown one changes nothing, and a known one
// queues the switch, which waits for an open entry to be ended.
void TFormePrincipaleAdminServeur::BasculerVers(const String& AIdentifiantUnique) {
  for (TGestionServeurAdministreSignale* const Serveur : FGestionServeurs->GetServeurs())
    if (AnsiCompareText(Serveur->GetIdentifiantUnique(), AIdentifiantUnique) == 0) {
      FGestionTraitementDiffere->AjouterTraitement(
          Creer<TTraitementDiffereChangementServeurAdministre>(this, Serveur, FGestionServeurs), true);
      return;
    }
}

void TFormePrincipaleAdminServeur::Actualiser(const String& AIdentifiantUnique) {
  for (TGestionServeurAdministreSignale* const Serveur : FGestionServeurs->GetServeurs())
    if (AnsiCompareText(Serveur->GetIdentifiantUnique(), AIdentifiantUnique) == 0) {
      // The server's own spelling is used for the key, not the caller's: requests for "srv-a" and
      // "SRV-A" lead to the same key and so to a single refresh.
      const String Identifiant = Serveur->GetIdentifiantUnique();
      // Several requests made before the queue runs are merged into one, which reads the server's
      // state when it executes.
      if (!FGestionTraitementDiffere->ContientTraitement(IdTraitementDiffActualisationBarre + Identifiant))
        FGestionTraitementDiffere->AjouterTraitement(Creer<TTraitementDiffereActualisationBarre>(this, Identifiant),
                                                     true);
      return;
    }
}

// Changes the selected entity in two halves: everything tied to the former one is removed, then
// everything is built for the new one. Either may be null; a null ANouvelle leaves the window
// empty, which a server's removal and the destructor rely on.
void TFormePrincipaleAdminServeur::SelectionnerEntite(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                                      bool ADeverrouiller) {
  if (AAncienne) {
    // The former entity is silenced first, with its refresh stopped and its notifications ended,
    // so that it does not report changes to a display being taken down.
    AAncienne->SetActualisationActive(false);
    if (auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(AAncienne))
      Serveur->GetInvocateurAbonnes().Desabonner(IRef<IAbonneGestionServeurAdministre>(this));
    FImageBandeau->SetHint({});
  }
  RetirerBandeau();
  if (FGestionMenuConfiguration) std::exchange(FGestionMenuConfiguration, nullptr)->Free();
  // Must come before FEntiteCourante changes: a frame still in use is hidden and its release is
  // tied to the entity it belongs to, which is read from that field.
  LibererFramePage();
  // The tabs let go of the former entity's pages before the new entity is put in place.
  FControleOnglets->AffecterCollection(nullptr);
  FEntiteCourante = ANouvelle;
  // Records the lock state at selection, so that SurChangementVerrouillage reacts to a later
  // change and not to a state that was already there.
  FEntiteVueVerrouillee = FEntiteCourante && FEntiteCourante->EstVerrouille();
  FDeverrouillageAttendu = nullptr;
  FVisionneuseEtat->SetVisible(false);
  FBoutonVerrou->SetVisible(false);
  if (!FEntiteCourante) return;
  // Comes before CreerBandeau, which hands the configuration menu's manager to the band.
  CreerMenuConfiguration(FEntiteCourante);
  if (auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(FEntiteCourante))
    Serveur->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeurAdministre>(this));
  AfficherImageBandeau();
  CreerBandeau();
  FImageBandeau->SetHint(FEntiteCourante->GetDescription());
  FEntiteCourante->Actualiser();
  // Sets the enabled state of the tabs before they receive their collection, because what happens
  // next depends on it.
  ActualiserEtatEntite(FEntiteCourante);
  TCollectionAffichage* const Pages = FEntiteCourante->GetObjet<TCollectionAffichage>();
  FControleOnglets->AffecterCollection(Pages);
  // A disabled tab control does not build the page, so the display is requested directly and
  // AfficherAffichage shows the state page instead.
  if (!FControleOnglets->GetEnabled()) AfficherAffichage(Pages ? Pages->GetObjetAffichageCourant() : nullptr);
  FVerrouillage->MettreAJourBouton(FBoutonVerrou);
  MettreAJourTitre();
  FEntiteCourante->SetActualisationActive(true);
  // The display is complete at this point; what follows concerns only the login, and only when it
  // was asked for and the entity is locked.
  if (!ADeverrouiller || !FEntiteCourante->EstVerrouille()) return;
  // A server not reached yet, or not yet offering its services, is logged in to once it is ready.
  auto* const Serveur = dynamic_cast<TGestionServeurAdministre*>(FEntiteCourante);
  // There are three cases. An entity that is not a server, or a server ready for it, is logged in
  // to at once. A reachable server without its services goes through the queue, which waits for
  // them. An unreachable one is remembered until SurChangementEtat reports it reachable.
  if (!Serveur || Serveur->PeutSeLoguer())
    FEntiteCourante->SeLoguer();
  else if (Serveur->EstAccessible())
    DemanderDeverrouillage(Serveur);
  else
    FDeverrouillageAttendu = Serveur;
}

// The assistance button takes its place in the panel together with the flag, then gets the strip's
// colours. It stays hidden until a band supplies a provider of assistance actions.
void TFormePrincipaleAdminServeur::CreerBoutonAssistance() {
  FBoutonAssistance = new TBoutonAssistance(FPanelBoutons, FGestionSkin.Get());
  FBoutonAssistance->OnClick = [this](TObject*) { AfficherAssistance(); };
  FPanelBoutons->AjouterControle(FImageDrapeau, TZvCustomPanelTitre::CoteDroit, 5);
  TZvFlatBoutonImage* const Boutons[] = {FBoutonAssistance};
  AppliquerCouleursEcranPrincipal(FBarreOutils, std::span<TBorderPanel* const>(), {}, Boutons);
  MontrerBoutonAssistance();
}

void TFormePrincipaleAdminServeur::AfficherAssistance() {
  if (!FFournisseurAssistance) return;
  // The provider may be replaced while the window shows.
  const IRef<IFournisseurActionsAssistance> Fournisseur = FFournisseurAssistance;
  // The dialog belongs to the application's main form when there is one, and otherwise to this
  // window.
  TCustomForm* const Principale = Application().GetMainForm();
  const TPossede<TFicheAssistance> Fiche(
      new TFicheAssistance(Principale ? Principale : this, FGestionSkin.Get(), Fournisseur));
  Fiche->ShowModal();
}

void TFormePrincipaleAdminServeur::MontrerBoutonAssistance() {
  if (FBoutonAssistance) FBoutonAssistance->SetVisible(FFournisseurAssistance != nullptr);
  // A button shown or hidden changes the room needed, so the panel is adjusted even when there is
  // no assistance button yet.
  AjusterPanelBoutons();
}

void TFormePrincipaleAdminServeur::AjusterPanelBoutons() {
  // The controls are put back in order first, and the panel's width is then fitted to what they
  // need.
  FPanelBoutons->Realigner();
  FPanelBoutons->SetWidth(FPanelBoutons->LargeurNecessaire(false));
}

// Undoes CreerBandeau. The entity's menus leave the main menu and the toolbar is given the menu
// again before the frame that came with them is freed. The provider is dropped too, which hides
// the assistance button.
void TFormePrincipaleAdminServeur::RetirerBandeau() {
  FMenusAjoutes.RetirerMenusEntite();
  FBarreOutils->SetMenu(FMainMenu);
  FFournisseurAssistance = nullptr;
  MontrerBoutonAssistance();
  if (FFrameBandeau) std::exchange(FFrameBandeau, nullptr)->Free();
}

// Replaces the manager of the configuration menu. A null entity is accepted and serves before the
// first selection. The options are set before the menu is attached, so that they are known when
// its commands are built.
void TFormePrincipaleAdminServeur::CreerMenuConfiguration(TEntiteAdministrable* AEntite) {
  if (FGestionMenuConfiguration) std::exchange(FGestionMenuConfiguration, nullptr)->Free();
  FGestionMenuConfiguration = new TGestionMenuConfigurationAdminServeur(this, AEntite, FSessionsHttp, FAttente);
  FGestionMenuConfiguration->SetOptionsAdminConfig(FOptionsAdminConfig);
  FGestionMenuConfiguration->AffecterMenu(FCmdConfiguration);
}

void TFormePrincipaleAdminServeur::CreerBandeau() {
  // The entity of the remote-server list has its own band; the other entities share the server
  // band. When the chosen instantiator is missing, there is no band and no added menu.
  const bool EstListe = FGestionServeurs && FEntiteCourante == FGestionServeurs->GetEntiteListeServeursADistance();
  const IRef<IInstanciateurFrameAdminServeur>& Instanciateur = EstListe ? FInstanciateurBandeauListe
                                                                        : FInstanciateurBandeauServeur;
  if (!Instanciateur) return;
  std::vector<TypeInfosMenus> Menus;
  // The call returns the frame and also fills Menus and FFournisseurAssistance. Both are applied
  // before the frame is tested, so an entity may bring commands or assistance without having a
  // band.
  TControl* const Frame = Instanciateur->CreerFrameBandeau(
      this, GetMenu(), FEntiteCourante, FGestionSkin ? FGestionSkin->GetSkinData(0) : nullptr, FCouleurFond,
      FLogoAssistance, FGestionMenuConfiguration, Menus, FFournisseurAssistance);
  FMenusAjoutes.AjouterMenusEntite(GetMenu()->Items(), Menus);
  FBarreOutils->SetMenu(FMainMenu);
  MontrerBoutonAssistance();
  if (!Frame) return;
  FFrameBandeau = Frame;
  // Hidden while it is placed and sized, so that the intermediate layouts do not show.
  Frame->SetVisible(false);
  Frame->SetParent(FPanelBandeauServeur);
  // The band takes the frame's own height. This must be read before the frame is aligned, since it
  // then follows the panel's size.
  FPanelBandeauServeur->SetHeight(Frame->Height());
  Frame->SetAlign(TAlign::alClient);
  Frame->SetVisible(true);
}

// Works on a copy of the stored entry: the dialog edits the address, port and name, and the other
// fields go back as they were read. If the entry is cancelled, nothing is written.
void TFormePrincipaleAdminServeur::ModifierServeurADistance(const String& AIdentifiant) {
  if (!FListeServeursADistance) return;
  TypeServeurAdministreADistance Serveur = FListeServeursADistance->GetServeur(AIdentifiant);
  TypeSaisieConnexion Saisie{Serveur.AdresseServeur, Serveur.PortServeur, Serveur.Nom};
  TypeRechercheConnexion Recherche;
  if (!TFicheSaisieConnexionClient::SaisirConnexion(FInformationApplication, Recherche,
                                                    FListeServeursADistance->GetPortsInterdits(), Saisie))
    return;
  Serveur.AdresseServeur = Saisie.Hote;
  Serveur.PortServeur = Saisie.Port;
  Serveur.Nom = Saisie.Designation;
  FListeServeursADistance->ModifierServeur(AIdentifiant, Serveur);
}

// Brings the window in line with the entity's reachability and lock. It may be called for any
// entity, and one that is not selected is ignored. The enabled state of the tabs is set first,
// since AfficherAffichage reads it to choose between a page and the state page.
void TFormePrincipaleAdminServeur::ActualiserEtatEntite(TEntiteAdministrable* AEntite) {
  if (AEntite != FEntiteCourante) return;
  FControleOnglets->SetEnabled(AEntite->EstAccessible());
  // The visibility of this button also tells the rest of the window whether the entity can be
  // locked: AfficherImageVerrouillage is called with its opposite to keep the lock picture hidden.
  FBoutonVerrou->SetVisible(AEntite->EstVerrouillable());
  TCollectionAffichage* const Pages = FControleOnglets->GetCollection();
  if (FControleOnglets->GetEnabled()) {
    FVisionneuseEtat->SetVisible(false);
    // Disabling the bar forgot the current page: the bar chooses one again, which builds it. A page chosen while
    // the bar was disabled showed the state instead: it is built now.
    if (Pages && !Pages->GetObjetAffichageCourant())
      FControleOnglets->AffecterCollection(Pages);
    else if (Pages && !FFramePage)
      AfficherAffichage(Pages->GetObjetAffichageCourant());
  } else
    AfficherAffichage(Pages ? Pages->GetObjetAffichageCourant() : nullptr);
  AfficherImageVerrouillage(!FBoutonVerrou->GetVisible());
  AjusterPanelBoutons();
  MettreAJourTitre();
}

// The page is not built within the tab's own event: the treatment waits for an open entry to be
// ended and for a page under construction to be finished. Displays of another type are ignored.
void TFormePrincipaleAdminServeur::SurChangementAffichage(TObjetAffichage* AAffichage) {
  if (auto* const Affichage = dynamic_cast<TAffichageAS*>(AAffichage))
    FGestionTraitementDiffere->AjouterTraitement(Creer<TTraitementDiffereChangementAffichage>(this, Affichage), true);
}

// Replaces whatever the page area shows. The former page goes first; then comes the state page if
// the tabs are disabled, a title alone if the entity is locked or the display has no instantiator,
// or else a new frame. A null display leaves the area without a page.
void TFormePrincipaleAdminServeur::AfficherAffichage(TObjetAffichage* AAffichage) {
  // The former value is restored, not false: if this method is entered again while a page is being
  // built, the inner call ends with the flag still true, and the deferred treatments go on waiting
  // until the outer one is done.
  const TALaSortie Fin([this, Avant = FChangementAffichageEnCours] { FChangementAffichageEnCours = Avant; });
  FChangementAffichageEnCours = true;
  LibererFramePage();
  if (!FControleOnglets->GetEnabled()) {
    AfficherPageEtat();
    return;
  }
  FVisionneuseEtat->SetVisible(false);
  auto* const Affichage = dynamic_cast<TAffichageAS*>(AAffichage);
  if (!Affichage) return;
  if (Affichage->GetEntite()->EstVerrouille() || !Affichage->GetInstanciateur()) {
    FSkinPanelArrondi->SetCaption(Affichage->GetLibelle());
    return;
  }
  // The panel is hidden while the frame is created and placed, so that a half-built page is not
  // seen. Its alignment is removed because PlacerFramePage computes its size.
  FSkinPanelArrondi->SetVisible(false);
  FSkinPanelArrondi->SetCaption({});
  FSkinPanelArrondi->SetAlign(TAlign::alNone);
  try {
    PlacerFramePage(Affichage->GetInstanciateur()->CreerFrame(this));
  } catch (const Exception&) {
    // The area stays empty; the next page change tries again.
    LibererFramePage();
  }
  FSkinPanelArrondi->SetVisible(true);
}

// Takes charge of a new frame. FFramePage must be set before AjusterPanneauPage, which does
// nothing without it, and the panel gets its size before the frame is aligned inside it.
void TFormePrincipaleAdminServeur::PlacerFramePage(TControl* AFrame) {
  FFramePage = AFrame;
  // The name is cleared because components of one owner need distinct names, and an earlier frame
  // of the same kind may still exist, hidden and waiting to be freed.
  AFrame->SetName({});
  // The frame's original size is recorded before alignment changes it; it becomes the least size
  // of the page panel.
  FLargeurFrame = AFrame->Width();
  FHauteurFrame = AFrame->Height();
  AjusterPanneauPage();
  AFrame->SetParent(FSkinPanelArrondi);
  AFrame->SetAlign(TAlign::alClient);
}

void TFormePrincipaleAdminServeur::LibererFramePage() {
  // The field is cleared first, so the window has no current page from here on, even if the frame
  // itself lives a little longer.
  TControl* const Frame = std::exchange(FFramePage, nullptr);
  if (!Frame) return;
  // The frame is freed at once when nothing of it can be running, and also when there is no queue
  // or no entity to tie a later release to.
  if (!FGestionTraitementDiffere || !FEntiteCourante || !PageEnUsage(AttentePage())) {
    Frame->Free();
    return;
  }
  // Its code may be running below this one, waiting: it goes out of sight now, and from memory once it is over.
  Frame->SetVisible(false);
  FGestionTraitementDiffere->AjouterTraitement(
      Creer<TTraitementDiffereLiberationFramePage>(FEntiteCourante, Frame, AttentePage()), false);
}

// Gives the wait service configured for the window or, failing that, the one registered in the
// dictionary. The result may be null, which PageEnUsage accepts.
IRef<IAttente> TFormePrincipaleAdminServeur::AttentePage() const {
  if (FAttente) return FAttente;
  IRef<IAttente> Attente;
  TSingletonDictionnaireExtensions::TryGet(Attente);
  return Attente;
}

void TFormePrincipaleAdminServeur::AjusterPanneauPage() {
  if (!FFramePage) return;
  // Each dimension takes the larger of the frame's own and the visible one. A 700 by 500 frame in
  // a 600 by 800 area gives a 700 by 800 panel: the width scrolls and the height is filled.
  FSkinPanelArrondi->SetBounds(0, 0, std::max(FLargeurFrame, FScrollBoxContainer->ClientWidth()),
                               std::max(FHauteurFrame, FScrollBoxContainer->ClientHeight()));
}

void TFormePrincipaleAdminServeur::AfficherPageEtat() {
  FSkinPanelArrondi->SetBounds(0, 0, FScrollBoxContainer->ClientWidth(), FScrollBoxContainer->ClientHeight());
  FVisionneuseEtat->SetBounds(0, 0, FSkinPanelArrondi->ClientWidth(), FSkinPanelArrondi->ClientHeight());
  FVisionneuseEtat->AffecterHTML(FEntiteCourante ? FEntiteCourante->GetPageErreur() : String());
  // Placed behind its siblings, so that it does not cover the lock picture or the start button in
  // the same panel.
  FVisionneuseEtat->lower();
  FVisionneuseEtat->SetVisible(true);
}

void TFormePrincipaleAdminServeur::MettreAJourVisibiliteBarre(Integer ARetrait) {
  if (!FGestionServeurs) return;
  // The bar shows when the option forces it, when there is a remote-server list, or when more than
  // one server remains. ARetrait removes servers about to go: with two servers and one being
  // removed, 2 - 1 is not greater than 1 and the bar hides.
  const bool Visible = OptionsAdminServeur().ForcerVisibiliteBarre ||
                       FGestionServeurs->GetEntiteListeServeursADistance() ||
                       Integer(FGestionServeurs->GetServeurs().size()) - ARetrait > 1;
  // Without a change the method must stop here, otherwise each call would shift the window's width
  // again.
  if (Visible == FPanelListeServeurs->GetVisible()) return;
  FPanelListeServeurs->SetVisible(Visible);
  // Without an imposed minimum width, the window grows or shrinks by the bar's width so that the
  // page area keeps its size: a window of 800 with a bar of 200 goes to 1000, and back to 800 when
  // the bar hides. With an imposed minimum, the window keeps its width and the page area gives up
  // the room.
  if (FMinWidth == 0) {
    // Taken before the minimum changes, which widens the window by itself.
    const Integer Ecart = Visible ? FPanelListeServeurs->Width() : -FPanelListeServeurs->Width();
    const Integer Largeur = Width() + Ecart;
    SetConstraints(TSizeConstraints{Constraints().MinWidth + Ecart, Constraints().MinHeight, 0, 0});
    SetWidth(Largeur);
  }
}

bool TFormePrincipaleAdminServeur::EstBarreVisible() const { return FPanelListeServeurs->GetVisible(); }

// The lock tells every entry's change, a server's that connects or drops in the background included: only the
// selected entry's change to locked ends the entry and closes the windows, and the page is built again only when
// none shows, so that a server of the background never takes the administrator's work away (its login dialog
// included).
void TFormePrincipaleAdminServeur::SurChangementVerrouillage(bool AVerrouille) {
  if (Application().GetTerminated()) return;
  // The selected entity's own state is read, because AVerrouille may concern another one. If a
  // background server locks while the selected one is open, Verrouillee is false and nothing is
  // closed. The stored state is updated on each call, so a repeated notice for an entity already
  // locked is not taken for a new change.
  const bool Verrouillee = FEntiteCourante && FEntiteCourante->EstVerrouille();
  const bool Verrouillage = AVerrouille && Verrouillee && !FEntiteVueVerrouillee;
  FEntiteVueVerrouillee = Verrouillee;
  if (!Verrouillage) return AppliquerVerrouillage();
  // An entry is abandoned, else the windows above this one are closed: the lock applies once they are gone.
  if (TSingletonGestionSaisies::SortirSiEnSaisie(true) || FermerAutresFenetres(this)) {
    // The event may run after the window has been destroyed, so it holds a QPointer and not the
    // bare pointer.
    const QPointer<TFormePrincipaleAdminServeur> Fenetre(this);
    FGestionTraitementDiffere->AjouterNotifyEvent(
        [Fenetre](TObject*) {
          if (Fenetre) Fenetre->AppliquerVerrouillage();
        },
        this, false, false);
    return;
  }
  AppliquerVerrouillage();
}

void TFormePrincipaleAdminServeur::AppliquerVerrouillage() {
  // Tested again because this method may also run from the queue, after the application has begun
  // to end.
  if (Application().GetTerminated()) return;
  if (FVerrouillage->EstVerrouille()) {
    // A page being built, its reads waiting for the server: the lock's picture shows now, over the page's place.
    if (!FFramePage && FChangementAffichageEnCours) FSkinPanelArrondi->SetVisible(true);
    // A locked console keeps no page: it is freed, or hidden until its code has finished.
    LibererFramePage();
  } else if (!FFramePage && FControleOnglets->GetCollection()) {
    // The lock is open but no page shows: the tabs are refreshed so that the chosen page is built
    // again. A page already there is left untouched.
    FControleOnglets->MettreAJourOnglets(true);
  }
  AfficherImageVerrouillage(!FBoutonVerrou->GetVisible());
  FVerrouillage->MettreAJourBouton(FBoutonVerrou);
}

void TFormePrincipaleAdminServeur::MettreAJourTitre() {
  if (FEntiteCourante) SetCaption(FEntiteCourante->GetLibelleBarre());
}

// Supplies the hint of the connection error block in the state page. ABulle is left as received
// when the mouse is over something else or when no server matches.
void TFormePrincipaleAdminServeur::BulleVisionneuseEtat(const std::vector<THtmlContent*>& AContenus,
                                                        String& ABulle) const {
  const auto Bloc = std::find_if(AContenus.begin(), AContenus.end(), [](const THtmlContent* AContenu) {
    // The block is recognised by its identifier and its title, so the HTML given by GetPageErreur
    // must go on carrying both in this form.
    return AContenu->FId == QString::fromUtf16(IdBlocErreurConnexion);
  });
  if (Bloc == AContenus.end() || !FGestionServeurs) return;
  // The block's title names the server by its unique identifier.
  for (TGestionServeurAdministreSignale* const Serveur : FGestionServeurs->GetServeurs())
    if (AnsiCompareText(Serveur->GetIdentifiantUnique(), (*Bloc)->Title()) == 0) {
      const String Erreur = Serveur->GetDerniereErreurConnexion();
      ABulle = Erreur.isEmpty() ? FormePrincipale_RS_AucunMessage.Chaine() : Erreur;
      return;
    }
}

// Loads the flag, the lock picture, the start button and the product picture. A missing flag,
// start button or lock picture is tolerated, and the area goes without it. The product picture
// comes last because the method returns early when none is named.
void TFormePrincipaleAdminServeur::AppliquerImagesPersonnalisation(
    const TypePersonnalisationAffichage& APersonnalisation) {
  const TypePaysDistribution Pays = FInformationApplication->GetPaysDistribution();
  const String NomDrapeau = GetNomRessourceDrapeau(Pays);
  // A flag that cannot be shown is hidden.
  FImageDrapeau->SetVisible(Pays != TypePaysDistribution::FRANCE && RessourceExiste(TypeRessourcePng, NomDrapeau));
  if (FImageDrapeau->GetVisible()) FImageDrapeau->SetImage(ChargerPngRessource(NomDrapeau));
  AjusterPanelBoutons();
  FEtirerImageVerrouillage = APersonnalisation.StrechImageVerrouillage;
  FImageVerrouillage.reset();
  if (!APersonnalisation.NomImageVerrouillage.isEmpty()) {
    try {
      FImageVerrouillage = ChargerJpegRessource(APersonnalisation.NomImageVerrouillage);
    } catch (const Exception&) {
      // Without its picture, the locked page area stays plain.
    }
  }
  AjusterImageVerrouillage();
  // The button needs its picture's name, the sheet to open and an existing resource. If one is
  // missing, FIdentifiantFicheDemarrer is emptied, and AfficherImageVerrouillage tests that field
  // before showing the button.
  const bool AvecDemarrer = !APersonnalisation.NomImageBoutonDemarrer.isEmpty() &&
                            !APersonnalisation.IdentifiantMFicheDemarrer.isEmpty() &&
                            RessourceExiste(TypeRessourcePng, APersonnalisation.NomImageBoutonDemarrer);
  FIdentifiantFicheDemarrer = AvecDemarrer ? APersonnalisation.IdentifiantMFicheDemarrer : String();
  FBoutonDemarrer->SetVisible(false);
  if (AvecDemarrer) {
    FBoutonDemarrer->SetImagePng(APersonnalisation.NomImageBoutonDemarrer);
    const std::unique_ptr<TZvPngImage> Image = ChargerPngRessource(APersonnalisation.NomImageBoutonDemarrer);
    const Integer Marge = AdapterDPIEcran(20);
    // Placed in the bottom right corner at the picture's own size. In a panel of 417 by 201 with a
    // picture of 100 by 40 and a margin of 20, the button starts at 297, 141.
    FBoutonDemarrer->SetBounds(FSkinPanelArrondi->ClientWidth() - Image->Width() - Marge,
                               FSkinPanelArrondi->ClientHeight() - Image->Height() - Marge, Image->Width(),
                               Image->Height());
    // Anchoring keeps the distance to the right and bottom edges when the panel is resized, so the
    // position is computed only once.
    FBoutonDemarrer->SetAnchors(TAnchors{TAnchorKind::akRight, TAnchorKind::akBottom});
  }
  if (APersonnalisation.NomImageProduit.isEmpty()) return;
  std::unique_ptr<TZvPngImage> Produit = ChargerPngRessource(APersonnalisation.NomImageProduit);
  // The height is read before the picture is moved into the control, after which Produit is empty.
  FImageProduit->SetHeight(Produit->Height());
  FImageProduit->SetImage(std::move(Produit));
}

// Needs a selected entity. Without an image cache, an icon name or a cached image, the band's
// picture is cleared so that the former entity's does not remain.
void TFormePrincipaleAdminServeur::AfficherImageBandeau() {
  IRef<IGestionCacheImages> Cache;
  TGraphic* const Image = TSingletonDictionnaireExtensions::TryGet(Cache) && !FEntiteCourante->GetIcone64().isEmpty()
                              ? Cache->GetImage(FEntiteCourante->GetIcone64())
                              : nullptr;
  if (!Image) return FImageBandeau->SetImage(nullptr);
  // The control takes ownership of what it receives, while the cached image belongs to the cache,
  // so a copy is handed over.
  auto Copie = std::make_unique<TZvPngImage>();
  Copie->Assign(Image->Image());
  FImageBandeau->SetImage(std::move(Copie));
}

// Switches the page area between the lock picture and its normal layout. AMasquer keeps the
// picture hidden even when the console is locked, for an entity that cannot be locked.
void TFormePrincipaleAdminServeur::AfficherImageVerrouillage(bool AMasquer) {
  const bool Visible = FVerrouillage && FVerrouillage->EstVerrouille() && !AMasquer;
  // Stops when nothing changes, so that a page already laid out does not lose its size to the
  // reset at the end of the method.
  if (Visible == FZoneVerrouillage->GetVisible()) return;
  FZoneVerrouillage->SetVisible(Visible);
  FBoutonDemarrer->SetVisible(Visible && !FIdentifiantFicheDemarrer.isEmpty());
  // The margins go while the picture shows, so that it reaches the edges of the area; they come
  // back with the pages.
  FScrollBoxContainer->SetAlignWithMargins(!Visible);
  if (Visible) {
    FVisionneuseEtat->SetVisible(false);
    FSkinPanelArrondi->SetAlign(TAlign::alClient);
    FBoutonDemarrer->raise();
    return;
  }
  // The panel leaves its alignment so that its size can be computed again. The 200 by 200 is
  // provisional: the next page placed, or the state page, sets the real bounds.
  FSkinPanelArrondi->SetAlign(TAlign::alNone);
  FSkinPanelArrondi->SetBounds(FSkinPanelArrondi->Left(), FSkinPanelArrondi->Top(), AdapterDPIEcran(200),
                               AdapterDPIEcran(200));
}

// Keeps a copy of the lock picture scaled to the zone, so that painting does not scale it each
// time. When stretched, it takes exactly the zone's size. Otherwise it keeps its proportions and
// covers the zone: a picture of 800 by 400 in a zone of 400 by 300 becomes 600 by 300.
void TFormePrincipaleAdminServeur::AjusterImageVerrouillage() {
  if (!FImageVerrouillage || FImageVerrouillage->Empty()) return;
  const QSize Taille(FZoneVerrouillage->Width(), FZoneVerrouillage->Height());
  // A zone without width or height gives nothing to scale to; the last copy is kept until a real
  // size comes.
  if (Taille.isEmpty()) return;
  FImageVerrouillageAjustee = FImageVerrouillage->Image().scaled(
      Taille, FEtirerImageVerrouillage ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatioByExpanding,
      Qt::SmoothTransformation);
  if (FZoneVerrouillage->GetVisible()) FZoneVerrouillage->Invalidate();
}

void TFormePrincipaleAdminServeur::PeindreImageVerrouillage(TCanvas& ACanvas) {
  if (FImageVerrouillageAjustee.isNull()) return;
  TBitmap Image;
  Image.Assign(FImageVerrouillageAjustee);
  // Centred across and aligned to the top. A copy wider than the zone starts at a negative
  // position: 600 in a zone of 400 starts at -100, which cuts 100 pixels from each side.
  ACanvas.Draw((FZoneVerrouillage->Width() - Image.Width()) / 2, 0, Image);
}
