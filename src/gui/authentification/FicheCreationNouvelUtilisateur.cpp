/*
 * Builds the form entirely in code and runs it modally for SaisirNouvelUtilisateur, which prefills
 * the fields, waits, and copies them back when the form ends with mrOk. The constructor creates
 * and stacks the controls; FormShow then does what needs final sizes: the form's height, the place
 * of the link and the list of password rules. While the user types, EditChange only decides
 * whether the OK button is enabled. The password rules are checked in BtnOKClick, which alone can
 * end the form with mrOk.
 */
#include "gui/authentification/FicheCreationNouvelUtilisateur.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"

#include "application/I_MessageSimple.h"

#include "noyau/texte/Chaine.h"
#include "plateforme/Format.h"

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 751;
constexpr Integer HauteurClient = 297;
constexpr Integer LargeurColonneSaisie = 297;
constexpr Integer HauteurBarreBoutons = 26;
constexpr Integer LargeurBouton = 69;
constexpr Integer MargeGauche = 10;
constexpr Integer MargeDroiteEdits = 15;
constexpr Integer LongueurMinLogin = 2;
constexpr Integer PlaceEnBas = 100000;

// Below the controls already aligned in AParent.
void AlignerEnHaut(TControl& AControle, TWinControl* AParent, Integer AMargeDroite) {
  AControle.SetParent(AParent);
  // Controls aligned to the top are stacked by their Top, so a value far below the visible area
  // puts the new one last. The control count grows with each addition, which keeps successive
  // controls in the order of the calls. The position has to be set before the alignment that reads
  // it.
  AControle.SetTop(PlaceEnBas + AParent->ControlCount());
  AControle.SetAlign(TAlign::alTop);
  AControle.Margins() = {AdapterDPIEcran(MargeGauche), AdapterDPIEcran(3), AdapterDPIEcran(AMargeDroite),
                         AdapterDPIEcran(3)};
  AControle.SetAlignWithMargins(true);
}

}  // namespace

// Each control is given the form as owner, which frees it, so the destructor has nothing to
// delete. The minimum length and the options are kept because FormShow and BtnOKClick both need
// them later.
TFicheCreationNouvelUtilisateur::TFicheCreationNouvelUtilisateur(TComponent* AOwner, Integer ATailleMinMotDePasse,
                                                                 TypeOptionsGenerationMotDePasse AOptions,
                                                                 IInformationApplication* AInformationApplication)
    : TZvSkinForm(AOwner, NumeroSkinParDefaut),
      FTailleMinMotDePasse(ATailleMinMotDePasse),
      FOptions(AOptions),
      FPanelMotDePasse(new TZvSkinPanel(this)),
      FPanelMessages(new TZvSkinPanel(this)),
      FPanelBouton(new TZvSkinPanel(this)),
      FLabelExplication(new TZvLabel(this)),
      FLabelNom(new TZvLabel(this)),
      FEditNom(new TZvEdit(this)),
      FLabelPrenom(new TZvLabel(this)),
      FEditPrenom(new TZvEdit(this)),
      FLabelLogin(new TZvLabel(this)),
      FEditLogin(new TZvEdit(this)),
      FLblMotDePasse(new TZvLabel(this)),
      FEditMotDePasse(new TZvEditPassword(this)),
      FLblConfirmationMDP(new TZvLabel(this)),
      FEditMotDePasseConf(new TZvEditPassword(this)),
      FBtnOK(new TZvButton(this)),
      FBtnCancel(new TZvButton(this)),
      FLienPolitique(new TLabelLienPolitiqueMdP(this, AInformationApplication)) {
  SetName(u"FicheCreationNouvelUtilisateur"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetCaption(FicheCreationNouvelUtilisateur_RS_Titre.Chaine());
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient), AdapterDPIEcran(HauteurClient));

  // The button bar takes the bottom, the entry column the left side, and the message panel
  // whatever remains.
  FPanelBouton->SetParent(this);
  FPanelBouton->SetAlign(TAlign::alBottom);
  FPanelBouton->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  FPanelBouton->SetTabOrder(2);
  FPanelMotDePasse->SetParent(this);
  FPanelMotDePasse->SetAlign(TAlign::alLeft);
  FPanelMotDePasse->SetWidth(AdapterDPIEcran(LargeurColonneSaisie));
  FPanelMotDePasse->SetTabOrder(0);
  FPanelMessages->SetParent(this);
  FPanelMessages->SetAlign(TAlign::alClient);
  FPanelMessages->Margins() = {AdapterDPIEcran(MargeGauche), 0, 0, 0};
  FPanelMessages->SetAlignWithMargins(true);
  FPanelMessages->SetTabOrder(1);

  // Placed before the fields so that it sits above them once AffecterExplication makes it visible;
  // until then it is hidden.
  AlignerEnHaut(*FLabelExplication, FPanelMotDePasse, 0);
  FLabelExplication->SetWordWrap(true);
  FLabelExplication->SetVisible(false);
  Integer Ordre = 0;
  // The order of the pairs sets both the vertical order and the tab order. The confirmation field
  // must stay last, since FormShow takes its lower edge as the bottom of the column.
  const std::pair<TZvLabel*, TZvCustomEdit*> Champs[] = {{FLabelNom, FEditNom},
                                                         {FLabelPrenom, FEditPrenom},
                                                         {FLabelLogin, FEditLogin},
                                                         {FLblMotDePasse, FEditMotDePasse},
                                                         {FLblConfirmationMDP, FEditMotDePasseConf}};
  for (const auto& [Libelle, Edit] : Champs) {
    AlignerEnHaut(*Libelle, FPanelMotDePasse, 0);
    AlignerEnHaut(*Edit, FPanelMotDePasse, MargeDroiteEdits);
    Edit->SetTabOrder(Ordre++);
    Edit->OnChange = [this](TObject*) { EditChange(); };
  }

  // Right-aligned group: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnOK, FBtnCancel}) {
    Bouton->SetParent(FPanelBouton);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FBtnOK->SetTabOrder(0);
  FBtnOK->SetDefault(true);
  // No modal result is set on this button, unlike Cancel: the handler decides whether the form may
  // close.
  FBtnOK->OnClick = [this](TObject*) { BtnOKClick(); };
  FBtnCancel->SetTabOrder(1);
  FBtnCancel->SetCancel(true);
  FBtnCancel->SetModalResult(mrCancel);

  FLabelNom->SetCaption(FicheCreationNouvelUtilisateur_RS_Nom.Chaine());
  FLabelPrenom->SetCaption(FicheCreationNouvelUtilisateur_RS_Prenom.Chaine());
  FLabelLogin->SetCaption(FicheCreationNouvelUtilisateur_RS_Login.Chaine());
  // The minimum length replaces %d: with 8 the label reads "au moins 8 caractères".
  FLblMotDePasse->SetCaption(Format(FicheCreationNouvelUtilisateur_RS_MotDePasse_D.Chaine(), {ATailleMinMotDePasse}));
  FLblConfirmationMDP->SetCaption(FicheCreationNouvelUtilisateur_RS_Confirmation.Chaine());
  FBtnOK->SetCaption(FicheCreationNouvelUtilisateur_RS_Valider.Chaine());
  FBtnCancel->SetCaption(FicheCreationNouvelUtilisateur_RS_Annuler.Chaine());
  FLienPolitique->SetParent(this);
  FBtnOK->SetEnabled(false);
  // Leaves the message panel as wide as the confirmation label. With a label of 280, a column of
  // 297 and a margin of 10, the client width is 587.
  const Integer LargeurClientVoulue = FLblConfirmationMDP->Width() + FPanelMotDePasse->Width() +
                                      AdapterDPIEcran(MargeGauche);
  // SetBounds takes outer sizes, so the width of the frame, Width() - ClientWidth(), is added to
  // the wanted client width.
  TCustomForm::SetBounds(Left(), Top(), LargeurClientVoulue + Width() - ClientWidth(), Height());
  OnShow = [this](TObject*) { FormShow(); };
}

// To be called before the form is shown: the wrapped text pushes the fields down, and FormShow
// measures the height from their final place.
void TFicheCreationNouvelUtilisateur::AffecterExplication(const String& AExplication) {
  if (AExplication.isEmpty()) return;
  FLabelExplication->SetCaption(AExplication);
  FLabelExplication->SetAutoSize(true);
  FLabelExplication->SetVisible(true);
}

void TFicheCreationNouvelUtilisateur::FormShow() {
  // Adds up everything from the top of the column to the bottom of the button bar. A confirmation
  // field at 230, 21 high, with a bar of 26 and four margins of 3, gives 289.
  const Integer HauteurClientVoulue = FEditMotDePasseConf->Top() + FEditMotDePasseConf->Height() +
                                      FEditMotDePasseConf->Margins().Bottom + FPanelMotDePasse->Margins().Bottom +
                                      FPanelBouton->Height() + FPanelBouton->Margins().Top +
                                      FPanelBouton->Margins().Bottom;
  TCustomForm::SetBounds(Left(), Top(), Width(), HauteurClientVoulue + Height() - ClientHeight());
  // The gap between the confirmation label and its field is used again under the field. For a
  // label ending at 224 and a field from 230 to 251, the gap is 6 and the link goes at 257.
  const Integer Ecart = FEditMotDePasseConf->Top() - (FLblConfirmationMDP->Top() + FLblConfirmationMDP->Height());
  FLienPolitique->SetLeft(FEditMotDePasseConf->Left());
  FLienPolitique->SetTop(FEditMotDePasseConf->Top() + FEditMotDePasseConf->Height() + Ecart);
  // The link is a child of the form and overlaps the panels, so it has to be brought in front of
  // them to be seen.
  FLienPolitique->raise();
  // Made on the first show and kept for later ones. The list takes its width from the panel, which
  // has been laid out by now.
  if (!FContraintes) {
    FContraintes = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(FPanelMessages, FTailleMinMotDePasse,
                                                                                FOptions, false, false);
    FContraintes->SetAlign(TAlign::alTop);
  }
  DonnerFocusSiPossible(FEditNom);
}

// Compares trimmed texts, so blanks alone count as empty and a login of "a" plus a space is too
// short. The password rules are not tested here, so an enabled button does not mean an acceptable
// password.
void TFicheCreationNouvelUtilisateur::EditChange() {
  const String MotDePasse = Rogner(FEditMotDePasse->GetText());
  FBtnOK->SetEnabled(!Rogner(FEditNom->GetText()).isEmpty() && !Rogner(FEditPrenom->GetText()).isEmpty() &&
                     Rogner(FEditLogin->GetText()).size() >= LongueurMinLogin && !MotDePasse.isEmpty() &&
                     MotDePasse == Rogner(FEditMotDePasseConf->GetText()));
}

void TFicheCreationNouvelUtilisateur::BtnOKClick() {
  // Starting from mrNone keeps the form open on each early return and on a refused password.
  SetModalResult(mrNone);
  const String MotDePasse = FEditMotDePasse->GetText();
  if (MotDePasse != FEditMotDePasseConf->GetText()) return;
  // The login dialog gives the password as typed: one with blanks at either end could never be typed again.
  if (MotDePasse != Rogner(MotDePasse)) {
    AfficherInformation(FicheCreationNouvelUtilisateur_RS_BlancsMotDePasse.Chaine());
    DonnerFocusSiPossible(FEditMotDePasse);
    return;
  }
  // The call also redraws the list with its marks, so a refusal shows which rules failed. It needs
  // the list made by FormShow, hence a form already shown.
  if (TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(FTailleMinMotDePasse, FOptions, MotDePasse, {}, true,
                                                              false, *FContraintes))
    SetModalResult(mrOk);
}

bool SaisirNouvelUtilisateur(const String& ACaption, const String& AExplication,
                             TypeOptionsGenerationMotDePasse AOptions, Integer ATailleMinMotDePasse,
                             IInformationApplication* AInformationApplication, String& ANom, String& APrenom,
                             TypeLoginOffusque& ALogin, TypeMotDePasseOffusque& AMotDePasse) {
  // The form has no owner, so this holder frees it on each way out, after the fields have been
  // read.
  const TPossede<TFicheCreationNouvelUtilisateur> Fiche(
      new TFicheCreationNouvelUtilisateur(nullptr, ATailleMinMotDePasse, AOptions, AInformationApplication));
  if (!ACaption.isEmpty()) Fiche->SetCaption(ACaption);
  Fiche->AffecterExplication(AExplication);
  Fiche->EditNom().SetText(ANom);
  Fiche->EditPrenom().SetText(APrenom);
  Fiche->EditLogin().SetText(ALogin.EnClairOuVide());
  Fiche->EditMotDePasse().SetText(AMotDePasse.EnClairOuVide());
  // Copied from the password field so that a prefilled password already matches its confirmation.
  Fiche->EditMotDePasseConf().SetText(Fiche->EditMotDePasse().GetText());
  if (Fiche->ShowModal() != mrOk) return false;
  ANom = Rogner(Fiche->EditNom().GetText());
  APrenom = Rogner(Fiche->EditPrenom().GetText());
  ALogin = TypeLoginOffusque::Create(Rogner(Fiche->EditLogin().GetText()));
  // No trimming is needed: BtnOKClick has refused a password with blanks at either end.
  AMotDePasse = TypeMotDePasseOffusque::Create(Fiche->EditMotDePasse().GetText());
  return true;
}
