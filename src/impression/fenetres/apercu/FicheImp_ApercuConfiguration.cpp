/*
 * Builds a small dialog that chooses which pages of a document to print and how many copies, and
 * keeps the choice in FDocumentImprime. The page count, current page and copy count must be in
 * that record before the window shows, because showing it resets the range to the whole document
 * and fills the captions and edits from it. The radio buttons then rewrite the range, while the
 * edits are checked when they lose the focus. After each successful change the edits are written
 * back from the record, so they show what is stored. The two bottom buttons only set a flag in the
 * record that tells whether printing was asked for.
 */
#include "impression/fenetres/apercu/FicheImp_ApercuConfiguration.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "plateforme/Nombres.h"

namespace {

constexpr Integer LargeurClient = 316;
constexpr Integer HauteurClient = 143;
// Four characters hold page and copy numbers up to 9999.
constexpr Integer LongueurEdits = 4;

// The owner frees the edit and the parent shows it. The width is fixed at 40, while the height
// stays the one the control gave itself.
TZvEdit* CreerEdit(TComponent* AOwner, TWinControl* AParent, const String& ANom, Integer ALeft, Integer ATop,
                   const String& ATexte) {
  auto* const Edit = new TZvEdit(AOwner);
  Edit->SetName(ANom);
  Edit->SetParent(AParent);
  Edit->SetBounds(ALeft, ATop, 40, Edit->Height());
  Edit->SetMaxLength(LongueurEdits);
  Edit->SetText(ATexte);
  return Edit;
}

// Radio buttons exclude one another within a parent, so those of one choice must be given the same
// AParent. The caption is left to FormShow.
TZvRadioButton* CreerRadio(TComponent* AOwner, TWinControl* AParent, const String& ANom, Integer ATop) {
  auto* const Radio = new TZvRadioButton(AOwner);
  Radio->SetName(ANom);
  Radio->SetParent(AParent);
  Radio->SetBounds(10, ATop, 130, 17);
  return Radio;
}

TZvLabel* CreerLabel(TComponent* AOwner, TWinControl* AParent, const String& ANom, Integer ALeft, Integer ATop) {
  TZvLabel* const Label = NouveauLibelle(AParent, String(), AOwner);
  Label->SetName(ANom);
  Label->SetLeft(ALeft);
  Label->SetTop(ATop);
  return Label;
}

}  // namespace

// Builds the controls first and connects their handlers last, so that setting initial states here
// runs none of them. The texts put in the edits are provisional, since FormShow replaces them.
TFicheApercuImpConfiguration::TFicheApercuImpConfiguration(TComponent* AOwner) : TZvSkinForm(AOwner, 1) {
  SetName(u"FicheApercuImpConfiguration"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetKeyPreview(true);
  // The constants give the client area, so the frame's own thickness is added: with a frame 16
  // wider than its client area, the width becomes 316 + 16 = 332.
  SetBounds(Left(), Top(), LargeurClient + Width() - ClientWidth(), HauteurClient + Height() - ClientHeight());

  PanelBoutons = NouveauAligne<TZvCustomSkinPanel>(this, TAlign::alBottom);
  PanelBoutons->SetName(u"PanelBoutons"_s);
  PanelBoutons->SetHeight(28);
  BoutonFermer = NouveauAligne<TZvButton>(PanelBoutons, TAlign::alRight, this);
  BoutonFermer->SetName(u"BoutonFermer"_s);
  PanelSeparation2 = NouveauAligne<TZvCustomSkinPanel>(PanelBoutons, TAlign::alRight, this);
  PanelSeparation2->SetName(u"PanelSeparation2"_s);
  // Only the width of 1 matters, as a thin gap between the two buttons; the right alignment sets
  // the height.
  PanelSeparation2->SetBounds(0, 0, 1, 20);
  BoutonImprimer = NouveauAligne<TZvButton>(PanelBoutons, TAlign::alRight, this);
  BoutonImprimer->SetName(u"BoutonImprimer"_s);
  // In a modal window this result closes the dialog once the button is clicked, so its click
  // handler has no need to call Close.
  BoutonImprimer->SetModalResult(mrOk);
  OrdonnerControlesAlignes({BoutonFermer, PanelSeparation2, BoutonImprimer});

  GroupBoxSelectionPage = new TZvCustomGroupBox(this);
  GroupBoxSelectionPage->SetName(u"GroupBoxSelectionPage"_s);
  GroupBoxSelectionPage->SetParent(this);
  GroupBoxSelectionPage->SetBounds(8, 4, 300, 84);
  RadioBoutonToutesLesPages = CreerRadio(this, GroupBoxSelectionPage, u"RadioBoutonToutesLesPages"_s, 18);
  RadioBoutonPageEnCours = CreerRadio(this, GroupBoxSelectionPage, u"RadioBoutonPageEnCours"_s, 38);
  RadioBoutonPagesChoisies = CreerRadio(this, GroupBoxSelectionPage, u"RadioBoutonPagesChoisies"_s, 58);
  // Narrower than its siblings to leave room on the same row: it ends at 10 + 80 = 90, before the
  // first edit at 95.
  RadioBoutonPagesChoisies->SetWidth(80);
  RadioBoutonPageEnCours->SetChecked(true);
  EditPremierePageImp = CreerEdit(this, GroupBoxSelectionPage, u"EditPremierePageImp"_s, 95, 56, u"9999"_s);
  LabelA = CreerLabel(this, GroupBoxSelectionPage, u"LabelA"_s, 142, 59);
  EditDernierePageImp = CreerEdit(this, GroupBoxSelectionPage, u"EditDernierePageImp"_s, 160, 56, u"9999"_s);
  LabelNombreCopies = CreerLabel(this, this, u"LabelNombreCopies"_s, 18, 97);
  EditNombreCopies = CreerEdit(this, this, u"EditNombreCopies"_s, 103, 94, u"1"_s);

  RadioBoutonToutesLesPages->OnClick = [this](TObject*) { RadioBoutonToutesLesPagesClick(); };
  RadioBoutonPageEnCours->OnClick = [this](TObject*) { RadioBoutonPageEnCoursClick(); };
  RadioBoutonPagesChoisies->OnClick = [this](TObject*) { RadioBoutonPagesChoisiesClick(); };
  // The edits are checked on exit rather than at each keystroke, so a number half typed or an edit
  // emptied for a moment is not parsed.
  EditPremierePageImp->OnExit = [this](TObject*) { EditPremierePageImpChange(); };
  EditDernierePageImp->OnExit = [this](TObject*) { EditDernierePageImpChange(); };
  EditNombreCopies->OnExit = [this](TObject*) { EditNombreCopiesChange(); };
  BoutonImprimer->OnClick = [this](TObject*) { BoutonImprimerClick(); };
  BoutonFermer->OnClick = [this](TObject*) { BoutonFermerClick(); };
  OnShow = [this](TObject*) { FormShow(); };
}

// Runs at each showing, so a range chosen earlier does not survive a new opening, whereas the copy
// count is shown as the record holds it.
void TFicheApercuImpConfiguration::FormShow() {
  SetCaption(FicheImp_ApercuConfiguration_RS_Titre.Chaine());
  RadioBoutonToutesLesPages->SetChecked(true);
  // The click handler runs only when the check changes: the range is set here in every case.
  RadioBoutonToutesLesPagesClick();
  const bool PlusieursPages = FDocumentImprime.FNombrePage > 1;
  // With one page or none there is nothing to choose, so the range set just above stays in force
  // and only the copy count can be edited.
  for (TControl* const Controle : std::initializer_list<TControl*>{RadioBoutonPageEnCours, RadioBoutonPagesChoisies,
                                                                   EditPremierePageImp, LabelA, EditDernierePageImp})
    Controle->SetEnabled(PlusieursPages);
  GroupBoxSelectionPage->SetCaption(u' ' + FicheImp_ApercuConfiguration_RS_SelectionPages.Chaine() + u' ');
  RadioBoutonToutesLesPages->SetCaption(FicheImp_ApercuConfiguration_RS_Toutes.Chaine());
  RadioBoutonPageEnCours->SetCaption(FicheImp_ApercuConfiguration_RS_PageCourante.Chaine() + u" ("_s +
                                     FicheImp_ApercuConfiguration_RS_Numero.Chaine() +
                                     String::number(FDocumentImprime.FPageCourante) + u')');
  RadioBoutonPagesChoisies->SetCaption(FicheImp_ApercuConfiguration_RS_Pages.Chaine() + u' ' +
                                       FicheImp_ApercuConfiguration_RS_De.Chaine());
  LabelA->SetCaption(FicheImp_ApercuConfiguration_RS_A.Chaine());
  LabelNombreCopies->SetCaption(FicheImp_ApercuConfiguration_RS_NbCopies.Chaine());
  BoutonFermer->SetCaption(FicheImp_ApercuConfiguration_RS_Fermer.Chaine());
  BoutonImprimer->SetCaption(FicheImp_ApercuConfiguration_RS_Imprimer.Chaine());
  AfficherValeurs();
}

// Copies the record to the edits. Setting their text does not run their handlers, which wait for
// the loss of focus, so handlers can call this without looping.
void TFicheApercuImpConfiguration::AfficherValeurs() {
  EditPremierePageImp->SetText(String::number(FDocumentImprime.FPremierePage));
  EditDernierePageImp->SetText(String::number(FDocumentImprime.FDernierePage));
  EditNombreCopies->SetText(String::number(FDocumentImprime.FNombreCopie));
}

// Selects the whole document: 12 pages give 1 to 12, and an empty document gives 0 to 0 rather
// than a range starting at a page that does not exist.
void TFicheApercuImpConfiguration::RadioBoutonToutesLesPagesClick() {
  FDocumentImprime.FPremierePage = FDocumentImprime.FNombrePage > 0 ? 1 : 0;
  FDocumentImprime.FDernierePage = FDocumentImprime.FNombrePage;
  AfficherValeurs();
}

// A single page is stored as a range whose two ends are equal: page 5 gives 5 to 5.
void TFicheApercuImpConfiguration::RadioBoutonPageEnCoursClick() {
  FDocumentImprime.FPremierePage = FDocumentImprime.FPageCourante;
  FDocumentImprime.FDernierePage = FDocumentImprime.FPageCourante;
  AfficherValeurs();
}

// An edit that holds no integer raises EConvertError and leaves the stored values as they were.
void TFicheApercuImpConfiguration::RadioBoutonPagesChoisiesClick() {
  // Both edits are parsed before either value is stored, so a bad second number cannot leave a new
  // first page beside an old last page.
  const Integer Premiere = StrToInt(EditPremierePageImp->GetText());
  const Integer Derniere = StrToInt(EditDernierePageImp->GetText());
  FDocumentImprime.FPremierePage = Premiere;
  FDocumentImprime.FDernierePage = Derniere;
  AfficherValeurs();
}

// Keeps the first page between 1 and the stored last page. With a last page of 12, typing 15
// changes nothing and the edit returns to the stored number. Text that is no integer raises before
// anything is stored.
void TFicheApercuImpConfiguration::EditPremierePageImpChange() {
  const Integer Valeur = StrToInt(EditPremierePageImp->GetText());
  if (Valeur >= 1 && Valeur <= FDocumentImprime.FDernierePage) FDocumentImprime.FPremierePage = Valeur;
  EditPremierePageImp->SetText(String::number(FDocumentImprime.FPremierePage));
}

// A last page below the stored first page is refused, so the range cannot be turned round: with a
// first page of 3, typing 2 puts the stored number back.
void TFicheApercuImpConfiguration::EditDernierePageImpChange() {
  const Integer Valeur = StrToInt(EditDernierePageImp->GetText());
  if (Valeur >= FDocumentImprime.FPremierePage && Valeur <= FDocumentImprime.FDernierePage)
    FDocumentImprime.FDernierePage = Valeur;
  EditDernierePageImp->SetText(String::number(FDocumentImprime.FDernierePage));
}

// A blank edit counts as one copy and is tested before parsing, which would raise on it. Entries
// of 0 or -2 also become 1, and the edit then shows the number kept.
void TFicheApercuImpConfiguration::EditNombreCopiesChange() {
  const String Texte = EditNombreCopies->GetText().trimmed();
  // A printer cannot make fewer than one copy.
  FDocumentImprime.FNombreCopie = Texte.isEmpty() ? 1 : std::max(StrToInt(Texte), 1);
  EditNombreCopies->SetText(String::number(FDocumentImprime.FNombreCopie));
}

void TFicheApercuImpConfiguration::BoutonImprimerClick() { FDocumentImprime.FImprimerDepuisConfig = true; }

// This button has no modal result, so it closes the window itself. The range and copy count
// already stored are not undone; only the flag says that nothing is to be printed.
void TFicheApercuImpConfiguration::BoutonFermerClick() {
  FDocumentImprime.FImprimerDepuisConfig = false;
  Close();
}
