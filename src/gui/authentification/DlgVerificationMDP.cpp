/*
 * Builds a small login and password form and wraps it in one function that runs it modally.
 * DemanderLoginMotDePasse sets the caption, message and starting login before ShowModal; FormShow
 * then fills in the fixed labels, fits the height and places the focus. OK goes through
 * BtnOKClick, which refuses blank texts before closing with mrOk, while Cancel closes through its
 * own modal result. The typed texts live only in the edits, so they must be read before the form
 * is destroyed.
 */
#include "gui/authentification/DlgVerificationMDP.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/I_Saisies.h"

#include "application/I_MessageSimple.h"

#include "noyau/texte/Chaine.h"

namespace {

// The client area as designed at 96 DPI, and the button bar.
constexpr Integer LargeurClient = 216;
constexpr Integer HauteurClient = 131;
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 69;
constexpr Integer PlaceEnBas = 100000;

// Below the controls already aligned: among top-aligned controls, the one nearer the top goes first.
void AlignerEnHaut(TControl& AControle, TWinControl* AParent) {
  AControle.SetParent(AParent);
  // The top must be set before the alignment, which sorts by it. The count already includes this
  // control, so the first gets 100001 and the second 100002, each below those already placed.
  AControle.SetTop(PlaceEnBas + AParent->ControlCount());
  AControle.SetAlign(TAlign::alTop);
  const Integer Marge = AdapterDPIEcran(3);
  AControle.Margins() = {Marge, Marge, Marge, Marge};
  AControle.SetAlignWithMargins(true);
}

String AvecDeuxPoints(const TChaineRessource& ATexte) { return ATexte.Chaine() + u" :"_s; }

}  // namespace

// The form is the owner of each control created here and frees it; the pointer fields must not be
// deleted.
TDlgVerificationMDP::TDlgVerificationMDP(TComponent* AOwner)
    : TZvSkinForm(AOwner),
      FLabelExplication(new TZvLabel(this)),
      FLUserName(new TZvLabel(this)),
      FPUserName(new TZvEdit(this)),
      FLabel1(new TZvLabel(this)),
      FEditMotDePasse(new TZvEditPassword(this)),
      FPanelBouton(new TZvSkinPanel(this)),
      FBtnOK(new TZvButton(this)),
      FBtnCancel(new TZvButton(this)) {
  SetName(u"DlgVerificationMDP"_s);
  SetPosition(TPosition::poMainFormCenter);
  // A provisional height: AjusterHauteur replaces it when the form shows.
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient), AdapterDPIEcran(HauteurClient));

  // Top to bottom.
  AlignerEnHaut(*FLabelExplication, this);
  FLabelExplication->SetWordWrap(true);
  // Hidden until there is a message, so that it takes no room in the layout.
  FLabelExplication->SetVisible(false);
  AlignerEnHaut(*FLUserName, this);
  AlignerEnHaut(*FPUserName, this);
  FPUserName->SetTabOrder(0);
  FPUserName->SetMaxLength(LongueurMaxLogin);
  AlignerEnHaut(*FLabel1, this);
  AlignerEnHaut(*FEditMotDePasse, this);
  FEditMotDePasse->SetTabOrder(1);
  AlignerEnHaut(*FPanelBouton, this);
  FPanelBouton->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  FPanelBouton->SetTabOrder(2);

  // Right-aligned group: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnOK, FBtnCancel}) {
    Bouton->SetParent(FPanelBouton);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
    Bouton->OnMouseDown = [](TObject*, TMouseButton, TShiftState, Integer, Integer) {
      TSingletonGestionSaisies::SortirSiEnSaisie(false);
    };
  }
  FBtnOK->SetTabOrder(0);
  FBtnOK->SetDefault(true);
  // Unlike Cancel, OK has no modal result of its own, or the form would close before the texts are
  // checked.
  FBtnOK->OnClick = [this](TObject*) { BtnOKClick(); };
  FBtnCancel->SetTabOrder(1);
  FBtnCancel->SetCancel(true);
  FBtnCancel->SetModalResult(mrCancel);

  // Enter in the login goes on to the password; in the password it confirms.
  FPUserName->OnKeyDown = [this](TObject*, Word& AKey, TShiftState) {
    if (AKey != VK_RETURN) return;
    // Zeroing AKey marks the key as consumed, so nothing further acts on the same Enter.
    AKey = 0;
    DonnerFocusSiPossible(FEditMotDePasse);
  };
  FEditMotDePasse->OnKeyDown = [this](TObject*, Word& AKey, TShiftState) {
    if (AKey != VK_RETURN) return;
    AKey = 0;
    // Going through the button keeps a single path to confirmation, with the same checks as a
    // mouse click.
    FBtnOK->Click();
  };
  OnShow = [this](TObject*) { FormShow(); };
  SetCaption(DlgVerificationMDP_RS_Connexion.Chaine());
}

void TDlgVerificationMDP::AutoriserSaisie() {
  for (TControl* const Controle : std::initializer_list<TControl*>{FBtnOK, FBtnCancel, FEditMotDePasse, this})
    Controle->SetEnabled(true);
}

// The login edit is not in the list, but the disabled form that contains it blocks its input as
// well.
void TDlgVerificationMDP::InterdireSaisie() {
  for (TControl* const Controle : std::initializer_list<TControl*>{FBtnOK, FBtnCancel, FEditMotDePasse, this})
    Controle->SetEnabled(false);
}

String TDlgVerificationMDP::GetLoginSaisi() const { return FPUserName->GetText(); }

String TDlgVerificationMDP::GetMotDePasseSaisi() const { return FEditMotDePasse->GetText(); }

// Runs inside ShowModal, after the caller's settings. It leaves the window caption alone, or it
// would overwrite the one the caller chose.
void TDlgVerificationMDP::FormShow() {
  FLabel1->SetCaption(AvecDeuxPoints(DlgVerificationMDP_RS_MotDePasse));
  FBtnOK->SetCaption(DlgVerificationMDP_RS_Valider.Chaine());
  FBtnCancel->SetCaption(DlgVerificationMDP_RS_Annuler.Chaine());
  FLUserName->SetCaption(AvecDeuxPoints(DlgVerificationMDP_RS_IdentifiantConnexion));
  // Measured once the captions are set and the explanation is known to be shown or hidden, since
  // both affect the height.
  AjusterHauteur();
  AutoriserSaisie();
  // The exchange makes the choice good for one showing only; a later one leaves the focus alone
  // unless an edit is assigned again.
  if (FEditInitial) DonnerFocusSiPossible(std::exchange(FEditInitial, nullptr));
}

// Bords is the part of the height outside the client area, such as the title bar. With a height of
// 160 and a client height of 131 it is 29, so contents of 120 give a form of 149.
void TDlgVerificationMDP::AjusterHauteur() {
  const Integer Bords = Height() - ClientHeight();
  TCustomForm::SetBounds(Left(), Top(), Width(), GetTailleAvecMarges(this, false).cy + Bords);
}

bool TDlgVerificationMDP::VerifierSaisie(TZvCustomEdit& AEdit, const TChaineRessource& AMessage) {
  // The trimmed text serves only for the test; the edit keeps what was typed.
  if (!Rogner(AEdit.GetText()).isEmpty()) return true;
  AfficherInformation(AMessage.Chaine());
  DonnerFocusSiPossible(&AEdit);
  return false;
}

void TDlgVerificationMDP::BtnOKClick() {
  // A hidden login is not checked, which lets the form ask for a password alone. Each failure
  // returns at once, so one click shows at most one message.
  if (FPUserName->GetVisible() && !VerifierSaisie(*FPUserName, DlgVerificationMDP_RS_IdentifiantObligatoire)) return;
  if (!VerifierSaisie(*FEditMotDePasse, DlgVerificationMDP_RS_MotDePasseObligatoire)) return;
  SetModalResult(mrOk);
  // Setting the modal result does not close the form on the spot: the modal loop ends after this
  // handler returns. Input is blocked until then, so a second click cannot confirm again.
  InterdireSaisie();
}

bool DemanderLoginMotDePasse(const String& ACaption, const String& AMessage, const String& ALoginInitial,
                             String& ALogin, String& AMotDePasse) {
  ALogin.clear();
  AMotDePasse.clear();
  // With no owner given, this TPossede alone frees the form, at the end of the function and so
  // after the edits are read.
  const TPossede<TDlgVerificationMDP> Dialogue(new TDlgVerificationMDP(nullptr));
  Dialogue->SetCaption(ACaption.isEmpty() ? DlgVerificationMDP_RS_Identification.Chaine() : ACaption);
  Dialogue->LabelExplication().SetCaption(AMessage);
  Dialogue->LabelExplication().SetVisible(!AMessage.isEmpty());
  Dialogue->LUserName().SetVisible(true);
  Dialogue->PUserName().SetVisible(true);
  if (!ALoginInitial.isEmpty()) Dialogue->PUserName().SetText(ALoginInitial);
  Dialogue->PUserName().SetEnabled(true);
  Dialogue->EditMotDePasse().SetText(String());
  if (ALoginInitial.isEmpty())
    Dialogue->AffecterEditInitial(&Dialogue->PUserName());
  else
    Dialogue->AffecterEditInitial(&Dialogue->EditMotDePasse());
  Dialogue->AutoriserSaisie();
  if (Dialogue->ShowModal() != mrOk) return false;
  ALogin = Dialogue->GetLoginSaisi();
  AMotDePasse = Dialogue->GetMotDePasseSaisi();
  return true;
}
