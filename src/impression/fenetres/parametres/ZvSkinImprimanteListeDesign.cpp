/*
 * Builds a list's print settings panel and keeps its rows, tabs and buttons in step with the
 * display flags. The constructor creates the controls, but the page control gets its parent and
 * its sheets only in SetParent; Loaded then fills the lists and applies the captions. The setters
 * store a flag, change the visibility it governs and, where rows move, call ArrangerControles.
 * GetHauteurIdeale measures the same controls for the host window, while the transfer's events are
 * routed to the host's callbacks or to the column manager.
 */
#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "impression/fenetres/ZvImage.h"

#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/composites/ZvSkinListeParametrable.h"
#include "listes/listes/composites/ZvSkinTransfert.h"

#include "vcl/controles/ComCtrls.h"
#include "vcl/formes/Forms.h"

namespace {

// The captions before the resource texts are applied, where they differ from them.
const String CaptionInitialeAutresOptions = u"Autres Options"_s;

}  // namespace

// The function-local static is built on first use, so a provider can be assigned from another
// unit's start-up code whatever the order of initialisation.
TZvSkinImprimanteListeDesign::TFournisseurTexte& TZvSkinImprimanteListeDesign::FournisseurTexteOptions() {
  static TFournisseurTexte Fournisseur;
  return Fournisseur;
}

TZvSkinImprimanteListeDesign::TFournisseurTexte& TZvSkinImprimanteListeDesign::FournisseurTexteAutresOptions() {
  static TFournisseurTexte Fournisseur;
  return Fournisseur;
}

TZvSkinImprimanteListeDesign::TZvSkinImprimanteListeDesign(TComponent* AOwner) : TZvCustomSkinPanel(AOwner) {
  SetPadding({3, 3, 3, 3});
  // Assigned directly because the buttons are built to match this set; SetBoutonsVisible returns
  // early when it is given the same one.
  FBoutonsVisible = {TypeBouton::BoutonFermer, TypeBouton::BoutonApercu, TypeBouton::BoutonImprimer};
  CreerCadre();
  CreerGroupeSortie();
  PanelSousChoixCible = Creer<TZvCustomSkinPanel>(u"PanelSousChoixCible"_s, this);
  PanelSousChoixCible->SetAlign(TAlign::alTop);
  PanelSousChoixCible->SetHeight(0);
  PanelSousChoixCible->Margins() = {0, 0, 0, 8};
  // Made without Creer because it gets no parent yet: SetParent docks it once the panel itself has
  // one.
  PageControle = new TZvPageControl(this);
  PageControle->SetName(u"PageControle"_s);
  CreerOngletMiseEnPage();

  GBContenu =
      Creer<TZvCustomGroupBox>(u"GBContenu"_s, this, ZvSkinImprimanteListeDesign_RS_PersonnalisationColonnes.Chaine());
  GBContenu->SetAlign(TAlign::alTop);
  GBContenu->SetHeight(190);
  PanelSelection = Creer<TZvCustomSkinPanel>(u"PanelSelection"_s, GBContenu);
  PanelSelection->SetAlign(TAlign::alClient);
  PanelSelection->Margins() = {6, 0, 6, 0};
  PanelSelection->SetAlignWithMargins(true);
  EdtSelection = Creer<TZvSkinTransfert>(u"EdtSelection"_s, PanelSelection);
  EdtSelection->SetAlign(TAlign::alClient);
  // Needs EdtSelection, which the line above it has just created.
  BrancherTransfert();

  for (TZvCustomSkinPanel** const Panneau : {&PanelSousOnglet, &PanelSousListe}) {
    *Panneau =
        Creer<TZvCustomSkinPanel>(Panneau == &PanelSousOnglet ? u"PanelSousOnglet"_s : u"PanelSousListe"_s, this);
    (*Panneau)->SetAlign(TAlign::alBottom);
    (*Panneau)->SetHeight(0);
    (*Panneau)->Margins() = {0, 5, 0, 0};
  }
  PanelBoutons = Creer<TZvCustomSkinPanel>(u"PanelBoutons"_s, this);
  PanelBoutons->SetAlign(TAlign::alBottom);
  PanelBoutons->SetHeight(30);
  const auto Bouton = [this](const String& ANom, const String& ACaption, TAlign AAlign) {
    auto* const Resultat = Creer<TZvButton>(ANom, PanelBoutons, ACaption);
    Resultat->SetAlign(AAlign);
    // Only the right-aligned buttons get a left margin of 2, which keeps neighbours apart; the top
    // margin of 3 applies to both sides.
    Resultat->Margins() = {AAlign == TAlign::alRight ? 2 : 0, 3, 0, 0};
    Resultat->SetAlignWithMargins(true);
    return Resultat;
  };
  BoutonPrint = Bouton(u"BoutonPrint"_s, ZvSkinImprimanteListeDesign_RS_Imprimer.Chaine(), TAlign::alRight);
  BoutonPreview = Bouton(u"BoutonPreview"_s, ZvSkinImprimanteListeDesign_RS_Apercu.Chaine(), TAlign::alRight);
  BoutonQuitter = Bouton(u"BoutonQuitter"_s, ZvSkinImprimanteListeDesign_RS_Fermer.Chaine(), TAlign::alRight);
  BoutonFormatImpression =
      Bouton(u"BoutonFormatImpression"_s, ZvSkinImprimanteListeDesign_RS_GestionParametres.Chaine(), TAlign::alLeft);
  // Matches the initial FBoutonsVisible, which leaves this button out.
  BoutonFormatImpression->SetVisible(false);
  BoutonQuitter->SetModalResult(mrCancel);

  const auto Onglet = [this](const String& ANom, const String& ACaption) {
    // The page control owns the sheet, but the sheet joins its pages only in SetParent, so
    // PageCount can still be 0 when a setter runs.
    auto* const Page = new TTabSheet(PageControle);
    Page->SetName(ANom);
    Page->SetCaption(ACaption);
    return Page;
  };
  TabMiseEnPage = Onglet(u"TabMiseEnPage"_s, ZvSkinImprimanteListeDesign_RS_MiseEnPage.Chaine());
  TabContenu = Onglet(u"TabContenu"_s, ZvSkinImprimanteListeDesign_RS_Contenu.Chaine());
  TabOptions = Onglet(u"TabOptions"_s, ZvSkinImprimanteListeDesign_RS_Options.Chaine());
  TabAutresOptions = Onglet(u"TabAutresOptions"_s, CaptionInitialeAutresOptions);
  TabParametreEmail = Onglet(u"TabParametreEmail"_s, ZvSkinImprimanteListeDesign_RS_ParametresEmail.Chaine());
  // These controls are created before the sheets exist, so they move to their tab only now;
  // GBContenu below likewise leaves the panel for its own tab.
  CadreMMP->SetParent(TabMiseEnPage);
  GBTitrePage->SetParent(TabMiseEnPage);
  OrdonnerControlesAlignes({CadreMMP, GBTitrePage});
  GBContenu->SetParent(TabContenu);

  // These four values equal the field initialisers in the header, so a changed default has to be
  // changed in both places.
  SetAffichageUnDocumentParRessource(false);
  SetAffichagePDFUnDocumentParRessource(false);
  SetAffichageEmailApercuDansLeCorpsDuMail(true);
  SetAffichageAdapterLisibiliteNoirEtBlanc(false);
  GBRessAImprimer->SetVisible(FAvecChoixDonnees);
  ArrangerControles();
}

// Releases the manager in the body, ahead of the other members and of the base destructor; the
// transfer's handlers test this reference before they use it.
TZvSkinImprimanteListeDesign::~TZvSkinImprimanteListeDesign() { FGestionnaireColonnes = nullptr; }

void TZvSkinImprimanteListeDesign::Placer(TControl* AControle, Integer ALeft, Integer ATop) {
  // Inside a group box, positions count from under its caption.
  constexpr Integer HauteurTitreGroupe = 17;
  // The parent is read here, so it must be set before the call. An ATop of 5 gives 22 in a group
  // box and 5 anywhere else; the size is kept.
  const bool DansGroupe = dynamic_cast<TZvCustomGroupBox*>(AControle->GetParent()) != nullptr;
  AControle->SetBounds(ALeft, ATop + (DansGroupe ? HauteurTitreGroupe : 0), AControle->Width(), AControle->Height());
}

// Creates the rows above the output group: a spacer, the group with the choice of data, and a
// second spacer. Both spacers start at height 0 and take room only when the host gives them some.
void TZvSkinImprimanteListeDesign::CreerCadre() {
  PanelSurChoixDonnees = Creer<TZvCustomSkinPanel>(u"PanelSurChoixDonnees"_s, this);
  PanelSurChoixDonnees->SetAlign(TAlign::alTop);
  PanelSurChoixDonnees->SetHeight(0);
  PanelSurChoixDonnees->Margins() = {0, 0, 0, 3};
  GBRessAImprimer =
      Creer<TZvCustomGroupBox>(u"GBRessAImprimer"_s, this, ZvSkinImprimanteListeDesign_RS_DonneesAImprimer.Chaine());
  GBRessAImprimer->SetAlign(TAlign::alTop);
  GBRessAImprimer->SetHeight(45);
  GBRessAImprimer->Margins() = {0, 0, 0, 8};
  GBRessAImprimer->SetAlignWithMargins(true);
  PanelRessAImprimer = Creer<TZvCustomSkinPanel>(u"PanelRessAImprimer"_s, GBRessAImprimer);
  PanelRessAImprimer->SetAlign(TAlign::alTop);
  PanelRessAImprimer->SetHeight(20);
  const auto Radio = [this](const String& ANom, const String& ACaption) {
    auto* const Resultat = Creer<TZvRadioButton>(ANom, PanelRessAImprimer, ACaption);
    Resultat->SetAutoSize(true);
    Resultat->SetAlign(TAlign::alLeft);
    Resultat->Margins() = {5, 0, 5, 5};
    Resultat->SetAlignWithMargins(true);
    return Resultat;
  };
  RBSelection = Radio(u"RBSelection"_s, ZvSkinImprimanteListeDesign_RS_Selection.Chaine());
  RBExtraction = Radio(u"RBExtraction"_s, ZvSkinImprimanteListeDesign_RS_Extraction.Chaine());
  RBTout = Radio(u"RBTout"_s, ZvSkinImprimanteListeDesign_RS_Tout.Chaine());
  // The three radios share the alignment alLeft, so their order from left to right has to be fixed
  // explicitly.
  OrdonnerControlesAlignes({RBSelection, RBExtraction, RBTout});
  // Replaces the provisional 20 by the height the radios really need, which is known only now that
  // they have their captions and margins.
  PanelRessAImprimer->SetHeight(GetTailleControlesAlignes(PanelRessAImprimer, false).cy);
  PanelDetailRessAImprimer = Creer<TZvCustomSkinPanel>(u"PanelDetailRessAImprimer"_s, GBRessAImprimer);
  PanelDetailRessAImprimer->SetAlign(TAlign::alBottom);
  PanelDetailRessAImprimer->SetHeight(16);
  PanelDetailRessAImprimer->Margins() = {0, 4, 0, 0};
  PanelDetailRessAImprimer->SetAlignWithMargins(true);
  PanelDetailRessAImprimer->SetVisible(false);
  // The loop runs over the addresses of the two fields, so one body creates both labels and stores
  // each in its own member.
  for (TZvLabel** const Label : {&LabelTitreDetailRessources, &LabelDetailRessources}) {
    *Label = Creer<TZvLabel>(
        Label == &LabelTitreDetailRessources ? u"LabelTitreDetailRessources"_s : u"LabelDetailRessources"_s,
        PanelDetailRessAImprimer);
    (*Label)->SetAlign(TAlign::alLeft);
    (*Label)->SetTop(RBSelection->Top() + 6);
    (*Label)->Margins() = {5, 0, 0, 0};
    (*Label)->SetAlignWithMargins(true);
    (*Label)->SetVisible(false);
  }
  LabelTitreDetailRessources->SetCaption(ZvSkinImprimanteListeDesign_RS_Detail.Chaine());
  PanelSousChoixDonnees = Creer<TZvCustomSkinPanel>(u"PanelSousChoixDonnees"_s, this);
  PanelSousChoixDonnees->SetAlign(TAlign::alTop);
  PanelSousChoixDonnees->SetHeight(0);
  PanelSousChoixDonnees->Margins() = {0, 0, 0, 8};
}

// Routes each question or notice of the transfer. For a list change, a passage or an up or down
// move, the panel's own callback wins and the manager is asked only when it is not set; with
// neither, the action is allowed. The callbacks and the manager are read at the time of the event,
// so the host may attach them after construction.
void TZvSkinImprimanteListeDesign::BrancherTransfert() {
  EdtSelection->OnListeChange = [this](TObject*) {
    if (OnEdtSelectionListeChange)
      OnEdtSelectionListeChange(this, EdtSelection);
    else if (FGestionnaireColonnes)
      FGestionnaireColonnes->ListeChangee(EdtSelection);
  };
  EdtSelection->SurRequetePassage = [this](TObject*, Cardinal AElement, TypeRequete) {
    // The host's answer replaces the manager's rather than adding to it, and the request type is
    // not passed on.
    if (OnEdtSelectionSurRequetePassage) return OnEdtSelectionSurRequetePassage(this, EdtSelection, AElement);
    return !FGestionnaireColonnes || FGestionnaireColonnes->PeutPasser(EdtSelection, AElement);
  };
  EdtSelection->SurAutoriserBoutonHaut = [this](TObject*) {
    if (OnEdtSelectionSurAutoriserBoutonHaut) return OnEdtSelectionSurAutoriserBoutonHaut(this, EdtSelection);
    return !FGestionnaireColonnes || FGestionnaireColonnes->PeutMonter(EdtSelection);
  };
  EdtSelection->SurAutoriserBoutonBas = [this](TObject*) {
    if (OnEdtSelectionSurAutoriserBoutonBas) return OnEdtSelectionSurAutoriserBoutonBas(this, EdtSelection);
    return !FGestionnaireColonnes || FGestionnaireColonnes->PeutDescendre(EdtSelection);
  };
  // Without a manager the transfer's own text stays (an empty title lets the list take the cell's).
  EdtSelection->SurInfoDragDestination = [this](TObject*, Integer ACol, Integer ARow) {
    return FGestionnaireColonnes ? FGestionnaireColonnes->TexteDragDestination(EdtSelection, ACol, ARow) : String();
  };
  EdtSelection->SurInfoDragOrigine = [this](TObject*, Integer ACol, Integer ARow) {
    return FGestionnaireColonnes ? FGestionnaireColonnes->TexteDragOrigine(EdtSelection, ACol, ARow) : String();
  };
  // A move goes to the manager alone; without one nothing is told of it.
  EdtSelection->SetOnMoveItem([this](TObject*, Cardinal AInf, Cardinal ASup) {
    if (FGestionnaireColonnes) FGestionnaireColonnes->ElementDeplace(EdtSelection, AInf, ASup);
  });
}

// Needs no new wiring, since the handlers read this reference at each event; an empty one returns
// them to their defaults.
void TZvSkinImprimanteListeDesign::SetGestionnaireColonnes(const IRef<IGestionnaireColonnes>& AGestionnaire) {
  FGestionnaireColonnes = AGestionnaire;
}

// Completes the assembly that the constructor could not do without a parent. A null parent means
// the panel is being detached, and then only the base call runs.
void TZvSkinImprimanteListeDesign::SetParent(TWinControl* AParent) {
  TZvCustomSkinPanel::SetParent(AParent);
  if (!AParent) return;
  for (TZvComboBox* const Combo : {EmailComboL, EmailComboH, PDFComboL, PDFComboH})
    Combo->SetItems({ZvSkinImprimanteListeDesign_RS_Mm.Chaine(), ZvSkinImprimanteListeDesign_RS_Px.Chaine()});
  PageControle->SetParent(this);
  PageControle->SetAlign(TAlign::alClient);
  // The table order is the tab order on first attachment. The e-mail settings tab has no flag and
  // is hidden here whatever the others say.
  const std::pair<TTabSheet*, bool> Pages[] = {{TabMiseEnPage, FOngletMiseEnPageAffiche},
                                               {TabContenu, FContenuAffichage},
                                               {TabOptions, FOptionsAffichage},
                                               {TabAutresOptions, FOptions2Affichage},
                                               {TabParametreEmail, false}};
  // The page control shows the active page alone: a page is only kept hidden here.
  for (const auto& [Page, Visible] : Pages) {
    // SetParent can run again when the panel changes host; a sheet already attached is left where
    // it is.
    if (Page->GetPageControl() != PageControle) Page->SetPageControl(PageControle);
    if (!Visible) Page->SetVisible(false);
  }
  // Passing through -1 makes the step to 0 a real change of page, even when page 0 was already the
  // active one.
  PageControle->SetActivePageIndex(-1);
  PageControle->SetActivePageIndex(0);
}

// The host's callback runs after the panel's own lists are filled and before the captions, and the
// activations come last, when the content they may depend on is in place.
void TZvSkinImprimanteListeDesign::Loaded() {
  TZvCustomSkinPanel::Loaded();
  RemplirPolices();
  RemplirTaillesPolice();
  RemplirNombresCopies();
  if (OnDefinirContenuListe) OnDefinirContenuListe(this, EdtSelection);
  AppliquerLibelles();
  MettreAJourActivations();
}

void TZvSkinImprimanteListeDesign::AppliquerLibelles() {
  // An empty text here is taken to mean that no resource text is available, so the captions given
  // by the constructor stay as they are.
  if (ZvSkinImprimanteListeDesign_RS_Configuration.Chaine().isEmpty()) return;
  // Group captions are framed by a space on each side: "Contenu" would become " Contenu ".
  const auto Groupe = [](const TChaineRessource& ATexte) { return u' ' + ATexte.Chaine() + u' '; };
  GBRessAImprimer->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_DonneesAImprimer));
  GBContenu->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_PersonnalisationColonnes));
  RBSelection->SetCaption(ZvSkinImprimanteListeDesign_RS_Selection.Chaine());
  RBExtraction->SetCaption(ZvSkinImprimanteListeDesign_RS_Extraction.Chaine());
  RBTout->SetCaption(ZvSkinImprimanteListeDesign_RS_Tout.Chaine());
  LabelTitreDetailRessources->SetCaption(ZvSkinImprimanteListeDesign_RS_Detail.Chaine());
  TabMiseEnPage->SetCaption(ZvSkinImprimanteListeDesign_RS_MiseEnPage.Chaine());
  TabContenu->SetCaption(ZvSkinImprimanteListeDesign_RS_Contenu.Chaine());
  // The first pair of parentheses fetches the shared provider and the second calls it. It is asked
  // again at each application, so its text may vary between calls.
  TabOptions->SetCaption(FournisseurTexteOptions() ? FournisseurTexteOptions()()
                                                   : ZvSkinImprimanteListeDesign_RS_Options.Chaine());
  TabAutresOptions->SetCaption(FournisseurTexteAutresOptions() ? FournisseurTexteAutresOptions()()
                                                               : ZvSkinImprimanteListeDesign_RS_AutresOptions.Chaine());
  TabParametreEmail->SetCaption(ZvSkinImprimanteListeDesign_RS_ParametresEmail.Chaine());
  BoutonPreview->SetCaption(ZvSkinImprimanteListeDesign_RS_Apercu.Chaine());
  BoutonQuitter->SetCaption(ZvSkinImprimanteListeDesign_RS_Fermer.Chaine());
  BoutonFormatImpression->SetCaption(ZvSkinImprimanteListeDesign_RS_GestionParametres.Chaine());
  AppliquerLibellesSortie();
  AppliquerLibellesMiseEnPage();
}

// Recomputes positions and visibility from the present state of the controls, then restores the
// order of the docked rows. The setters that show or hide a row call it last.
void TZvSkinImprimanteListeDesign::ArrangerControles() {
  BoutonImprimante->SetLeft(PanelImprimante->Width() - BoutonImprimante->Width() - BoutonImprimante->Margins().Right);
  // What remains between the label's left edge and the button: with a panel of 400, a label at 50,
  // a button of 22 and margins of 3 and 3, the width is 322. A panel too narrow gives 0 instead of
  // a negative width.
  LabelImp2->SetWidth(std::max(0, PanelImprimante->Width() - LabelImp2->Left() - BoutonImprimante->Width() -
                                      BoutonImprimante->Margins().Left - BoutonImprimante->Margins().Right));
  // The group would be an empty frame with its three panels hidden, so it is shown only while at
  // least one of them is. The visibility must be settled before the height is adjusted.
  GBTitrePage->SetVisible(PanelEntete->GetVisible() || PanelPiedDePage->GetVisible() || PanelTitrePage->GetVisible());
  GBTitrePage->AjusterHauteur();
  GBRessAImprimer->AjusterHauteur();
  for (TZvCustomSkinPanel* const Panneau : {PanelSousOnglet, PanelSousListe}) {
    // These two rows have no height of their own: it follows whatever the host has docked in them,
    // and an empty row is hidden.
    Panneau->SetHeight(GetTailleControlesAlignes(Panneau, false).cy);
    Panneau->SetVisible(Panneau->Height() > 0);
  }
  OrdonnerControlesAlignes(
      {PanelSurChoixDonnees, GBRessAImprimer, PanelSousChoixDonnees, GBSortieImpression, PanelSousChoixCible});
  std::vector<TControl*> Bas{PanelBoutons, PanelSousListe};
  // The list is optional and, when set, takes its place between PanelSousListe and
  // PanelSousOnglet.
  if (FListeParametrable) Bas.push_back(FListeParametrable);
  Bas.push_back(PanelSousOnglet);
  OrdonnerControlesAlignes(Bas);
  // BoutonFormatImpression is not in the list because it is the only button aligned to the left.
  OrdonnerControlesAlignes({BoutonPrint, BoutonPreview, BoutonQuitter});
}

// The vertical room a docked control takes. A height of 45 with a lower margin of 8 counts 53 when
// margins are active, and 45 when they are not.
Integer TZvSkinImprimanteListeDesign::HauteurControle(TControl* AControle) {
  return AControle->Height() +
         (AControle->GetAlignWithMargins() ? AControle->Margins().Top + AControle->Margins().Bottom : 0);
}

// Works out, for each tab shown, the fixed rows plus the page control's frame plus the tab's
// content, and keeps the largest. With 120 of fixed rows, a frame of 28 and contents of 200 and
// 150, the result is 348.
Integer TZvSkinImprimanteListeDesign::GetHauteurIdeale() {
  const auto SiVisible = [](TControl* AControle) { return AControle->GetVisible() ? HauteurControle(AControle) : 0; };
  const Integer Fixe = HauteurControle(PanelSurChoixDonnees) + SiVisible(GBRessAImprimer) +
                       HauteurControle(PanelSousChoixDonnees) + SiVisible(GBSortieImpression) +
                       HauteurControle(PanelSousOnglet) + HauteurControle(PanelSousListe) + SiVisible(PanelBoutons) +
                       Padding().Top + Padding().Bottom;
  Integer Hauteur = 0;
  if (PageControle->GetVisible()) {
    const TRect Affichage = PageControle->ClientRect();
    // The part of the page control that is not page: a height of 300 with a client area from 24 to
    // 296 gives 24 + 300 - 296 = 28, plus its margins.
    const Integer Cadre =
        Affichage.Top + PageControle->Height() - Affichage.Bottom +
        (PageControle->GetAlignWithMargins() ? PageControle->Margins().Top + PageControle->Margins().Bottom : 0);
    for (TTabSheet* const Page : {TabMiseEnPage, TabContenu, TabOptions, TabAutresOptions, TabParametreEmail}) {
      if (!Page->GetTabVisible()) continue;
      Integer Besoin = Fixe + Cadre;
      // Heights are added up, which supposes children stacked one above another; two placed side
      // by side would both be counted.
      for (QObject* const Enfant : Page->children())
        if (auto* const Controle = dynamic_cast<TControl*>(Enfant); Controle && Controle->GetVisible())
          Besoin += HauteurControle(Controle);
      if (Page->GetAlignWithMargins()) Besoin += Page->Margins().Top + Page->Margins().Bottom;
      Hauteur = std::max(Hauteur, Besoin);
    }
  }
  // Reached with 0 when the page control is hidden or has no tab shown. Otherwise the fixed rows
  // are already in the maximum and must not be added again.
  if (Hauteur == 0) Hauteur = Fixe;
  // The list sits outside the tabs, so it is added once, after the maximum.
  if (FListeParametrable && FListeParametrable->GetVisible()) Hauteur += HauteurControle(FListeParametrable);
  return Hauteur;
}

// A visible list is docked at the bottom and refreshed, but its rank among the bottom rows is
// settled by the next ArrangerControles.
void TZvSkinImprimanteListeDesign::SetListeParametrable(TZvSkinListeParametrable* AListe) {
  FListeParametrable = AListe;
  if (!AListe) return;
  AListe->SetParent(this);
  if (AListe->GetVisible()) {
    AListe->SetAlign(TAlign::alBottom);
    AListe->Rafraichir();
  }
}

void TZvSkinImprimanteListeDesign::SetAvecChoixDonnees(bool AValeur) {
  // Stored before the test, so the flag is right even when the group already has the wanted
  // visibility.
  FAvecChoixDonnees = AValeur;
  if (AValeur == GBRessAImprimer->GetVisible()) return;
  GBRessAImprimer->SetVisible(AValeur);
  ArrangerControles();
}

bool TZvSkinImprimanteListeDesign::GetAvecOnglets() const { return PageControle->GetVisible(); }

void TZvSkinImprimanteListeDesign::SetAvecOnglets(bool AValeur) {
  // Leaving early spares a full rearrangement when nothing changes.
  if (AValeur == PageControle->GetVisible()) return;
  PageControle->SetVisible(AValeur);
  ArrangerControles();
}

void TZvSkinImprimanteListeDesign::SetBoutonsVisible(TypeBoutons AValeur) {
  if (AValeur == FBoutonsVisible) return;
  FBoutonsVisible = AValeur;
  // An empty set removes the whole button row, margins included; otherwise each button follows its
  // own member of the set.
  PanelBoutons->SetAlignWithMargins(!AValeur.EstVide());
  PanelBoutons->SetVisible(!AValeur.EstVide());
  BoutonQuitter->SetVisible(AValeur.Contient(TypeBouton::BoutonFermer));
  BoutonPreview->SetVisible(AValeur.Contient(TypeBouton::BoutonApercu));
  BoutonPrint->SetVisible(AValeur.Contient(TypeBouton::BoutonImprimer));
  BoutonFormatImpression->SetVisible(AValeur.Contient(TypeBouton::BoutonFormatImpression));
  ArrangerControles();
}

void TZvSkinImprimanteListeDesign::SetContenuAffichage(bool AValeur) {
  FContenuAffichage = AValeur;
  GBContenu->SetVisible(AValeur);
  // Before SetParent the page control has no page and only the flag is kept; SetParent reads it
  // when it attaches the sheet.
  if (PageControle->PageCount() > 0) TabContenu->SetTabVisible(AValeur);
}

void TZvSkinImprimanteListeDesign::SetOptionsAffichage(bool AValeur) {
  FOptionsAffichage = AValeur;
  if (PageControle->PageCount() > 0) TabOptions->SetTabVisible(AValeur);
}

void TZvSkinImprimanteListeDesign::SetOptions2Affichage(bool AValeur) {
  FOptions2Affichage = AValeur;
  if (PageControle->PageCount() > 0) TabAutresOptions->SetTabVisible(AValeur);
}

void TZvSkinImprimanteListeDesign::SetBDetailRessources(bool AValeur) {
  if (AValeur == FBDetailRessources) return;
  FBDetailRessources = AValeur;
  PanelDetailRessAImprimer->SetVisible(AValeur);
  // When the row is hidden, the labels keep their own visibility and disappear with the panel that
  // holds them.
  if (!AValeur) return;
  LabelTitreDetailRessources->SetVisible(true);
  LabelDetailRessources->SetVisible(true);
  // Both labels are docked left, so their positions give their order: the title at 0, then the
  // detail at the title's right edge, for example 40 for a title 40 wide.
  LabelTitreDetailRessources->SetLeft(0);
  LabelDetailRessources->SetLeft(LabelTitreDetailRessources->Left() + LabelTitreDetailRessources->Width());
}

namespace {

// A spacer panel of that height; its margins count only when it has one.
void SetHauteurEspace(TZvCustomSkinPanel* APanneau, Integer AValeur) {
  APanneau->SetHeight(AValeur);
  // Without this, the margins of an empty spacer would still take room: PanelSousChoixDonnees,
  // with its lower margin of 8, counts 28 for a height of 20 and 0 for a height of 0.
  APanneau->SetAlignWithMargins(AValeur != 0);
}

}  // namespace

// The height alone, as it was set, without the margin that the row also takes when it is not
// empty.
Integer TZvSkinImprimanteListeDesign::GetHauteurPanelSurChoixDonnees() const { return PanelSurChoixDonnees->Height(); }

void TZvSkinImprimanteListeDesign::SetHauteurPanelSurChoixDonnees(Integer AValeur) {
  SetHauteurEspace(PanelSurChoixDonnees, AValeur);
}

Integer TZvSkinImprimanteListeDesign::GetHauteurPanelSousChoixDonnees() const {
  return PanelSousChoixDonnees->Height();
}

void TZvSkinImprimanteListeDesign::SetHauteurPanelSousChoixDonnees(Integer AValeur) {
  SetHauteurEspace(PanelSousChoixDonnees, AValeur);
}

Integer TZvSkinImprimanteListeDesign::GetHauteurPanelSousChoixCible() const { return PanelSousChoixCible->Height(); }

void TZvSkinImprimanteListeDesign::SetHauteurPanelSousChoixCible(Integer AValeur) {
  SetHauteurEspace(PanelSousChoixCible, AValeur);
}

Integer TZvSkinImprimanteListeDesign::GetHauteurPanelSousOnglet() const { return PanelSousOnglet->Height(); }
