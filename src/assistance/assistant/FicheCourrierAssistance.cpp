/*
 * Shows the first step of the support request: sender, recipient, attachments, function area and
 * description. The constructor builds the controls once, Preparer binds them to a request and
 * hides what it does not need, and Afficher fills the fields when the window is shown, so the
 * calls must come in the order constructor, Preparer, ShowModal. From then on the handlers copy
 * each entry into the request held by FCourrier. Valider checks the request, not the fields, and
 * only its success closes the window with mrOk.
 */
#include "assistance/assistant/FicheCourrierAssistance.h"

#include "objets/options/OptionsCommunProduits.h"
#include "assistance/assistant/FicheCourrierParamAvances.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/editeurs/telephones/ZvTelephones.h"
#include "fenetres/fenetres/FabriqueMerePatience.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvDialogueFichiers.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/ZvSplitter.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "messagerie/fenetres/FicheChangementAdresseContact.h"
#include "messagerie/fenetres/UtilitaireAdresseEmail.h"
#include "courrier/mime/OutilsAdresseMail.h"
#include "noyau/assistance/FormatTicketAssistance.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"
#include "vcl/controles/NouveauControle.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Sizes before scaling to the screen's DPI. LargeurLibelle is shared by the rows made by Ligne,
// which lines up their labels.
constexpr Integer Largeur = 640;
constexpr Integer Marge = 4;
constexpr Integer HauteurLigne = 26;
constexpr Integer LargeurLibelle = 230;
constexpr Integer LargeurAsterisque = 10;
constexpr Integer LargeurBouton = 90;
constexpr Integer HauteurDescription = 160;
constexpr TypeCodeChar GlypheParametres = 61459;
// No colour: the glyph takes the button's.
constexpr TColor SansCouleur = 0x1FFFFFFF;

// A row's panel, owned by AParent until the stacking gives it its parent.
TZvSkinPanel* Panneau(TWinControl* AParent) {
  return CreerPanneauSansBiseau(AParent, nullptr, TAlign::alNone, HauteurLigne);
}

// A row: the label (and its asterisk) on the left, AControle filling the rest.
TZvSkinPanel* Ligne(TWinControl* AParent, TZvLabel* ALibelle, TControl* AControle, TZvLabel* AAsterisque = nullptr) {
  TZvSkinPanel* const Resultat = Panneau(AParent);
  // AAsterisque is null for an optional field, and the loop skips it.
  for (TControl* const Gauche : {static_cast<TControl*>(ALibelle), static_cast<TControl*>(AAsterisque)}) {
    if (!Gauche) continue;
    Gauche->SetParent(Resultat);
    Gauche->SetAlign(TAlign::alLeft);
    Gauche->SetAlignWithMargins(true);
  }
  // Automatic sizing goes off first; otherwise the width would follow the caption and the rows
  // would not line up.
  ALibelle->SetAutoSize(false);
  ALibelle->SetWidth(AdapterDPIEcran(LargeurLibelle));
  if (AAsterisque) {
    AAsterisque->SetAutoSize(false);
    AAsterisque->SetWidth(AdapterDPIEcran(LargeurAsterisque));
    // Both are aligned left, so their order has to be given: the label, then its asterisk.
    OrdonnerControlesAlignes({ALibelle, AAsterisque});
  }
  // alClient takes what the left-aligned labels leave, so the field grows with the window.
  AControle->SetParent(Resultat);
  AControle->SetAlign(TAlign::alClient);
  AControle->SetAlignWithMargins(true);
  return Resultat;
}

TZvLabel* Asterisque(TWinControl* AParent) { return NouveauControle<TZvLabel>(AParent, u"*"_s); }

void Gras(TZvLabel& ALabel) {
  // The styles are read, completed and written back, so a style already set on the label is kept.
  TFontStyles Styles = ALabel.Font().GetStyle();
  Styles.Include(TFontStyle::fsBold);
  ALabel.Font().SetStyle(Styles);
}

// The height that the visible children of a panel stacked on top need.
void AjusterHauteur(TZvCustomSkinPanel& APanel) { APanel.SetHeight(GetTailleControlesAlignes(&APanel, false).cy); }

}  // namespace

// The list of the user's files: it is only shown and trimmed, never typed in. Delete and Backspace remove the
// files under the selection; a double click selects everything.
class TEditPiecesJointes final : public TZvEdit {
  NORVIK_CLASSE(TEditPiecesJointes, TZvEdit);

  explicit TEditPiecesJointes(TComponent* AOwner) : TZvEdit(AOwner) {
    // Files dropped here go to the window, not into the text.
    Editeur().setAcceptDrops(false);
    // The editor's standard menu offers cut and paste, which would change the text without
    // changing the files behind it.
    Editeur().setContextMenuPolicy(Qt::NoContextMenu);
  }

protected:
  ~TEditPiecesJointes() override = default;

  // Sees the inner editor's events before the editor does; returning true swallows them. The
  // double click is replaced because the editor would select a single word, while here the whole
  // list is wanted. Events of other objects, and the keys let through, go on to TZvEdit.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (AObjet == &Editeur()) {
      if (AEvenement->type() == QEvent::MouseButtonDblClick) {
        SelectAll();
        return true;
      }
      if (AEvenement->type() == QEvent::KeyPress && !ToucheAdmise(*static_cast<QKeyEvent*>(AEvenement))) return true;
    }
    return TZvEdit::eventFilter(AObjet, AEvenement);
  }

private:
  // Moving, selecting, copying and the two removal keys; nothing that would type.
  static bool ToucheAdmise(const QKeyEvent& AEvenement) {
    // key() ignores the modifiers, so Shift with an arrow passes and selects. Ctrl+V and Ctrl+X
    // fall into the default case, match neither Copy nor SelectAll, and are swallowed. Delete and
    // Backspace pass here but never erase characters: OnKeyDown, set in CreerDetailDemande, turns
    // them into the removal of files.
    switch (AEvenement.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    default: return AEvenement.matches(QKeySequence::Copy) || AEvenement.matches(QKeySequence::SelectAll);
    }
  }
};

// Builds the bottom row and hands its controls back, so that the caller can attach its own
// handlers. Valider gets no modal result here: the caller must decide when its window may close,
// whereas Annuler closes it without any handler.
TPiedAssistantCourrier CreerPiedAssistantCourrier(TWinControl* APanel) {
  TPiedAssistantCourrier Pied;
  Pied.Obligatoire = NouveauControle<TZvLabel>(APanel, FicheCourrierAssistance_RS_Obligatoire.Chaine());
  Pied.Obligatoire->SetAlign(TAlign::alLeft);
  Pied.Obligatoire->SetAlignWithMargins(true);
  Pied.Annuler = NouveauControle<TZvButton>(APanel, FicheCourrierAssistance_RS_Annuler.Chaine());
  Pied.Valider = NouveauControle<TZvButton>(APanel, FicheCourrierAssistance_RS_Envoyer.Chaine());
  Pied.ParametresAvances = NouveauControle<TZvFlatBoutonImage>(APanel);
  // Right-aligned: the first one placed is the rightmost.
  for (TControl* const Bouton : {static_cast<TControl*>(Pied.Annuler), static_cast<TControl*>(Pied.Valider),
                                 static_cast<TControl*>(Pied.ParametresAvances)}) {
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  // Same width for both buttons whatever their captions, also when Preparer changes "Envoyer" to
  // "Suivant".
  for (TZvButton* const Bouton : {Pied.Annuler, Pied.Valider}) {
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
  }
  OrdonnerControlesAlignes({Pied.Annuler, Pied.Valider, Pied.ParametresAvances});
  // Escape acts as a click on this button, and its modal result ends ShowModal with mrCancel.
  Pied.Annuler->SetCancel(true);
  Pied.Annuler->SetModalResult(mrCancel);
  // Enter acts as a click on this button.
  Pied.Valider->SetDefault(true);
  return Pied;
}

TFicheEnvoiCourrierAssistance::TFicheEnvoiCourrierAssistance(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheCourrierAssistance_RS_Titre.Chaine()) {
  SetName(u"FicheEnvoiCourrierAssistance"_s);
  SetPosition(TPosition::poMainFormCenter);
  CreerControles();
  // The fields are filled on showing and not here, because the request is only known after
  // Preparer.
  OnShow = [this](TObject*) { Afficher(); };
}

// Defined where TEditPiecesJointes is complete: the conversion to its base class needs the full
// type.
TZvEdit& TFicheEnvoiCourrierAssistance::ZvEditPiecesJointes() const { return *FEditPiecesJointes; }

// Builds the rows from top to bottom, then stacks them. The handlers are attached after all the
// fields exist, and the window is sized last, from the stacked content.
void TFicheEnvoiCourrierAssistance::CreerControles() {
  TZvSkinPanel* const PanelExpediteur = CreerExpediteur();
  TZvSkinPanel* const PanelDestinataire = CreerDestinataire();
  FEditObjet = new TZvEdit(this);
  TZvSkinPanel* const PanelObjet =
      Ligne(this, NouveauControle<TZvLabel>(this, FicheCourrierAssistance_RS_Objet.Chaine()), FEditObjet);
  CreerDetailDemande();
  TZvSkinPanel* const PanelDescription = CreerDescription();

  // The separator and the buttons.
  TZvSkinPanel* const PanelAccesSAV = Panneau(this);
  auto* const Separateur = new TZvLineSep(PanelAccesSAV);
  Separateur->SetParent(PanelAccesSAV);
  Separateur->SetAlign(TAlign::alClient);
  // The panel's height is the separator's whole room: 4 * 2 = 8 before scaling.
  PanelAccesSAV->SetHeight(AdapterDPIEcran(Marge * 2));
  TZvSkinPanel* const PanelBas = Panneau(this);
  const TPiedAssistantCourrier Pied = CreerPiedAssistantCourrier(PanelBas);
  FBtnAnnuler = Pied.Annuler;
  FBtnValider = Pied.Valider;
  FBtnParametresAvances = Pied.ParametresAvances;
  FBtnValider->OnClick = [this](TObject*) { Valider(); };
  FBtnParametresAvances->OnClick = [this](TObject*) {
    // The window exists before it has a request, hence the test here and in the other handlers.
    if (FCourrier) ChoisirMethodeEnvoi(*FCourrier, this);
  };
  // The red colour itself is applied in Afficher; the building methods only collect the labels.
  FLabelsRouges.push_back(Pied.Obligatoire);

  // The order of this list is the order on screen. Preparer uses the same list to switch file
  // dropping on or off, so a new row belongs here too.
  FPanneaux = {PanelExpediteur,  PanelDestinataire, PanelObjet, FPanelDetailDemande,
               PanelDescription, PanelAccesSAV,     PanelBas};
  EmpilerEnHaut({FPanneaux.begin(), FPanneaux.end()}, this, AdapterDPIEcran(Marge));
  // Every row takes dropped files, so the user may drop them anywhere on the form's rows. ASender
  // is the panel that received them, and it alone knows their names.
  for (TZvCustomSkinPanel* const Panel : FPanneaux)
    Panel->OnFileDrop = [this](TObject* ASender, TShiftState, const TPoint&, TDragCursor&) {
      AjouterFichiers(static_cast<TZvCustomSkinPanel*>(ASender)->GetFichiersGlisses());
      return true;
    };
  BrancherSaisies();
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
}

// The sender.
TZvCustomSkinPanel* TFicheEnvoiCourrierAssistance::CreerExpediteur() {
  // The edit fields are created with the form as owner, the labels with the panel. Ligne and the
  // stacking then give them their place on screen.
  TZvSkinPanel* const PanelExpediteur = Panneau(this);
  FLabelReference = NouveauControle<TZvLabel>(PanelExpediteur);
  FEditNom = new TZvEdit(this);
  FEditEmail = new TZvEdit(this);
  FEditEtablissement = new TZvEdit(this);
  FPanelTelephone = new TZvTelephonesEdit(this);
  TZvLabel* const AsterisqueNom = Asterisque(PanelExpediteur);
  TZvLabel* const AsterisqueEmail = Asterisque(PanelExpediteur);
  TZvLabel* const AsterisqueTel = Asterisque(PanelExpediteur);
  // Put together without Ligne, because the telephone control takes no label from here, only an
  // asterisk on its left.
  TZvSkinPanel* const LigneTelephone = Panneau(PanelExpediteur);
  AsterisqueTel->SetParent(LigneTelephone);
  AsterisqueTel->SetAlign(TAlign::alLeft);
  AsterisqueTel->SetAlignWithMargins(true);
  FPanelTelephone->SetParent(LigneTelephone);
  FPanelTelephone->SetAlign(TAlign::alLeft);
  // Two kinds of number, hence the height below of two rows and a margin: 26 * 2 + 4 = 56 before
  // scaling.
  FPanelTelephone->SetGenreTelephones({TypeGenreTelephone::TGTFixe, TypeGenreTelephone::TGTMobile});
  FPanelTelephone->SetGestionSMS(false);
  LigneTelephone->SetHeight(AdapterDPIEcran(HauteurLigne * 2 + Marge));
  EmpilerEnHaut(
      {FLabelReference,
       Ligne(PanelExpediteur, NouveauControle<TZvLabel>(PanelExpediteur, FicheCourrierAssistance_RS_Nom.Chaine()),
             FEditNom, AsterisqueNom),
       Ligne(PanelExpediteur, NouveauControle<TZvLabel>(PanelExpediteur, FicheCourrierAssistance_RS_Email.Chaine()),
             FEditEmail, AsterisqueEmail),
       Ligne(PanelExpediteur,
             NouveauControle<TZvLabel>(PanelExpediteur, FicheCourrierAssistance_RS_Etablissement.Chaine()),
             FEditEtablissement),
       LigneTelephone},
      PanelExpediteur, 0);
  // The height is measured once the rows are in place; before the stacking there would be nothing
  // to measure.
  AjusterHauteur(*PanelExpediteur);
  FLabelsRouges.insert(FLabelsRouges.end(), {AsterisqueNom, AsterisqueEmail, AsterisqueTel});
  return PanelExpediteur;
}

// The ticket and the recipient.
TZvCustomSkinPanel* TFicheEnvoiCourrierAssistance::CreerDestinataire() {
  TZvSkinPanel* const PanelDestinataire = Panneau(this);
  FEditNumTicket = new TZvEdit(this);
  FLabelAdresseDestinataire = NouveauControle<TZvLabel>(PanelDestinataire);
  FEditAdresseDestinataire = new TZvEdit(this);
  // The address is not typed here; it changes through ChangerDestinataire only, which also updates
  // the request.
  FEditAdresseDestinataire->SetReadOnly(true);
  EmpilerEnHaut({Ligne(PanelDestinataire,
                       NouveauControle<TZvLabel>(PanelDestinataire, FicheCourrierAssistance_RS_NumTicket.Chaine()),
                       FEditNumTicket),
                 Ligne(PanelDestinataire, FLabelAdresseDestinataire, FEditAdresseDestinataire)},
                PanelDestinataire, 0);
  AjusterHauteur(*PanelDestinataire);
  return PanelDestinataire;
}

// The detail: attachments and function area.
void TFicheEnvoiCourrierAssistance::CreerDetailDemande() {
  // Builds the attachments and the function area inside one panel. Its final height is set by
  // Dimensionner, when Preparer has decided which parts are visible.
  FPanelDetailDemande = Panneau(this);
  auto* const LabelDetail =
      NouveauControle<TZvLabel>(FPanelDetailDemande, FicheCourrierAssistance_RS_DetailDemande.Chaine());
  Gras(*LabelDetail);
  FPanelPiecesJointes = Panneau(FPanelDetailDemande);
  // Case refers to the slot of the array, and the handler copies the pointer found there, so the
  // box must be created before the handler is written.
  for (TZvCheckBox*& Case : FCBPiecesJointes) {
    Case = new TZvCheckBox(FPanelPiecesJointes);
    Case->OnClick = [this, Case](TObject*) {
      // The tag is the attachment's position in PiecesJointes, written by Preparer; it is not the
      // number of the box.
      if (FCourrier) FCourrier->PiecesJointes().value(Case->GetTag())->SetJointe(Case->GetChecked());
    };
  }
  FPanelPiecesJointesutilisateur = Panneau(FPanelPiecesJointes);
  FBtnPieceJointe = new TZvFlatBoutonImage(FPanelPiecesJointesutilisateur);
  FBtnPieceJointe->SetImagePng(u"TrombonneBtn"_s);
  FBtnPieceJointe->OnClick = [this](TObject*) { ChoisirFichiers(); };
  FEditPiecesJointes = new TEditPiecesJointes(this);
  FEditPiecesJointes->OnKeyDown = [this](TObject*, Word& ATouche, TShiftState) {
    // Other keys go on untouched. For these two the key is set to 0, so that the editor does not
    // erase characters of its own accord and leave the text different from the file list.
    if (ATouche != VK_DELETE && ATouche != VK_BACK) return;
    ATouche = 0;
    // With the caret at the very start and nothing selected, no file is meant. The list is redrawn
    // only when a file was really removed.
    if (FPieceJointeFichiersLibres &&
        (FEditPiecesJointes->GetSelStart() != 0 || FEditPiecesJointes->GetSelLength() > 0) &&
        RetirerFichiersSelectionnes())
      AfficherPiecesJointesLibres();
  };
  auto* const LabelJoindre =
      NouveauControle<TZvLabel>(FPanelPiecesJointesutilisateur, FicheCourrierAssistance_RS_Joindre.Chaine());
  for (TControl* const Gauche : {static_cast<TControl*>(LabelJoindre), static_cast<TControl*>(FBtnPieceJointe)}) {
    Gauche->SetParent(FPanelPiecesJointesutilisateur);
    Gauche->SetAlign(TAlign::alLeft);
    Gauche->SetAlignWithMargins(true);
  }
  OrdonnerControlesAlignes({LabelJoindre, FBtnPieceJointe});
  FEditPiecesJointes->SetParent(FPanelPiecesJointesutilisateur);
  FEditPiecesJointes->SetAlign(TAlign::alClient);
  FEditPiecesJointes->SetAlignWithMargins(true);
  // The boxes come first, then the row of the user's own files.
  EmpilerEnHaut({FCBPiecesJointes[0], FCBPiecesJointes[1], FPanelPiecesJointesutilisateur}, FPanelPiecesJointes, 0);
  AjusterHauteur(*FPanelPiecesJointes);
  FComboFonction = new TZvComboBox(this);
  FComboFonction->OnChange = [this](TObject*) {
    // The index is -1 while nothing is chosen, and the request then keeps its code.
    // FCodesFonctions has the same order as the items, which is what makes the index valid in
    // both.
    const Integer Index = FComboFonction->GetItemIndex();
    if (FCourrier && Index >= 0 && Index < FCodesFonctions.size())
      FCourrier->SetCodeFonctionDemande(FCodesFonctions[Index]);
  };
  TZvLabel* const AsterisqueFonction = Asterisque(FPanelDetailDemande);
  FPanelFonctionDemande =
      Ligne(FPanelDetailDemande,
            NouveauControle<TZvLabel>(FPanelDetailDemande, FicheCourrierAssistance_RS_FonctionDemande.Chaine()),
            FComboFonction, AsterisqueFonction);
  EmpilerEnHaut({LabelDetail, FPanelPiecesJointes, FPanelFonctionDemande}, FPanelDetailDemande, 0);
  FLabelsRouges.push_back(AsterisqueFonction);
}

TZvCustomSkinPanel* TFicheEnvoiCourrierAssistance::CreerDescription() {
  TZvSkinPanel* const PanelDescription = Panneau(this);
  auto* const LabelDescription =
      NouveauControle<TZvLabel>(PanelDescription, FicheCourrierAssistance_RS_Description.Chaine());
  TZvLabel* const AsterisqueDescription = Asterisque(PanelDescription);
  TZvSkinPanel* const PanelTitreDescription = Panneau(PanelDescription);
  // The title and its asterisk get a panel of their own, so that they share a line above the memo
  // and not a column beside it.
  for (TZvLabel* const Libelle : {LabelDescription, AsterisqueDescription}) {
    Libelle->SetParent(PanelTitreDescription);
    Libelle->SetAlign(TAlign::alLeft);
  }
  OrdonnerControlesAlignes({LabelDescription, AsterisqueDescription});
  FMemoDescription = new TZvSpellRichEdit(this);
  // The stacking leaves the height to each control, so the memo's is set here; AjusterHauteur
  // below then counts it.
  FMemoDescription->SetHeight(AdapterDPIEcran(HauteurDescription));
  auto* const LabelCourtoisie =
      NouveauControle<TZvLabel>(PanelDescription, FicheCourrierAssistance_RS_Courtoisie.Chaine());
  EmpilerEnHaut({PanelTitreDescription, FMemoDescription, LabelCourtoisie}, PanelDescription, 0);
  AjusterHauteur(*PanelDescription);
  FLabelsRouges.push_back(AsterisqueDescription);
  return PanelDescription;
}

// Each field goes to the request as it is left.
void TFicheEnvoiCourrierAssistance::BrancherSaisies() {
  // Attaches the handlers that carry entries into the request. Edit fields write when they lose
  // the focus; the telephone writes at each change. AppliquerSaisies covers the field that still
  // has the focus, so a new field written on exit must be added to its list.
  FEditObjet->OnExit = [this](TObject*) {
    if (FCourrier) FCourrier->SetObjetDemande(FEditObjet->GetText());
  };
  FMemoDescription->OnExit = [this](TObject*) {
    if (!FCourrier) return;
    const String Texte = FMemoDescription->GetTexteSaisi();
    // "a\r\nb" becomes the two lines "a" and "b"; without the replacement the first would keep its
    // "\r". replace changes the string it is called on, so it works on a copy, and the access
    // attachment below gets the text as typed. An empty text gives one empty line.
    FCourrier->Description() = String(Texte).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->SetDescription(Texte);
  };
  FEditEmail->OnExit = [this](TObject*) {
    // This call may rewrite the field, so the request reads the field afterwards and not before.
    TUtilitaireAdresseEmail::EditerDesAdresses(FEditEmail->GetText(), *FEditEmail);
    if (FCourrier) FCourrier->SetAdresseExpediteur(FEditEmail->GetText());
  };
  FEditEtablissement->OnExit = [this](TObject*) {
    if (FCourrier) FCourrier->SetNomEtablissement(FEditEtablissement->GetText());
  };
  FEditNumTicket->OnExit = [this](TObject*) {
    if (!FCourrier) return;
    FCourrier->SetNumTicket(FEditNumTicket->GetText());
    // The number is read back from the request, so that the attachment and the request hold the
    // same value. The sender's name is handled likewise.
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->SetNumTicket(FCourrier->GetNumTicket());
  };
  FEditNom->OnExit = [this](TObject*) {
    if (!FCourrier) return;
    FCourrier->SetNomExpediteur(FEditNom->GetText());
    if (FPieceJointeInfosAcces) FPieceJointeInfosAcces->SetNomExpediteur(FCourrier->GetNomExpediteur());
  };
  // The kind tells which of the request's two numbers changed. Surrounding blanks are dropped: "
  // 0102 " is kept as "0102".
  FPanelTelephone->NumeroDuGenreChanged = [this](TypeGenreTelephone AGenre, const String& AValeur) {
    if (!FCourrier) return;
    if (AGenre == TypeGenreTelephone::TGTFixe) FCourrier->SetTelephone(AValeur.trimmed());
    if (AGenre == TypeGenreTelephone::TGTMobile) FCourrier->SetPortable(AValeur.trimmed());
  };
  FPanelTelephone->IndicatifDuGenreChanged = [this](TypeGenreTelephone AGenre, const String& AValeur) {
    if (!FCourrier) return;
    if (AGenre == TypeGenreTelephone::TGTFixe) FCourrier->SetTelephoneInd(AValeur.trimmed());
    if (AGenre == TypeGenreTelephone::TGTMobile) FCourrier->SetPortableInd(AValeur.trimmed());
  };
  FLabelAdresseDestinataire->OnDblClick = [this](TObject*) {
    // A plain double click does nothing: Shift and Ctrl must be held, and Afficher shows this
    // label only in debug mode.
    if (ShiftEtCtrlSeulsEnfonces()) ChangerDestinataire();
  };
  FEditPiecesJointes->OnDblClick = [this](TObject*) { FEditPiecesJointes->SelectAll(); };
}

// Binds the window to ACourrier, which it does not own and which must outlive it, and adapts the
// controls to what the request holds. Call it before ShowModal, since Afficher fills nothing
// without a request.
void TFicheEnvoiCourrierAssistance::Preparer(TCourrierAssistanceUtile& ACourrier, bool AAvecEtapeSuivante) {
  FCourrier = &ACourrier;
  // With a database step to follow, this window does not send anything yet, and the button says
  // so.
  FBtnValider->SetCaption(AAvecEtapeSuivante ? FicheCourrierAssistance_RS_Suivant.Chaine()
                                             : FicheCourrierAssistance_RS_Envoyer.Chaine());
  FBtnParametresAvances->SetVisible(ACourrier.GetStrategieMethodeEnvoi() ==
                                    TypeStrategieMethodeEnvoiCA::SME_PermettreChoix);
  const TypePiecesJointesCourrierAssistance& PiecesJointes = ACourrier.PiecesJointes();
  FPanelPiecesJointes->SetVisible(!PiecesJointes.isEmpty());

  // Codes and items are emptied together and filled in the same loop, because the combo's handler
  // uses an item's index to find its code.
  FCodesFonctions.clear();
  FComboFonction->ClearItems();
  for (const TypeFonctionDemandeWDI& Fonction : ACourrier.GetFonctionsDemandes()) {
    FComboFonction->AddItem(Fonction.Libelle);
    FCodesFonctions << Fonction.CodeWDI;
  }
  // Nothing chosen until the user chooses.
  FComboFonction->SetItemIndex(-1);
  // The function area disappears when the request offers no choice.
  FPanelFonctionDemande->SetVisible(!FCodesFonctions.isEmpty());

  size_t CasesPrises = 0;
  // Shares the attachments out. Those with a box take the boxes in order: with box, files, box at
  // positions 0, 1 and 2, the two boxes get the tags 0 and 2. The others are asked for the two
  // interfaces that this window uses.
  for (qsizetype Position = 0; Position < PiecesJointes.size(); ++Position) {
    const IRef<IPieceJointeCourrierAssistance>& PieceJointe = PiecesJointes[Position];
    if (PieceJointe->AvecCaseACocher()) {
      // The form has two boxes: a third such attachment keeps its own selection, unseen.
      if (CasesPrises == FCBPiecesJointes.size()) continue;
      TZvCheckBox& Case = *FCBPiecesJointes[CasesPrises++];
      // The handler and Valider find the attachment again by this position, so the list must keep
      // its order while the window is open.
      Case.SetTag(Position);
      Case.SetCaption(PieceJointe->GetLibelle());
      Case.SetEnabled(PieceJointe->EstDisponible());
      // Checking the box in the usual way would run OnClick and write the state back to the
      // attachment during the filling.
      SetCheckedSansOnClick(&Case, PieceJointe->GetJointe());
      continue;
    }
    // The first attachment that answers to an interface is kept. A single one may serve for both,
    // hence two separate tests.
    if (!FPieceJointeInfosAcces) FPieceJointeInfosAcces = Interroger<IPieceJointeInfosAccesBaseClient>(PieceJointe);
    if (!FPieceJointeFichiersLibres) FPieceJointeFichiersLibres = Interroger<IPieceJointeFichiersLibres>(PieceJointe);
  }
  for (TZvCustomSkinPanel* const Panel : FPanneaux)
    Panel->SetAccepterFichiers(FPieceJointeFichiersLibres != nullptr);
  FPanelPiecesJointesutilisateur->SetVisible(FPieceJointeFichiersLibres != nullptr);
  // Hidden boxes are also skipped by Valider, which keeps an unused tag from reaching an
  // attachment.
  for (size_t Index = CasesPrises; Index < FCBPiecesJointes.size(); ++Index)
    FCBPiecesJointes[Index]->SetVisible(false);
  // Last, because the heights depend on what was shown or hidden above.
  Dimensionner();
}

// Works from the inside out: the attachments panel lies in the detail panel, which lies in the
// window. In another order the outer height would count an outdated inner one. The width stays as
// it is.
void TFicheEnvoiCourrierAssistance::Dimensionner() {
  AjusterHauteur(*FPanelPiecesJointes);
  AjusterHauteur(*FPanelDetailDemande);
  AjusterFicheAuContenu(*this, Width());
}

// Runs each time the window is shown and copies the request into the fields. The opposite way is
// taken by the handlers of BrancherSaisies.
void TFicheEnvoiCourrierAssistance::Afficher() {
  Gras(*FLabelReference);
  Gras(*FLabelAdresseDestinataire);
  FLabelAdresseDestinataire->SetVisible(OptionsCommunProduits().debug);
  FBtnParametresAvances->SetPelmFontGlyphe(GlypheParametres, SansCouleur);
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  FEditNom->SetText(Courrier.GetNomExpediteur());
  FEditEtablissement->SetText(Courrier.GetNomEtablissement());
  FPanelTelephone->SetNumero(TypeGenreTelephone::TGTFixe, Courrier.GetTelephone().GetNumero());
  FPanelTelephone->SetIndicatif(TypeGenreTelephone::TGTFixe, Courrier.GetTelephone().GetIndicatif());
  FPanelTelephone->SetNumero(TypeGenreTelephone::TGTMobile, Courrier.GetPortable().GetNumero());
  FPanelTelephone->SetIndicatif(TypeGenreTelephone::TGTMobile, Courrier.GetPortable().GetIndicatif());
  // The recipient appears twice, in this read-only field and in the caption of its label;
  // ChangerDestinataire must refresh both.
  TUtilitaireAdresseEmail::EditerDesAdresses(Courrier.GetEmailContact(), *FEditAdresseDestinataire);
  TUtilitaireAdresseEmail::EditerDesAdresses(Courrier.GetAdresseExpediteur(), *FEditEmail);
  FLabelReference->SetCaption(Format(FicheCourrierAssistance_RS_NumeroCompte_S, {Courrier.GetNumeroClient()}));
  FEditNumTicket->SetText(Courrier.GetNumTicket());
  FLabelAdresseDestinataire->SetCaption(
      Format(FicheCourrierAssistance_RS_Destinataire_S, {Courrier.GetEmailContact()}));
  FEditObjet->SetText(Courrier.GetObjetDemande());
  FMemoDescription->SetTexteIndicatif(FicheCourrierAssistance_RS_Indicatif);
  // The reverse of the split done when the memo is left: the lines are joined with "\n".
  FMemoDescription->SetTexteSaisi(Courrier.Description().join(u"\n"_s));
  AfficherPiecesJointesLibres();
  for (TZvLabel* const Label : FLabelsRouges)
    Label->Font().SetColor(clRed);
}

// Writes the joined files as "a.pdf; b.pdf;". RetirerFichiersSelectionnes computes positions from
// exactly this form, so the separators must change in both places together. Files that are not
// joined are left out of the text.
void TFicheEnvoiCourrierAssistance::AfficherPiecesJointesLibres() {
  QStringList Noms;
  TypePiecesJointesCourrierAssistance Fichiers;
  if (FPieceJointeFichiersLibres) Fichiers = FPieceJointeFichiersLibres->GetPiecesJointes();
  for (const IRef<IPieceJointeCourrierAssistance>& Fichier : Fichiers)
    if (Fichier->GetJointe()) Noms << Fichier->GetLibelle() + u';';
  const String Texte = Noms.join(u' ');
  // Without files the field is disabled and shows a centred invitation to drop some; that text
  // names no file, so no key may act on it. A request without a free-files attachment ends here
  // too, its list being empty.
  FEditPiecesJointes->SetEnabled(!Fichiers.isEmpty());
  if (Fichiers.isEmpty()) {
    FEditPiecesJointes->SetAlignment(TAlignment::taCenter);
    FEditPiecesJointes->SetHint({});
    FEditPiecesJointes->SetText(FicheCourrierAssistance_RS_GlisserFichiers);
  } else {
    FEditPiecesJointes->SetAlignment(TAlignment::taLeftJustify);
    FEditPiecesJointes->SetText(Texte);
    // The hint repeats the whole list, which may be longer than the field.
    FEditPiecesJointes->SetHint(Texte);
  }
}

// Turns the selection in the text back into files. The caller must have checked that
// FPieceJointeFichiersLibres is not null. Returns true when at least one file was removed.
bool TFicheEnvoiCourrierAssistance::RetirerFichiersSelectionnes() {
  const Integer Debut = FEditPiecesJointes->GetSelStart();
  const Integer Fin = Debut + FEditPiecesJointes->GetSelLength();
  // Paths are collected first and removed after the loop, so the list is not changed while it is
  // being read.
  QStringList ARetirer;
  Integer Position = 0;
  for (const IRef<IPieceJointeCourrierAssistance>& Fichier : FPieceJointeFichiersLibres->GetPiecesJointes()) {
    // Not in the text, so it must not move the position either.
    if (!Fichier->GetJointe()) continue;
    // The name and its ";", and the blank before it for every file but the first.
    const Integer Longueur = Integer(Fichier->GetLibelle().size()) + 1 + (Position > 0 ? 1 : 0);
    // In "a.pdf; b.pdf;" the first file covers 0 to 6 and the second 6 to 13. A selection from 2
    // to 4 takes the first only, a caret at 8 the second, and the whole text, 0 to 13, both.
    if (Debut < Position + Longueur && Fin >= Position) ARetirer << Fichier->GetNomFichier();
    Position += Longueur;
  }
  for (const String& Chemin : ARetirer)
    FPieceJointeFichiersLibres->RetirerFichier(Chemin);
  return !ARetirer.isEmpty();
}

// Common end of the drop and of the file dialog. The text is rebuilt once, after the last file.
void TFicheEnvoiCourrierAssistance::AjouterFichiers(const QStringList& AFichiers) {
  if (!FPieceJointeFichiersLibres) return;
  for (const String& Fichier : AFichiers)
    FPieceJointeFichiersLibres->AjouterFichier(Fichier);
  AfficherPiecesJointesLibres();
}

// Lets the user pick several existing files, limited by the attachment's own filter. Cancelling
// changes nothing.
void TFicheEnvoiCourrierAssistance::ChoisirFichiers() {
  if (!FPieceJointeFichiersLibres) return;
  QStringList Fichiers;
  if (!TZvDialogueFichiers::ChoisirFichiers(
          Fichiers, FPieceJointeFichiersLibres->GetFiltre(), {}, {}, FicheCourrierAssistance_RS_SelectionFichiers, {},
          TOpenOptions{TOpenOption::ofAllowMultiSelect, TOpenOption::ofFileMustExist}, this))
    return;
  AjouterFichiers(Fichiers);
  // The result is not used: files that are too large stay in the list after the message, for the
  // user to remove, and Valider refuses the request until then.
  VerifierTaille({});
}

// True also when the request takes no free files. Otherwise shows a wait window during the check
// and, on refusal, a message under ATitre with the limit.
bool TFicheEnvoiCourrierAssistance::VerifierTaille(const String& ATitre) {
  if (!FPieceJointeFichiersLibres) return true;
  bool Acceptable = false;
  {
    // The block hides the wait window before the message below appears, and also if the check
    // raises.
    const IRef<IProgression> Patience = CreerFenetrePatience(TZvPatienceOptions{TZvPatienceOption::ZVPOInfinie},
                                                             FicheCourrierAssistance_RS_VerificationPiecesJointes);
    Patience->Afficher();
    const TALaSortie Fin([&Patience] { Patience->Masquer(); });
    Acceptable = FPieceJointeFichiersLibres->TailleAcceptable();
  }
  // The limit is shown in millions: 20000000 reads as 20.
  if (!Acceptable)
    AfficherInformationAvecTitre(Format(FicheCourrierAssistance_RS_TailleTropImportante_D,
                                        {FPieceJointeFichiersLibres->GetTailleMax() / 1000000}),
                                 ATitre);
  return Acceptable;
}

// Changes the recipient of this request. Nothing is touched unless the dialog ends with mrOk;
// afterwards the label and the field are both written from the request.
void TFicheEnvoiCourrierAssistance::ChangerDestinataire() {
  if (!FCourrier) return;
  const TPossede<TFicheChangementAdresseContact> Fiche(new TFicheChangementAdresseContact(this));
  Fiche->SetAdresse(FCourrier->GetEmailContact());
  if (Fiche->ShowModal() != mrOk) return;
  FCourrier->SetEmailContact(Fiche->Adresse());
  FLabelAdresseDestinataire->SetCaption(
      Format(FicheCourrierAssistance_RS_Destinataire_S, {FCourrier->GetEmailContact()}));
  TUtilitaireAdresseEmail::EditerDesAdresses(FCourrier->GetEmailContact(), *FEditAdresseDestinataire);
}

// What the user typed in the field that still has the focus counts too: "Envoyer" taken by the keyboard
// leaves no field.
void TFicheEnvoiCourrierAssistance::AppliquerSaisies() {
  // Runs the OnExit handler of the focused field, if it is in the list. The telephone and the
  // function area are absent because they write at each change.
  for (TWinControl* const Champ : std::initializer_list<TWinControl*>{FEditObjet, FMemoDescription, FEditEmail,
                                                                      FEditEtablissement, FEditNumTicket, FEditNom})
    if (Champ->Focused()) {
      // OnExit is reached through TCustomEdit, as the list only knows TWinControl; the memo is
      // tested by itself below.
      if (auto* const Edit = dynamic_cast<TCustomEdit*>(Champ); Edit && Edit->OnExit) Edit->OnExit(Edit);
      if (Champ == FMemoDescription && FMemoDescription->OnExit) FMemoDescription->OnExit(FMemoDescription);
    }
}

void TFicheEnvoiCourrierAssistance::Refuser(const String& AMessage, TWinControl* AControle) {
  // The message comes first: it takes the focus while it is open, so the field can only receive it
  // afterwards.
  AfficherInformationAvecTitre(AMessage, FicheCourrierAssistance_RS_EnvoiImpossible);
  DonnerFocusSiPossible(AControle);
}

// Checks everything and closes the window only if all is in order. Each refusal shows a message,
// sets the focus on the field to correct and returns, so the user sees one problem at a time.
void TFicheEnvoiCourrierAssistance::Valider() {
  if (!FCourrier) return;
  TCourrierAssistanceUtile& Courrier = *FCourrier;
  // Must precede the checks, which read the request: the entry still in the focused field would
  // otherwise be missed.
  AppliquerSaisies();
  Courrier.SetEmailContact(Courrier.GetEmailContact());
  // The boxes are applied once more, this time with their enabled state: an attachment that is not
  // available is never joined, even if its box is checked.
  if (!Courrier.PiecesJointes().isEmpty())
    for (TZvCheckBox* const Case : FCBPiecesJointes)
      if (Case->GetVisible())
        Courrier.PiecesJointes().value(Case->GetTag())->SetJointe(Case->GetEnabled() && Case->GetChecked());
  if (!TOutilsAdresseMail::SontCorrectementFormees(Courrier.GetAdresseExpediteur())) {
    Refuser(FicheCourrierAssistance_RS_FormatEmailIncorrect, FEditEmail);
    return;
  }
  String Message;
  // The check takes the ticket number with the customer number and supplies the text of the
  // refusal itself.
  if (!VerifierFormatNumTicket(Courrier.GetNumTicket(), Courrier.GetNumeroClient(), false, Message)) {
    Refuser(Message, FEditNumTicket);
    return;
  }
  using enum TypeErreurConformiteInfos;
  // Each missing item leads to its field, with the same message for all; TECIAucun is the only
  // case that goes on.
  switch (Courrier.VerificationConformiteInfos()) {
  case TECIAucun: break;
  case TECIDescription: Refuser(FicheCourrierAssistance_RS_ChampObligatoire, FMemoDescription); return;
  case TECINomExpediteur: Refuser(FicheCourrierAssistance_RS_ChampObligatoire, FEditNom); return;
  // The focus goes to the landline row of the telephone control, which has no single field of its
  // own.
  case TECITelephone:
    Refuser(FicheCourrierAssistance_RS_ChampObligatoire,
            FPanelTelephone->Ligne(TypeGenreTelephone::TGTFixe)->GetEditNumero());
    return;
  case TECIEmail: Refuser(FicheCourrierAssistance_RS_ChampObligatoire, FEditEmail); return;
  case TECIFonctionDemande: Refuser(FicheCourrierAssistance_RS_ChampObligatoire, FComboFonction); return;
  // A result without a case of its own still refuses the request, and the focus goes to the name.
  default: Refuser(FicheCourrierAssistance_RS_ChampObligatoire, FEditNom); return;
  }
  // Comes last because it may take time and opens a wait window; the quick checks have passed by
  // then.
  if (!VerifierTaille(FicheCourrierAssistance_RS_EnvoiImpossible)) {
    DonnerFocusSiPossible(FEditPiecesJointes);
    return;
  }
  // Ends ShowModal; Lancer goes on to the database step or the sending only with this result.
  SetModalResult(mrOk);
}
