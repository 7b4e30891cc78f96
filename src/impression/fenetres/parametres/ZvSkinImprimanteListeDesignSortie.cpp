// The output-type group of the print settings panel: the choice of output and the settings of each.

#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "impression/imprimante/Printers.h"

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvPanelTitre.h"

namespace {

// Shared by the advanced-options buttons of the e-mail and PDF panels, so that both show the same
// glyph.
constexpr TypeCodeChar GlypheOptionsAvancees = 61489;

}  // namespace

// Builds from the outside in: the group box, its title panel with one radio button per output,
// then one settings panel per output. The CreerSortie methods called at the end use those panels
// as parents, so they have to come after the loop that creates them.
void TZvSkinImprimanteListeDesign::CreerGroupeSortie() {
  GBSortieImpression = Creer<TZvCustomGroupBox>(u"GBSortieImpression"_s, this);
  GBSortieImpression->SetAlign(TAlign::alTop);
  // 120 less 3 of padding above, 3 below and 24 of title leaves at most 90 for the settings
  // panels; the lowest row of the PDF format panel, for instance, starts at 60.
  GBSortieImpression->SetHeight(120);
  GBSortieImpression->Margins() = {0, 0, 0, 8};
  GBSortieImpression->SetAlignWithMargins(true);
  GBSortieImpression->SetPadding({3, 3, 3, 3});
  PanelTypeSortie = Creer<TZvCustomPanelTitre>(u"PanelTypeSortie"_s, GBSortieImpression);
  PanelTypeSortie->SetAlign(TAlign::alTop);
  PanelTypeSortie->SetHeight(24);
  PanelTypeSortie->Margins() = {0, 0, 0, 0};
  PanelTypeSortie->SetAlignWithMargins(true);
  PanelTypeSortie->SetCaption(ZvSkinImprimanteListeDesign_RS_TypeSortie.Chaine());
  // Each row holds the address of a member, the control's name and its caption; the address lets
  // the loop below store the new button in the member. The order of the rows is the order in which
  // the title panel receives the buttons.
  const std::pair<TZvRadioButton**, std::pair<String, String>> Sorties[] = {
      {&RBSortieImprimante, {u"RBSortieImprimante"_s, ZvSkinImprimanteListeDesign_RS_Imprimante.Chaine()}},
      {&RBSortieEmail, {u"RBSortieEmail"_s, u"Email"_s}},
      {&RBSortiePDF, {u"RBSortiePDF"_s, ZvSkinImprimanteListeDesign_RS_PDF.Chaine()}},
      {&RBSortieIcal, {u"RBSortieIcal"_s, ZvSkinImprimanteListeDesign_RS_Ical.Chaine()}},
      {&RBSortieMaileva, {u"RBSortieMaileva"_s, ZvSkinImprimanteListeDesign_RS_Maileva.Chaine()}}};
  for (const auto& [Radio, NomEtCaption] : Sorties) {
    *Radio = Creer<TZvRadioButton>(NomEtCaption.first, PanelTypeSortie, NomEtCaption.second);
    (*Radio)->SetAutoSize(true);
    // AutoSize is already on at this point, so the title panel receives a button sized to its
    // caption.
    PanelTypeSortie->AjouterControle(*Radio, TZvCustomPanelTitre::CoteGauche, 5);
  }
  // These two start hidden but have to be created all the same, since AppliquerLibellesSortie sets
  // their captions without testing for null.
  RBSortieIcal->SetVisible(false);
  RBSortieMaileva->SetVisible(false);
  // All five are aligned to the client area of the same parent, so they lie on top of one another.
  // Visibility is not set here: whatever shows one of them has to hide the other four.
  const std::pair<TZvCustomSkinPanel**, String> Panneaux[] = {{&PanelImprimante, u"PanelImprimante"_s},
                                                              {&PanelEmail, u"PanelEmail"_s},
                                                              {&PanelPDF, u"PanelPDF"_s},
                                                              {&PanelIcal, u"PanelIcal"_s},
                                                              {&PanelMaileva, u"PanelMaileva"_s}};
  for (const auto& [Panneau, Nom] : Panneaux) {
    *Panneau = Creer<TZvCustomSkinPanel>(Nom, GBSortieImpression);
    (*Panneau)->SetAlign(TAlign::alClient);
  }
  CreerSortieImprimante();
  CreerSortieEmail();
  CreerSortiePDF();
  CreerSortieIcal();
}

// Positions are fixed numbers or follow from a neighbour placed just before, so controls that
// others are measured from must be created first. The printer's name is read once, here; choosing
// another printer later does not change LabelImp2 by itself.
void TZvSkinImprimanteListeDesign::CreerSortieImprimante() {
  // Returns the box so that the caller can store it in its member. The width is left to AutoSize,
  // so a longer caption needs no change here.
  const auto CaseACocher = [this](const String& ANom, Integer ALeft, Integer ATop, const String& ACaption) {
    auto* const Case = Creer<TZvCheckBox>(ANom, PanelImprimante, ACaption);
    Case->SetAutoSize(true);
    Case->Margins() = {6, 0, 0, 0};
    Case->SetAlignWithMargins(true);
    Placer(Case, ALeft, ATop);
    return Case;
  };
  LabelImp1 = Creer<TZvLabel>(u"LabelImp1"_s, PanelImprimante, u"Nom : "_s);
  Placer(LabelImp1, 10, 5);
  LabelImp2 = Creer<TZvLabel>(u"LabelImp2"_s, PanelImprimante);
  // LabelImp1 starts at 10, so its width plus 10 is its right edge: with a width of 40, the
  // printer's name starts at 50.
  Placer(LabelImp2, LabelImp1->Width() + 10, 5);
  LabelImp2->SetShowHint(true);
  try {
    // The index is -1 when there is no default printer, and a number chosen earlier is kept even
    // if its queue has gone. Both ends are therefore tested: index 3 with two printers shows the
    // text for none.
    const Integer Index = Printer().GetPrinterIndex();
    // Held in a local so that the size test and the reading use the same list; a second call could
    // return a different one.
    const QStringList Imprimantes = Printer().Printers();
    LabelImp2->SetCaption(Index >= 0 && Index < Imprimantes.size() ? Imprimantes[Index]
                                                                   : ZvSkinImprimanteListeDesign_RS_Aucune.Chaine());
  } catch (const Exception&) {
    // Without a printer system the panel still opens.
    LabelImp2->SetCaption(ZvSkinImprimanteListeDesign_RS_Aucune.Chaine());
  }
  // Comes after the try block so that the hint follows the caption whichever way it was set.
  LabelImp2->SetHint(LabelImp2->GetCaption());
  LabelFormat = Creer<TZvLabel>(u"LabelFormat"_s, PanelImprimante, ZvSkinImprimanteListeDesign_RS_Format.Chaine());
  Placer(LabelFormat, 10, 25);
  ELabelFormat = Creer<TZvComboBox>(u"ELabelFormat"_s, PanelImprimante);
  ELabelFormat->SetStyle(TComboBoxStyle::csDropDownList);
  // With sorting on, an item's index does not tell the order in which it was added, so code that
  // fills or reads this list must find a format by its text or by data tied to it.
  ELabelFormat->SetSorted(true);
  ELabelFormat->SetWidth(185);
  Placer(ELabelFormat, 60, 23);
  LabelCopies = Creer<TZvLabel>(u"LabelCopies"_s, PanelImprimante, ZvSkinImprimanteListeDesign_RS_NbCopies.Chaine());
  // From here the row is a chain measured from ELabelFormat: 60 + 185 + 30 puts this label at 275,
  // the copies list 80 further at 355 and CopiesTriees 60 further at 415. Widening ELabelFormat
  // moves all three.
  Placer(LabelCopies, ELabelFormat->Left() + ELabelFormat->Width() + 30, 25);
  ELabelCopies = Creer<TZvComboBox>(u"ELabelCopies"_s, PanelImprimante);
  ELabelCopies->SetStyle(TComboBoxStyle::csDropDownList);
  ELabelCopies->SetWidth(50);
  Placer(ELabelCopies, LabelCopies->Left() + 80, 23);
  CopiesTriees = CaseACocher(u"CopiesTriees"_s, ELabelCopies->Left() + 60, 24,
                             ZvSkinImprimanteListeDesign_RS_CopiesTriees.Chaine());
  ImpressionNoirEtBlanc =
      CaseACocher(u"ImpressionNoirEtBlanc"_s, 10, 46, ZvSkinImprimanteListeDesign_RS_NoirEtBlanc.Chaine());
  AdapterLisibiliteNoirEtBlanc = CaseACocher(u"AdapterLisibiliteNoirEtBlanc"_s, 200, 46, u"Ameliorer la lisibilité"_s);
  CBUnDocumentParRessource = CaseACocher(u"CBUnDocumentParRessource"_s, 10, 64,
                                         ZvSkinImprimanteListeDesign_RS_UnDocumentParRessource.Chaine());
  BoutonImprimante = Creer<TZvFlatBoutonImage>(u"BoutonImprimante"_s, PanelImprimante);
  BoutonImprimante->SetBounds(0, 4, 20, 20);
  BoutonImprimante->SetImagePng(u"ImpParametres"_s);
  BoutonImprimante->SetHint(ZvSkinImprimanteListeDesign_RS_Configuration.Chaine());
  BoutonImprimante->SetShowHint(true);
  BoutonImprimante->Margins().Left = 5;
  BoutonImprimante->Margins().Right = 5;
}

// The parent is a parameter of the helpers because the controls are spread over PanelEmail and
// three inner panels. Those panels also separate the radio buttons: buttons exclude each other
// only among siblings, so the print mode, the page format and the time zone each keep their own
// choice.
void TZvSkinImprimanteListeDesign::CreerSortieEmail() {
  const auto CaseACocher = [this](const String& ANom, TWinControl* AParent, Integer ALeft, Integer ATop,
                                  const String& ACaption) {
    auto* const Case = Creer<TZvCheckBox>(ANom, AParent, ACaption);
    Case->SetAutoSize(true);
    Case->Margins() = {6, 0, 0, 0};
    Case->SetAlignWithMargins(true);
    Placer(Case, ALeft, ATop);
    return Case;
  };
  const auto Radio = [this](const String& ANom, TWinControl* AParent, Integer ALeft, Integer ATop,
                            const String& ACaption) {
    auto* const Bouton = Creer<TZvRadioButton>(ANom, AParent, ACaption);
    Bouton->SetAutoSize(true);
    Placer(Bouton, ALeft, ATop);
    return Bouton;
  };
  const auto Label = [this](const String& ANom, TWinControl* AParent, Integer ALeft, Integer ATop,
                            const String& ACaption) {
    auto* const Resultat = Creer<TZvLabel>(ANom, AParent, ACaption);
    Placer(Resultat, ALeft, ATop);
    return Resultat;
  };
  // Takes a rectangle made by Bounds from left, top, width and height. Bounds(8, 89, 270, 49) has
  // its right edge at 278 and its bottom at 138, and Width() and Height() give 270 and 49 back.
  const auto Panneau = [this](const String& ANom, TWinControl* AParent, const TRect& ABornes) {
    auto* const Resultat = Creer<TZvCustomSkinPanel>(ANom, AParent);
    Resultat->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
    return Resultat;
  };
  TZvCustomSkinPanel* const P = PanelEmail;
  EmailLabelJoindre = Label(u"EmailLabelJoindre"_s, P, 8, 6, ZvSkinImprimanteListeDesign_RS_Joindre.Chaine());
  EmailCBAvecPDF = CaseACocher(u"EmailCBAvecPDF"_s, P, 52, 4, ZvSkinImprimanteListeDesign_RS_ExtensionPdf.Chaine());
  EmailCBProtegerPDF = CaseACocher(u"EmailCBProtegerPDF"_s, P, 110, 4, ZvSkinImprimanteListeDesign_RS_Protege.Chaine());
  EmailBtnPDFProtegerAvance = Creer<TZvFlatBoutonImage>(u"EmailBtnPDFProtegerAvance"_s, P);
  // Measured from the check box before it, so AutoSize must already have fixed that width. If the
  // box is 70 wide, the button starts at 110 + 70 = 180 and ends at 200, and EmailCBPDFImprimable
  // starts at 208.
  EmailBtnPDFProtegerAvance->SetBounds(EmailCBProtegerPDF->Left() + EmailCBProtegerPDF->Width(),
                                       EmailCBProtegerPDF->Top() - 2, 20, 20);
  EmailCBPDFImprimable = CaseACocher(u"EmailCBPDFImprimable"_s, P,
                                     EmailBtnPDFProtegerAvance->Left() + EmailBtnPDFProtegerAvance->Width() + 8, 4,
                                     ZvSkinImprimanteListeDesign_RS_Imprimable.Chaine());
  EmailCBAvecMhtml =
      CaseACocher(u"EmailCBAvecMhtml"_s, P, 52, 24, ZvSkinImprimanteListeDesign_RS_ExtensionMhtml.Chaine());
  EmailBtnPDFOptionsAvancees = Creer<TZvFlatBoutonImage>(u"EmailBtnPDFOptionsAvancees"_s, P);
  EmailBtnPDFOptionsAvancees->SetBounds(EmailCBAvecMhtml->Left() + EmailCBAvecMhtml->Width() + 8,
                                        EmailCBAvecMhtml->Top() - 4, 20, 20);
  EmailCBApercu = CaseACocher(u"EmailCBApercu"_s, P, 8, 40, ZvSkinImprimanteListeDesign_RS_ApercuCorps.Chaine());
  // Indented to 30 against 8 for EmailCBApercu, which it depends on;
  // SetAffichageEmailApercuDansLeCorpsDuMail shows and hides the two together.
  EmailCBAjusterDansEditeur =
      CaseACocher(u"EmailCBAjusterDansEditeur"_s, P, 30, 57, ZvSkinImprimanteListeDesign_RS_AjusterEditeur.Chaine());
  EmailLabelFormat = Label(u"EmailLabelFormat"_s, P, 345, 5, ZvSkinImprimanteListeDesign_RS_Format.Chaine());
  // The height of 49 holds three rows 16 apart, at 0, 16 and 32. The two radio buttons are
  // indented by 8 under the check box they refine.
  EmailPanelMode = Panneau(u"EmailPanelMode"_s, P, Bounds(8, 89, 270, 49));
  EmailModeCBAvecImpression = CaseACocher(u"EmailModeCBAvecImpression"_s, EmailPanelMode, 0, 0,
                                          ZvSkinImprimanteListeDesign_RS_ImprimerExemplaire.Chaine());
  EmailModeRBDoubleImpression = Radio(u"EmailModeRBDoubleImpression"_s, EmailPanelMode, 8, 16,
                                      ZvSkinImprimanteListeDesign_RS_TousDestinataires.Chaine());
  EmailModeRBImpressionSiAucunMail = Radio(u"EmailModeRBImpressionSiAucunMail"_s, EmailPanelMode, 8, 32,
                                           ZvSkinImprimanteListeDesign_RS_SansEmail.Chaine());
  // Children are placed relative to this panel: the lists at 120 with a width of 50 end at 170,
  // inside its 185. Moving the whole format block only takes a change of this rectangle.
  EmailPanelTailleFormat = Panneau(u"EmailPanelTailleFormat"_s, P, Bounds(350, 20, 185, 80));
  TZvCustomSkinPanel* const F = EmailPanelTailleFormat;
  EmailPanelSeparateur = Panneau(u"EmailPanelSeparateur"_s, F, Bounds(0, 0, 2, 25));
  EmailPanelSeparateur->SetVisible(false);
  // These three and EmailRBPersonnalise share one parent and so form a single choice. The width
  // and height fields lie under EmailRBPersonnalise, on the rows at 20 and 40, with their labels 2
  // lower to line up with the text.
  EmailRBA5 = Radio(u"EmailRBA5"_s, F, 0, 0, ZvSkinImprimanteListeDesign_RS_A5.Chaine());
  EmailRBA4 = Radio(u"EmailRBA4"_s, F, 0, 20, ZvSkinImprimanteListeDesign_RS_A4.Chaine());
  EmailRBA3 = Radio(u"EmailRBA3"_s, F, 0, 40, ZvSkinImprimanteListeDesign_RS_A3.Chaine());
  EmailRBPersonnalise = Radio(u"EmailRBPersonnalise"_s, F, 42, 0, ZvSkinImprimanteListeDesign_RS_Personnalise.Chaine());
  EmailLabelL = Label(u"EmailLabelL"_s, F, 55, 22, ZvSkinImprimanteListeDesign_RS_L.Chaine());
  EmailLabelH = Label(u"EmailLabelH"_s, F, 55, 42, ZvSkinImprimanteListeDesign_RS_H.Chaine());
  // Only the first row names std::tuple; the element type is deduced from it and the next row is
  // converted to it. Both members must therefore have the same type. Their addresses are passed
  // because the controls do not exist yet.
  for (auto [Edit, Nom, Top] : {std::tuple{&EmailEditL, u"EmailEditL"_s, 20}, {&EmailEditH, u"EmailEditH"_s, 40}}) {
    *Edit = Creer<TZvEdit>(Nom, F);
    (*Edit)->SetWidth(40);
    Placer(*Edit, 75, Top);
  }
  for (auto [Combo, Nom, Top] :
       {std::tuple{&EmailComboL, u"EmailComboL"_s, 20}, {&EmailComboH, u"EmailComboH"_s, 40}}) {
    *Combo = Creer<TZvComboBox>(Nom, F);
    (*Combo)->SetStyle(TComboBoxStyle::csDropDownList);
    (*Combo)->SetWidth(50);
    Placer(*Combo, 120, Top);
  }
  // Starts hidden. Its row at 44 lies between those of EmailCBApercu at 40 and
  // EmailCBAjusterDansEditeur at 57, so code that shows it has to see to the room as well.
  EmailCBAvecIcal = CaseACocher(u"EmailCBAvecIcal"_s, P, 52, 44, ZvSkinImprimanteListeDesign_RS_ExtensionIcs.Chaine());
  EmailCBAvecIcal->SetVisible(false);
  // Hidden together with its two radio buttons, which need no visibility of their own: showing the
  // panel is enough.
  EmailPanelIcal = Panneau(u"EmailPanelIcal"_s, P, Bounds(240, 40, 270, 34));
  EmailPanelIcal->SetVisible(false);
  EmailRBIcalAvecFuseauHoraire = Radio(u"EmailRBIcalAvecFuseauHoraire"_s, EmailPanelIcal, 10, 4,
                                       u"Utiliser le fuseau horaire des paramètres Windows"_s);
  EmailRBIcalSansFuseauHoraire = Radio(u"EmailRBIcalSansFuseauHoraire"_s, EmailPanelIcal, 10, 18,
                                       ZvSkinImprimanteListeDesign_RS_SansFuseau.Chaine());
  // As with a VCL speed button, a group index other than 0 makes the button stay down when
  // clicked, and AllowAllUp lets a second click release it although it is alone in its group.
  // EmailBtnPDFProtegerAvance is left out and stays a plain push button.
  for (TZvFlatBoutonImage* const Bouton : {EmailBtnPDFOptionsAvancees}) {
    Bouton->SetAllowAllUp(true);
    Bouton->SetGroupIndex(1);
    Bouton->SetPelmFontGlyphes(GlypheOptionsAvancees, GlypheOptionsAvancees, clNone, clNone);
  }
}

// The panel is split in two. On the left the options are stacked in aligned rows, so that hiding
// one lets the next move up; on the right the page format has a fixed width of 200 and fixed
// positions.
void TZvSkinImprimanteListeDesign::CreerSortiePDF() {
  const auto PanneauHaut = [this](const String& ANom, TWinControl* AParent, Integer AHauteur) {
    auto* const Resultat = Creer<TZvCustomSkinPanel>(ANom, AParent);
    Resultat->SetAlign(TAlign::alTop);
    Resultat->SetHeight(AHauteur);
    return Resultat;
  };
  const auto CaseGauche = [this](const String& ANom, TWinControl* AParent, const String& ACaption) {
    auto* const Case = Creer<TZvCheckBox>(ANom, AParent, ACaption);
    Case->SetAutoSize(true);
    Case->SetAlign(TAlign::alLeft);
    return Case;
  };
  PDFPanelOptions = Creer<TZvCustomSkinPanel>(u"PDFPanelOptions"_s, PanelPDF);
  PDFPanelOptions->SetAlign(TAlign::alClient);
  PDFPanelOptions->Margins() = {0, 6, 0, 0};
  PDFPanelOptions->SetAlignWithMargins(true);
  // The rows of 18, 19 and 18 and the margin of 6 above them take 61 in height. Only this first
  // row can be hidden by SetAffichagePDFUnDocumentParRessource.
  PDFPanelDocParRess = PanneauHaut(u"PDFPanelDocParRess"_s, PDFPanelOptions, 18);
  PDFCBUnDocumentParRessource = CaseGauche(u"PDFCBUnDocumentParRessource"_s, PDFPanelDocParRess,
                                           ZvSkinImprimanteListeDesign_RS_UnPdfParRessource.Chaine());
  PDFPanelProtectionsPDF = PanneauHaut(u"PDFPanelProtectionsPDF"_s, PDFPanelOptions, 19);
  PDFCBProtegerPDF =
      CaseGauche(u"PDFCBProtegerPDF"_s, PDFPanelProtectionsPDF, ZvSkinImprimanteListeDesign_RS_Protege.Chaine());
  PDFBtnProtegerAvance = Creer<TZvFlatBoutonImage>(u"PDFBtnProtegerAvance"_s, PDFPanelProtectionsPDF);
  // Left-aligned siblings are ordered by their left edge, so the button is put 1 past the end of
  // the check box before it is aligned. If the box ends at 60, the button starts at 61 and sorts
  // after it.
  PDFBtnProtegerAvance->SetBounds(PDFCBProtegerPDF->Left() + PDFCBProtegerPDF->Width() + 1, 0, 20, 19);
  PDFBtnProtegerAvance->SetAlign(TAlign::alLeft);
  PDFBtnProtegerAvance->Margins() = {0, 0, 15, 0};
  PDFBtnProtegerAvance->SetAlignWithMargins(true);
  PDFCBPDFImprimable =
      CaseGauche(u"PDFCBPDFImprimable"_s, PDFPanelProtectionsPDF, ZvSkinImprimanteListeDesign_RS_Imprimable.Chaine());
  // 125 here and 250 for the next button serve to rank the controls from left to right; the
  // alignment then works out the real positions from the widths.
  PDFCBPDFImprimable->SetLeft(125);
  PDFBtnOptionsPDFAvancees = Creer<TZvFlatBoutonImage>(u"PDFBtnOptionsPDFAvancees"_s, PDFPanelProtectionsPDF);
  PDFBtnOptionsPDFAvancees->SetBounds(250, 0, 20, 19);
  PDFBtnOptionsPDFAvancees->SetAlign(TAlign::alLeft);
  PDFBtnOptionsPDFAvancees->SetAllowAllUp(true);
  PDFBtnOptionsPDFAvancees->SetGroupIndex(1);
  PDFBtnOptionsPDFAvancees->SetPelmFontGlyphes(GlypheOptionsAvancees, GlypheOptionsAvancees, clNone, clNone);
  PDFPanelDossier = PanneauHaut(u"PDFPanelDossier"_s, PDFPanelOptions, 18);
  PDFCBOuvertureDossier =
      CaseGauche(u"PDFCBOuvertureDossier"_s, PDFPanelDossier, u"Ouvrir le dossier à 'issue de la génération"_s);
  // The two lists give the wanted order, rows from top to bottom and then the protection row from
  // left to right. A control added to either has to be entered here at its place too.
  OrdonnerControlesAlignes({PDFPanelDocParRess, PDFPanelProtectionsPDF, PDFPanelDossier});
  OrdonnerControlesAlignes({PDFCBProtegerPDF, PDFBtnProtegerAvance, PDFCBPDFImprimable, PDFBtnOptionsPDFAvancees});

  PDFPanelFormat = Creer<TZvCustomSkinPanel>(u"PDFPanelFormat"_s, PanelPDF);
  PDFPanelFormat->SetAlign(TAlign::alRight);
  PDFPanelFormat->SetWidth(200);
  TZvCustomSkinPanel* const F = PDFPanelFormat;
  // Keeps the type of the control it is given, so that creating, placing and storing in the member
  // fit in one expression. It captures nothing, since Creer runs in the caller.
  const auto Placee = []<class T>(T* AControle, Integer ALeft, Integer ATop) {
    Placer(AControle, ALeft, ATop);
    return AControle;
  };
  // Same arrangement as in the e-mail panel, but about 5 further right and 20 lower, because here
  // the heading lies inside the format panel and takes the top row.
  PDFLabelFormat =
      Placee(Creer<TZvLabel>(u"PDFLabelFormat"_s, F, ZvSkinImprimanteListeDesign_RS_Format.Chaine()), 0, 5);
  PDFRBA5 = Placee(Creer<TZvRadioButton>(u"PDFRBA5"_s, F, ZvSkinImprimanteListeDesign_RS_A5.Chaine()), 5, 20);
  PDFRBA4 = Placee(Creer<TZvRadioButton>(u"PDFRBA4"_s, F, ZvSkinImprimanteListeDesign_RS_A4.Chaine()), 5, 40);
  PDFRBA3 = Placee(Creer<TZvRadioButton>(u"PDFRBA3"_s, F, ZvSkinImprimanteListeDesign_RS_A3.Chaine()), 5, 60);
  PDFRBPersonnalise = Placee(
      Creer<TZvRadioButton>(u"PDFRBPersonnalise"_s, F, ZvSkinImprimanteListeDesign_RS_Personnalise.Chaine()), 45, 20);
  for (TZvRadioButton* const Radio : {PDFRBA5, PDFRBA4, PDFRBA3, PDFRBPersonnalise})
    Radio->SetAutoSize(true);
  PDFLabelL = Placee(Creer<TZvLabel>(u"PDFLabelL"_s, F, ZvSkinImprimanteListeDesign_RS_L.Chaine()), 60, 42);
  PDFLabelH = Placee(Creer<TZvLabel>(u"PDFLabelH"_s, F, ZvSkinImprimanteListeDesign_RS_H.Chaine()), 60, 60);
  for (auto [Edit, Nom, Top] : {std::tuple{&PDFEditL, u"PDFEditL"_s, 40}, {&PDFEditH, u"PDFEditH"_s, 60}}) {
    *Edit = Creer<TZvEdit>(Nom, F);
    (*Edit)->SetWidth(40);
    Placer(*Edit, 80, Top);
  }
  // The lists end at 125 + 50 = 175, within the 200 of the panel. Both accept only a choice from
  // the list, and their items are not filled here.
  for (auto [Combo, Nom, Top] : {std::tuple{&PDFComboL, u"PDFComboL"_s, 40}, {&PDFComboH, u"PDFComboH"_s, 60}}) {
    *Combo = Creer<TZvComboBox>(Nom, F);
    (*Combo)->SetStyle(TComboBoxStyle::csDropDownList);
    (*Combo)->SetWidth(50);
    Placer(*Combo, 125, Top);
  }
}

void TZvSkinImprimanteListeDesign::CreerSortieIcal() {
  IcalCBAvecDateDansNomFichier =
      Creer<TZvCheckBox>(u"IcalCBAvecDateDansNomFichier"_s, PanelIcal, u"Ajouter la date au nom de fichier"_s);
  IcalCBOuvertureDossier =
      Creer<TZvCheckBox>(u"IcalCBOuvertureDossier"_s, PanelIcal, ZvSkinImprimanteListeDesign_RS_OuvrirDossier.Chaine());
  // This list copies the member pointers themselves, not their addresses, so both boxes must be
  // created before the loop.
  for (auto [Case, Top] : {std::pair{IcalCBAvecDateDansNomFichier, 5}, {IcalCBOuvertureDossier, 25}}) {
    Case->SetAutoSize(true);
    Case->Margins() = {6, 0, 0, 0};
    Case->SetAlignWithMargins(true);
    Placer(Case, 10, Top);
  }
}

// Sets texts on controls that already exist, so it may be called again but only after
// CreerGroupeSortie has run. The six captions that creation writes as literals are all replaced
// here by resource strings: a new literal caption needs its line here too.
void TZvSkinImprimanteListeDesign::AppliquerLibellesSortie() {
  // The group box shows no caption of its own, as PanelTypeSortie serves as its heading.
  GBSortieImpression->SetCaption(String());
  PanelTypeSortie->SetCaption(ZvSkinImprimanteListeDesign_RS_TypeSortie.Chaine());
  RBSortieImprimante->SetCaption(ZvSkinImprimanteListeDesign_RS_Imprimante.Chaine());
  RBSortieEmail->SetCaption(ZvSkinImprimanteListeDesign_RS_Email.Chaine());
  RBSortiePDF->SetCaption(ZvSkinImprimanteListeDesign_RS_PDF.Chaine());
  RBSortieIcal->SetCaption(ZvSkinImprimanteListeDesign_RS_Ical.Chaine());
  RBSortieMaileva->SetCaption(ZvSkinImprimanteListeDesign_RS_Maileva.Chaine());
  LabelImp1->SetCaption(ZvSkinImprimanteListeDesign_RS_Nom.Chaine());
  bool SansImprimante = true;
  try {
    SansImprimante = Printer().Printers().isEmpty();
  } catch (const Exception&) {
    // As no printer.
  }
  // With at least one printer, the name found at creation stays; only the text for none is written
  // again. The hint is then copied once more to match whichever text is shown.
  if (SansImprimante) LabelImp2->SetCaption(ZvSkinImprimanteListeDesign_RS_Aucune.Chaine());
  LabelImp2->SetHint(LabelImp2->GetCaption());
  AdapterLisibiliteNoirEtBlanc->SetCaption(ZvSkinImprimanteListeDesign_RS_Lisibilite.Chaine());
  for (TZvCheckBox* const Case : {EmailCBProtegerPDF, PDFCBProtegerPDF}) {
    Case->SetHint(ZvSkinImprimanteListeDesign_RS_HintProtege.Chaine());
    Case->SetShowHint(true);
  }
  for (TZvCheckBox* const Case : {EmailCBPDFImprimable, PDFCBPDFImprimable}) {
    Case->SetHint(ZvSkinImprimanteListeDesign_RS_HintImprimable.Chaine());
    Case->SetShowHint(true);
  }
  EmailRBIcalAvecFuseauHoraire->SetCaption(ZvSkinImprimanteListeDesign_RS_AvecFuseau.Chaine());
  PDFCBOuvertureDossier->SetCaption(ZvSkinImprimanteListeDesign_RS_OuvrirDossier.Chaine());
  IcalCBAvecDateDansNomFichier->SetCaption(ZvSkinImprimanteListeDesign_RS_DateDansNom.Chaine());
}

// Item 0 stands for one copy, so the number of copies is the index plus 1: index 4 is 5 copies.
// This holds because the list is not sorted; sorted as text, 10 would come before 2.
void TZvSkinImprimanteListeDesign::RemplirNombresCopies() {
  QStringList Nombres;
  for (Integer I = 1; I <= 50; ++I)
    Nombres << String::number(I);
  ELabelCopies->SetItems(Nombres);
  ELabelCopies->SetItemIndex(0);
}

// To be called after a change of the number of copies or of ImpressionNoirEtBlanc, as it reads
// their current state and keeps none itself.
void TZvSkinImprimanteListeDesign::MettreAJourActivations() {
  // Collation only matters from two copies on, that is from index 1. Index 0 and -1, when nothing
  // is selected, both disable the box.
  CopiesTriees->SetEnabled(ELabelCopies->GetItemIndex() > 0);
  AdapterLisibiliteNoirEtBlanc->SetEnabled(AdapterLisibiliteNoirEtBlanc->GetVisible() &&
                                           ImpressionNoirEtBlanc->GetChecked());
}

// The group's visibility is itself the stored value; there is no separate field to keep in step.
bool TZvSkinImprimanteListeDesign::GetAvecChoixCible() const { return GBSortieImpression->GetVisible(); }

void TZvSkinImprimanteListeDesign::SetAvecChoixCible(bool AValeur) {
  // The controls are rearranged only on a real change, and after the visibility is set, since the
  // arrangement has to take the new state into account.
  if (AValeur == GBSortieImpression->GetVisible()) return;
  GBSortieImpression->SetVisible(AValeur);
  ArrangerControles();
}

void TZvSkinImprimanteListeDesign::SetAffichageUnDocumentParRessource(bool AValeur) {
  FAffichageUnDocumentParRessource = AValeur;
  CBUnDocumentParRessource->SetVisible(AValeur);
}

// The whole row is hidden and not just its box: an empty row would keep its 18 of height, whereas
// a hidden one lets the rows below move up.
void TZvSkinImprimanteListeDesign::SetAffichagePDFUnDocumentParRessource(bool AValeur) {
  FAffichagePDFUnDocumentParRessource = AValeur;
  PDFPanelDocParRess->SetVisible(AValeur);
  PDFCBUnDocumentParRessource->SetVisible(AValeur);
}

void TZvSkinImprimanteListeDesign::SetAffichageEmailApercuDansLeCorpsDuMail(bool AValeur) {
  FAffichageEmailApercuDansLeCorpsDuMail = AValeur;
  EmailCBApercu->SetVisible(AValeur);
  EmailCBAjusterDansEditeur->SetVisible(AValeur);
}

void TZvSkinImprimanteListeDesign::SetAffichageAdapterLisibiliteNoirEtBlanc(bool AValeur) {
  FAffichageAdapterLisibiliteNoirEtBlanc = AValeur;
  AdapterLisibiliteNoirEtBlanc->SetVisible(AValeur);
  // Same rule as in MettreAJourActivations, applied at once. Shown while ImpressionNoirEtBlanc is
  // unchecked, the box is visible but disabled; hidden, it is disabled in either case.
  AdapterLisibiliteNoirEtBlanc->SetEnabled(AValeur && ImpressionNoirEtBlanc->GetChecked());
}
