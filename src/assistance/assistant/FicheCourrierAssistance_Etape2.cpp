/*
 * Lets the user refuse or grant the support service a consultation of their data, and records the
 * answer in the support request. Refusal is preselected. The constructor builds and wires the
 * controls, Preparer then ties the form to a request and hides what does not apply, and Afficher
 * fills in the values when the window shows. From there the handlers write to the request and to
 * its access attachment as the user clicks, while AppliquerConsultation keeps the enabled states
 * in line with the consent. Valider makes the final checks, and a refused check leaves the window
 * open.
 */
#include "assistance/assistant/FicheCourrierAssistance_Etape2.h"

#include "application/documentation/LienDocumentation.h"
#include "assistance/assistant/FicheCourrierAssistance.h"
#include "assistance/assistant/FicheCourrierParamAvances.h"
#include "assistance/assistant/I_GestionDernieresBasesOuvertes.h"
#include "assistance/assistant/I_SelecteurUtilisateur.h"
#include "assistance/jetons/FicheListeTokenSAV.h"
#include "controles/controles/ZvComCtrls.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvDialogueFichiers.h"
#include "fenetres/fenetres/ZvFlowPanel.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/menus/ZvPopupMenu.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"
#include "plateforme/Format.h"
#include "vcl/formes/Application.h"
#include "application/I_MessageSimple.h"
#include "vcl/controles/NouveauControle.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Sizes before DPI scaling. The code below passes them through AdapterDPIEcran where it uses them,
// except HauteurLigne, which goes to CreerPanneauSansBiseau as it is.
constexpr Integer Largeur = 640;
constexpr Integer Marge = 4;
constexpr Integer HauteurLigne = 26;
constexpr Integer HauteurRgpd = 90;
constexpr Integer HauteurUtilisateurs = 60;
constexpr Integer LargeurBouton = 90;
constexpr Integer LargeurBoutonLarge = 220;
constexpr Integer LargeurJours = 50;
// Must stay between the edit's minimum of 1 and JoursMaximum.
constexpr Integer JoursParDefaut = 5;
// The edit reads its value within both bounds: a maximum of 0 would read 0 days.
constexpr Integer JoursMaximum = 99;
constexpr TypeCodeChar GlypheParametres = 61459;
constexpr TypeCodeChar GlypheChoixUtilisateur = 0xF234;
constexpr TColor SansCouleur = 0x1FFFFFFF;

// A row's panel, owned by AParent until the stacking gives it its parent.
TZvSkinPanel* Panneau(TWinControl* AParent) {
  return CreerPanneauSansBiseau(AParent, nullptr, TAlign::alNone, HauteurLigne);
}

// Controls placed from the left of their row, in order.
void AGauche(const std::vector<TControl*>& AControles) {
  for (TControl* const Controle : AControles) {
    Controle->SetAlign(TAlign::alLeft);
    Controle->SetAlignWithMargins(true);
  }
  // The alignment alone does not say which control comes first, so the list is handed over again
  // to fix the order from left to right.
  OrdonnerControlesAlignes(AControles);
}

// AFont must be the font of AControle. The style is read, extended and put back, so an italic or
// underlined font keeps its other styles; the control is then redrawn.
void Gras(TControl& AControle, TFont& AFont) {
  TFontStyles Styles = AFont.GetStyle();
  Styles.Include(TFontStyle::fsBold);
  AFont.SetStyle(Styles);
  AControle.Invalidate();
}

// Takes the height from the aligned children, so it is to be called once they are stacked, and
// again when one is shown or hidden.
void AjusterHauteur(TZvCustomSkinPanel& APanel) { APanel.SetHeight(GetTailleControlesAlignes(&APanel, false).cy); }

}  // namespace

// The controls exist from here on but no request does: FCourrier stays null until Preparer, which
// is why the handlers test it. Preparer must run before the window is shown, or Afficher stops
// after the glyph and the colours.
TFicheEnvoiCourrierAssistance_Etape2::TFicheEnvoiCourrierAssistance_Etape2(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheCourrierAssistance_RS_Titre.Chaine()) {
  SetName(u"FicheEnvoiCourrierAssistance_Etape2"_s);
  SetPosition(TPosition::poMainFormCenter);
  CreerControles();
  OnShow = [this](TObject*) { Afficher(); };
}

void TFicheEnvoiCourrierAssistance_Etape2::CreerControles() {
  FLabelRGPD = new TZvHTMLViewer(this);
  FLabelRGPD->SetHeight(AdapterDPIEcran(HauteurRgpd));
  FRBNonAutoriser = new TZvRadioButton(this);
  FRBAutoriser = new TZvRadioButton(this);
  // Nothing is shared before the user agrees.
  FRBNonAutoriser->SetCheckedInterne(true);

  FPanelAccesSAV = Panneau(this);
  CreerDureeConsultation();
  CreerAccesReseau();
  CreerEnvoiBase();
  // The three blocks are made first, since stacking needs them. Their order here is their order on
  // screen: duration, access, database.
  EmpilerEnHaut({FPanelAutorisation, FPanelAccesReseau, FPanelEnvoiBase}, FPanelAccesSAV, 0);

  TZvSkinPanel* const PanelBas = Panneau(this);
  const TPiedAssistantCourrier Pied = CreerPiedAssistantCourrier(PanelBas);
  FLabelObligatoire = Pied.Obligatoire;
  FBtnAnnuler = Pied.Annuler;
  FBtnValider = Pied.Valider;
  FBtnParametresAvances = Pied.ParametresAvances;
  EmpilerEnHaut({FLabelRGPD, FRBNonAutoriser, FRBAutoriser, FPanelAccesSAV, PanelBas}, this, AdapterDPIEcran(Marge));
  // Wired once the controls exist, because the handlers are set on them directly, and after the
  // initial values, so that setting those does not run a handler.
  BrancherSaisies();
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
}

// How long the consultation lasts.
void TFicheEnvoiCourrierAssistance_Etape2::CreerDureeConsultation() {
  FPanelAutorisation = Panneau(FPanelAccesSAV);
  FLabelAutoriserAccesSAV = NouveauControle<TZvLabel>(FPanelAutorisation);
  FLabelAutoriserAccesSAV->SetAutoSize(true);
  FEditNbJours = NouveauControle<TZvNumericEdit>(FPanelAutorisation);
  FEditNbJours->SetWidth(AdapterDPIEcran(LargeurJours));
  // The bounds come before the value, so the default of 5 is already within 1 to 99 when it is
  // set.
  FEditNbJours->SetMinValue(1);
  FEditNbJours->SetMaxValue(JoursMaximum);
  FEditNbJours->SetValue(JoursParDefaut);
  FLabelNbJours = NouveauControle<TZvLabel>(FPanelAutorisation, FicheCourrierAssistance_Etape2_RS_NbJours.Chaine());
  AGauche({FLabelAutoriserAccesSAV, FEditNbJours, FLabelNbJours});
}

// As whom the support service consults the data.
void TFicheEnvoiCourrierAssistance_Etape2::CreerAccesReseau() {
  FPanelAccesReseau = Panneau(FPanelAccesSAV);
  FPanel1 = Panneau(FPanelAccesReseau);
  FLabelEnvoiFichierCBC =
      NouveauControle<TZvLabel>(FPanel1, FicheCourrierAssistance_Etape2_RS_EnvoiFichierCBC.Chaine());
  FCBAutoriserAccesEnTantQueMoiMeme =
      NouveauControle<TZvCheckBox>(FPanel1, FicheCourrierAssistance_Etape2_RS_MoiMeme.Chaine());
  AGauche({FLabelEnvoiFichierCBC, FCBAutoriserAccesEnTantQueMoiMeme});
  FPanelAccesAutresPersonnes = Panneau(FPanelAccesReseau);
  FCBAutoriserAccesAutresPersonnes = NouveauControle<TZvCheckBox>(
      FPanelAccesAutresPersonnes, FicheCourrierAssistance_Etape2_RS_AutresPersonnes.Chaine());
  // Left empty here: Preparer hands the menu and the flow panel below to the attachment's user
  // selector, which fills them.
  FPopUpChoixGenreUtilisateur = new TZvPopupMenu(this);
  FBtnChoixUtilisateur = NouveauControle<TZvFlatBoutonImage>(FPanelAccesAutresPersonnes);
  FBtnChoixUtilisateur->SetPelmFontGlyphe(GlypheChoixUtilisateur, SansCouleur);
  FBtnChoixUtilisateur->SetMenuDeroulant(FPopUpChoixGenreUtilisateur);
  AGauche({FCBAutoriserAccesAutresPersonnes, FBtnChoixUtilisateur});
  auto* const ScrlBoxUtilisateurs = new TZvScrollBox(this);
  // The height is fixed, so a long list of people scrolls instead of making the form grow.
  ScrlBoxUtilisateurs->SetHeight(AdapterDPIEcran(HauteurUtilisateurs));
  FFlwPanelListeAccesAutresPersonnes = NouveauControle<TZvCustomFlowPanel>(ScrlBoxUtilisateurs);
  FFlwPanelListeAccesAutresPersonnes->SetAlign(TAlign::alClient);
  FPanelAttestationAutorisationsTiers = Panneau(FPanelAccesReseau);
  // Made without a caption: BasculerAccesAutres writes the asterisk when the attestation becomes
  // mandatory and clears it otherwise.
  FLabelAsterisqueAttestation = NouveauControle<TZvLabel>(FPanelAttestationAutorisationsTiers);
  FCBAttestationAutorisationsTiers = NouveauControle<TZvCheckBox>(
      FPanelAttestationAutorisationsTiers, FicheCourrierAssistance_Etape2_RS_Attestation.Chaine());
  FBtnListeToken = NouveauControle<TZvButton>(FPanelAttestationAutorisationsTiers,
                                              FicheCourrierAssistance_Etape2_RS_ListeToken.Chaine());
  // Automatic sizing is switched off first, otherwise the width set next would give way to that of
  // the caption.
  FBtnListeToken->SetAutoSize(false);
  FBtnListeToken->SetWidth(AdapterDPIEcran(LargeurBoutonLarge));
  FBtnListeToken->SetAlign(TAlign::alRight);
  FBtnListeToken->SetAlignWithMargins(true);
  AGauche({FLabelAsterisqueAttestation, FCBAttestationAutorisationsTiers});
  EmpilerEnHaut({FPanel1, FPanelAccesAutresPersonnes, ScrlBoxUtilisateurs, FPanelAttestationAutorisationsTiers},
                FPanelAccesReseau, 0);
  AjusterHauteur(*FPanelAccesReseau);
}

// The database file that goes along.
void TFicheEnvoiCourrierAssistance_Etape2::CreerEnvoiBase() {
  FPanelEnvoiBase = Panneau(FPanelAccesSAV);
  FLabelEnvoiBase = NouveauControle<TZvLabel>(FPanelEnvoiBase, FicheCourrierAssistance_Etape2_RS_EnvoiBase.Chaine());
  FPanelParcourir = Panneau(FPanelEnvoiBase);
  FCBAvecBase = NouveauControle<TZvCheckBox>(FPanelParcourir, FicheCourrierAssistance_Etape2_RS_AvecBase.Chaine());
  FEditNomFichier = NouveauControle<TZvEdit>(FPanelParcourir);
  FBtnParcourir = NouveauControle<TZvButton>(FPanelParcourir, FicheCourrierAssistance_Etape2_RS_Parcourir.Chaine());
  FBtnParcourir->SetAutoSize(false);
  FBtnParcourir->SetWidth(AdapterDPIEcran(LargeurBouton));
  AGauche({FCBAvecBase});
  FBtnParcourir->SetAlign(TAlign::alRight);
  FBtnParcourir->SetAlignWithMargins(true);
  // The check box holds the left and the button the right; the edit takes the width that remains
  // between them.
  FEditNomFichier->SetAlign(TAlign::alClient);
  FEditNomFichier->SetAlignWithMargins(true);
  EmpilerEnHaut({FLabelEnvoiBase, FPanelParcourir}, FPanelEnvoiBase, 0);
  AjusterHauteur(*FPanelEnvoiBase);
}

// The handlers capture the form itself and read its fields at the time of the click, so they
// follow the request and the attachment that Preparer sets later.
void TFicheEnvoiCourrierAssistance_Etape2::BrancherSaisies() {
  FBtnValider->OnClick = [this](TObject*) { Valider(); };
  FBtnParametresAvances->OnClick = [this](TObject*) {
    if (FCourrier) ChoisirMethodeEnvoi(*FCourrier, this);
  };
  // Either button: the state follows the one now checked.
  for (TZvRadioButton* const Radio : {FRBAutoriser, FRBNonAutoriser})
    Radio->OnClick = [this](TObject*) { AppliquerConsultation(FRBAutoriser->GetChecked()); };
  // Writes the tick to the request, then sets the two controls from what the request answers. A
  // database sent from memory has no name to type, so its edit stays locked even when the box is
  // ticked.
  FCBAvecBase->OnClick = [this](TObject*) {
    if (!FCourrier) return;
    FCourrier->SetAvecBase(FCBAvecBase->GetChecked());
    FEditNomFichier->SetEnabled(FCourrier->GetAvecBase() && !FCourrier->GetEnvoiBaseMemoire());
    FBtnParcourir->SetEnabled(FCourrier->GetAvecBase());
  };
  FCBAutoriserAccesEnTantQueMoiMeme->OnClick = [this](TObject*) {
    if (!FPieceJointeInfosAcces) return;
    if (FCBAutoriserAccesEnTantQueMoiMeme->GetChecked())
      FPieceJointeInfosAcces->AutoriserMoiMeme();
    else
      FPieceJointeInfosAcces->RefuserMoiMeme();
  };
  FCBAutoriserAccesAutresPersonnes->OnClick = [this](TObject*) {
    BasculerAccesAutres(FCBAutoriserAccesAutresPersonnes->GetChecked());
  };
  // The attachment receives the duration at each change, so Valider does not send it again.
  FEditNbJours->OnChange = [this](TObject*) {
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->SetNbJours(GetNbJours());
  };
  FBtnListeToken->OnClick = [this](TObject*) {
    if (!FGestionnaireListeToken) return;
    // The dialog lives until the end of the handler, so its choice can still be applied after it
    // closes. Closing it other than by OK changes nothing.
    const TPossede<TFicheListeTokenSAV> Fiche(
        new TFicheListeTokenSAV(Application().GetMainForm(), FGestionnaireListeToken, false));
    if (Fiche->ShowModal() == mrOk) Fiche->AppliquerChoix();
  };
  FBtnParcourir->OnClick = [this](TObject*) { Parcourir(); };
  FEditNomFichier->OnExit = [this](TObject*) { QuitterNomFichier(); };
}

Integer TFicheEnvoiCourrierAssistance_Etape2::GetNbJours() const {
  // Only whole days count: 2.9 gives 2.
  return Integer(std::trunc(FEditNbJours->GetValue()));
}

// Keeps a pointer to ACourrier, which must outlive the use of the form. The token manager and the
// application information may both be null: the first hides the token button, the second leaves
// the link empty.
void TFicheEnvoiCourrierAssistance_Etape2::Preparer(TCourrierAssistanceUtile& ACourrier,
                                                    TypeOptionBaseJointe AOptionBaseJointe,
                                                    const IRef<IGestionnaireListeTokenSAV>& AGestionnaireListeToken,
                                                    const IRef<IInformationApplication>& AInformationApplication) {
  FCourrier = &ACourrier;
  FGestionnaireListeToken = AGestionnaireListeToken;
  FBtnListeToken->SetVisible(AGestionnaireListeToken && AGestionnaireListeToken->ExisteTokens());
  const String Lien = AInformationApplication
                          ? GetLienDocProduit(*AInformationApplication, u"consentement-cbc"_s, u"fr"_s, {})
                          : String();
  // The link is escaped because it is inserted into HTML: an "&" between two parameters becomes
  // "&amp;" and cannot break the markup.
  FLabelRGPD->AffecterHTML(Format(FicheCourrierAssistance_Etape2_RS_Rgpd_S, {Lien.toHtmlEscaped()}));
  FLabelAutoriserAccesSAV->SetCaption(FicheCourrierAssistance_Etape2_RS_AutoriserAccesSAV);
  FBtnParametresAvances->SetVisible(ACourrier.GetStrategieMethodeEnvoi() ==
                                    TypeStrategieMethodeEnvoiCA::SME_PermettreChoix);
  FRBAutoriser->SetCaption(FicheCourrierAssistance_Etape2_RS_Autoriser);
  FRBNonAutoriser->SetCaption(FicheCourrierAssistance_Etape2_RS_NePasAutoriser);
  Gras(*FRBAutoriser, FRBAutoriser->Font());
  Gras(*FRBNonAutoriser, FRBNonAutoriser->Font());

  FOptionBaseJointe = AOptionBaseJointe;
  FPanelEnvoiBase->SetVisible(AOptionBaseJointe != TypeOptionBaseJointe::objSansBaseJointe);
  // Hidden until the loop below finds an attachment that deals with access.
  FPanelAccesReseau->SetVisible(false);
  // The database is not the user's to choose here, so the name is only displayed. Hiding the
  // button matters as much as disabling it, since ActualiserControlesBase may enable it again
  // later.
  if (AOptionBaseJointe != TypeOptionBaseJointe::objBaseJointeAChoisir) {
    FEditNomFichier->OnExit = nullptr;
    FEditNomFichier->SetEnabled(false);
    FBtnParcourir->SetEnabled(false);
    FBtnParcourir->SetVisible(false);
  }
  // Attachments with a check box are passed over. Among the others, the first that offers the
  // access interface is kept and ends the search; with none, the access panel stays hidden.
  for (const IRef<IPieceJointeCourrierAssistance>& PieceJointe : ACourrier.PiecesJointes()) {
    if (PieceJointe->AvecCaseACocher()) continue;
    FPieceJointeInfosAcces = Interroger<IPieceJointeInfosAccesBaseClient>(PieceJointe);
    if (!FPieceJointeInfosAcces) continue;
    FPanelAccesReseau->SetVisible(true);
    // The selector is optional: an attachment without it still shows the panel, but its menu and
    // its list of people are not filled.
    if (const IRef<ISelecteurUtilisateur> Selecteur = Interroger<ISelecteurUtilisateur>(PieceJointe))
      Selecteur->RemplirSelecteur(*FPopUpChoixGenreUtilisateur, *FFlwPanelListeAccesAutresPersonnes,
                                  *FCBAutoriserAccesEnTantQueMoiMeme);
    break;
  }
  // The duration row lies inside this panel, so it disappears too when there is neither a database
  // nor an access to grant.
  FPanelAccesSAV->SetVisible(FPanelEnvoiBase->GetVisible() || FPanelAccesReseau->GetVisible());
  // Comes last, because the heights depend on which panels have just been shown or hidden.
  Dimensionner();
}

// The inner panel is sized before the form, whose height depends on it. The form keeps its current
// width.
void TFicheEnvoiCourrierAssistance_Etape2::Dimensionner() {
  AjusterHauteur(*FPanelAccesSAV);
  AjusterFicheAuContenu(*this, Width());
}

void TFicheEnvoiCourrierAssistance_Etape2::Afficher() {
  FBtnParametresAvances->SetPelmFontGlyphe(GlypheParametres, SansCouleur);
  FLabelObligatoire->Font().SetColor(clRed);
  FLabelAsterisqueAttestation->Font().SetColor(clRed);
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  // Ticked without running OnClick, as the request already holds this answer. With an access
  // attachment present, the box is left for the user to tick.
  if (Courrier.GetAvecBase() && !FPieceJointeInfosAcces && !Courrier.GetNomBase().isEmpty())
    SetCheckedSansOnClick(FCBAvecBase, true);
  switch (FOptionBaseJointe) {
  case TypeOptionBaseJointe::objBaseJointeEnMemoire:
    // Only the file name is shown: "D:/Bases/Essai.db" reads "Essai.db". When the user chooses the
    // file, the whole path is shown instead, because the edit is read back as a path.
    FEditNomFichier->SetText(QFileInfo(Courrier.GetNomBase()).fileName());
    break;
  case TypeOptionBaseJointe::objBaseJointeAChoisir: FEditNomFichier->SetText(Courrier.GetNomBase()); break;
  case TypeOptionBaseJointe::objSansBaseJointe: FEditNomFichier->SetText({}); break;
  }
  // Must follow the tick and the option above: the states of the database controls are worked out
  // from them.
  AppliquerConsultation(FRBAutoriser->GetChecked());
}

// Runs at display and at each click on a radio button. The list leaves out the controls whose
// state depends on more than the consent: ActualiserControlesBase decides for those of the
// database, BasculerAccesAutres for the user button and the attestation.
void TFicheEnvoiCourrierAssistance_Etape2::AppliquerConsultation(bool AAutorise) {
  for (TControl* const Controle : std::initializer_list<TControl*>{
           FPanelAccesReseau, FPanel1, FCBAutoriserAccesEnTantQueMoiMeme, FCBAutoriserAccesAutresPersonnes,
           FLabelEnvoiBase, FPanelAccesAutresPersonnes, FPanelAttestationAutorisationsTiers, FBtnListeToken,
           FFlwPanelListeAccesAutresPersonnes, FPanelAutorisation, FEditNbJours, FLabelNbJours, FLabelAutoriserAccesSAV,
           FPanelEnvoiBase, FPanelParcourir})
    Controle->SetEnabled(AAutorise);
  ActualiserControlesBase();
  // A refusal withdraws the other persons' access at once. An agreement ticks the user's own
  // access only; access for others remains a separate choice.
  if (!AAutorise)
    BasculerAccesAutres(false);
  else if (FPieceJointeInfosAcces)
    FCBAutoriserAccesEnTantQueMoiMeme->SetChecked(true);
}

void TFicheEnvoiCourrierAssistance_Etape2::ActualiserControlesBase() {
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  const bool Autorise = FRBAutoriser->GetChecked();
  // With the consent given, the box can be used when the file is still to be chosen, when the
  // named one exists, or when the database is sent from memory.
  FCBAvecBase->SetEnabled(Autorise && (FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir ||
                                       TCourrierAssistance::VerificationExistenceBase(Courrier.GetNomBase()) ||
                                       Courrier.GetEnvoiBaseMemoire()));
  // Reads the enabled state set just above, so the order matters: a tick left on a disabled box
  // does not count. For instance, with consent, a database to choose and the box ticked, both the
  // edit and the button open; without consent both close.
  const bool AvecFichier = Autorise && Courrier.GetAvecBase() && FCBAvecBase->GetEnabled() && FCBAvecBase->GetChecked();
  FEditNomFichier->SetEnabled(AvecFichier && !Courrier.GetEnvoiBaseMemoire());
  FBtnParcourir->SetEnabled(AvecFichier);
}

// Called by the check box for other persons and, with false, by a refused consultation. It keeps
// three things in step: the controls, the attachment's authorisation and the asterisk of the
// attestation. The attestation's tick itself is not changed.
void TFicheEnvoiCourrierAssistance_Etape2::BasculerAccesAutres(bool AAutorise) {
  FBtnChoixUtilisateur->SetEnabled(AAutorise);
  FCBAttestationAutorisationsTiers->SetEnabled(AAutorise);
  if (FCBAttestationAutorisationsTiers->GetEnabled()) {
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->AutoriserAutresPersonnes();
    FLabelAsterisqueAttestation->SetCaption(u"*"_s);
  } else {
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->RefuserAutresPersonnes();
    FLabelAsterisqueAttestation->SetCaption({});
  }
}

void TFicheEnvoiCourrierAssistance_Etape2::Parcourir() {
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  QStringList Fichiers;
  String Depart;
  // A name already typed is offered as the selection. Otherwise the dialog starts in a folder:
  // only the directory part of the path from CheminOuvertureBase is kept.
  if (!FEditNomFichier->GetText().trimmed().isEmpty())
    Fichiers << FEditNomFichier->GetText().trimmed();
  else
    Depart = QFileInfo(CheminOuvertureBase(Courrier.GetExtensionBase(), Courrier.GetEmplacementBaseParDefaut(), false))
                 .path();
  // Cancelling, or an empty selection, leaves the request and the edit as they were.
  if (!TZvDialogueFichiers::ChoisirFichiers(Fichiers, Courrier.GetFiltreRecherche(), Courrier.GetExtensionBase(),
                                            Depart, {}, {}, TOpenOptions{TOpenOption::ofFileMustExist}, this) ||
      Fichiers.isEmpty())
    return;
  // The name goes in before the version is refreshed, as the version is that of the database the
  // request now names.
  Courrier.SetNomBase(Fichiers.first());
  Courrier.ActualiserVersionBase();
  FEditNomFichier->SetText(Courrier.GetNomBase());
  FCBAvecBase->SetEnabled(TCourrierAssistance::VerificationExistenceBase(Courrier.GetNomBase()));
}

// Takes over a typed name when the edit loses the focus, and only when the user chooses the
// database. An empty text is accepted and clears the name; a file that does not exist leaves the
// request's former name in place.
void TFicheEnvoiCourrierAssistance_Etape2::QuitterNomFichier() {
  if (!FCourrier || FOptionBaseJointe != TypeOptionBaseJointe::objBaseJointeAChoisir) return;
  const String Texte = FEditNomFichier->GetText().trimmed();
  if (Texte.isEmpty() || QFileInfo::exists(Texte)) {
    FCourrier->SetNomBase(Texte);
    if (!Texte.isEmpty()) FCourrier->ActualiserVersionBase();
    return;
  }
  // No message when the user is on the way to "Parcourir" or "Annuler", as the first is the means
  // to correct the name and the second gives it up.
  if (!FBtnParcourir->Focused() && !FBtnAnnuler->Focused())
    AfficherInformationAvecTitre(FicheCourrierAssistance_Etape2_RS_VerifierBase,
                                 FicheCourrierAssistance_Etape2_RS_BaseInexistante);
  DonnerFocusSiPossible(FEditNomFichier);
}

// Each failed check returns before the modal result is set, which keeps the window open. The
// checks run from the connection to the database file, then to the attestation.
void TFicheEnvoiCourrierAssistance_Etape2::Valider() {
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  if (!Courrier.VerifierConnectionInternet()) return;
  Courrier.SetEmailContact(Courrier.GetEmailContact());
  // The four conditions are needed together: a box can remain ticked while it is disabled or its
  // panel hidden, and must not send a database then.
  Courrier.SetAvecBase(FRBAutoriser->GetChecked() && FPanelEnvoiBase->GetVisible() && FCBAvecBase->GetEnabled() &&
                       FCBAvecBase->GetChecked());
  // The file is required only when the user had to choose it and it is not sent from memory. The
  // message tells an empty name from one that leads to no file.
  if (Courrier.GetAvecBase() && !Courrier.GetEnvoiBaseMemoire() &&
      !TCourrierAssistance::VerificationExistenceBase(Courrier.GetNomBase()) &&
      FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && FPanelEnvoiBase->GetVisible()) {
    AfficherInformationAvecTitre(Courrier.GetNomBase().isEmpty()
                                     ? FicheCourrierAssistance_Etape2_RS_NomBaseRequis.Chaine()
                                     : FicheCourrierAssistance_Etape2_RS_BaseIntrouvable.Chaine(),
                                 FicheCourrierAssistance_RS_EnvoiImpossible);
    DonnerFocusSiPossible(FEditNomFichier);
    return;
  }
  // The attachment decides whether the attestation is needed; the form only supplies the tick.
  if (FPieceJointeInfosAcces && FPieceJointeInfosAcces->AttestationRequise() &&
      !FCBAttestationAutorisationsTiers->GetChecked()) {
    AfficherInformationAvecTitre(FicheCourrierAssistance_RS_ChampObligatoire,
                                 FicheCourrierAssistance_RS_EnvoiImpossible);
    DonnerFocusSiPossible(FCBAttestationAutorisationsTiers);
    return;
  }
  // AppliquerConsultation withdrew only the other persons' access, so the user's own, possibly
  // granted before a change of mind, is withdrawn here. Nothing after this step may grant an
  // access or add the database again.
  if (FRBNonAutoriser->GetChecked()) {
    if (FPieceJointeInfosAcces) {
      FPieceJointeInfosAcces->RefuserMoiMeme();
      FPieceJointeInfosAcces->RefuserAutresPersonnes();
    }
    Courrier.SetAvecBase(false);
  }
  SetModalResult(mrOk);
}
