// The page-layout tab of the print settings panel: font, orientation, margins, header, title and footer.

#include "impression/fenetres/parametres/ZvSkinImprimanteListeDesign.h"

#include "impression/dessin/ImpressionDessin.h"
#include "impression/fenetres/ZvImage.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvNumericEdit.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "graphisme/images/ChargementImages.h"

#include <QFontDatabase>

namespace {

// Shared by the title and footer edits, both built by the same lambda in CreerTitrePage, so the
// two texts are limited to the same length.
constexpr Integer LongueurTitreEtPied = 250;
// Highest size that either limit setter accepts. A larger value is refused outright and not
// brought down to 39.
constexpr Integer TailleFontPlafond = 39;
// Size preselected by RemplirTaillesPolice when the allowed range contains it.
constexpr Integer TailleFontParDefaut = 8;

}  // namespace

// Builds the whole tab and stores each control in its member. The fill, caption and visibility
// methods below use those pointers without a null check, so this must run before any of them. The
// combo lists stay empty and no orientation is checked at this stage.
void TZvSkinImprimanteListeDesign::CreerOngletMiseEnPage() {
  CadreMMP = Creer<TZvCustomSkinPanel>(u"CadreMMP"_s, this);
  CadreMMP->SetAlign(TAlign::alTop);
  CadreMMP->SetHeight(65);
  GBPolice = Creer<TZvCustomGroupBox>(u"GBPolice"_s, CadreMMP, ZvSkinImprimanteListeDesign_RS_Police.Chaine());
  GBPolice->SetAlign(TAlign::alLeft);
  GBPolice->SetWidth(185);
  GBPolice->Margins() = {0, 0, 5, 0};
  GBPolice->SetAlignWithMargins(true);
  EFont = Creer<TZvComboBox>(u"EFont"_s, GBPolice);
  EFont->SetStyle(TComboBoxStyle::csDropDownList);
  // Because the control sorts its own items, a font's index must be looked up in the combo after
  // filling, as RemplirPolices does, not in the list passed to it.
  EFont->SetSorted(true);
  EFont->SetWidth(160);
  Placer(EFont, 10, 0);
  TailleFont = Creer<TZvLabel>(u"TailleFont"_s, GBPolice, ZvSkinImprimanteListeDesign_RS_TailleStandard.Chaine());
  Placer(TailleFont, 10, 25);
  ETailleFont = Creer<TZvComboBox>(u"ETailleFont"_s, GBPolice);
  // Left unsorted, unlike the font combo: sorted as text, "10" would come before "8", and
  // RemplirTaillesPolice computes the selected index from the numeric order.
  ETailleFont->SetStyle(TComboBoxStyle::csDropDownList);
  ETailleFont->SetWidth(45);
  Placer(ETailleFont, 125, 23);

  GBOrientation =
      Creer<TZvCustomGroupBox>(u"GBOrientation"_s, CadreMMP, ZvSkinImprimanteListeDesign_RS_Orientation.Chaine());
  // Takes the width left between the font group on the left and the margins group on the right,
  // which is why no width is set here.
  GBOrientation->SetAlign(TAlign::alClient);
  Portrait = Creer<TZvRadioButton>(u"Portrait"_s, GBOrientation, ZvSkinImprimanteListeDesign_RS_Portrait.Chaine());
  Portrait->SetAutoSize(true);
  Placer(Portrait, 10, 0);
  Paysage = Creer<TZvRadioButton>(u"Paysage"_s, GBOrientation, ZvSkinImprimanteListeDesign_RS_Paysage.Chaine());
  Paysage->SetAutoSize(true);
  Placer(Paysage, 10, 20);
  // The pictures keep the position given, under the caption already.
  for (auto [Image, Nom, Ressource, Top] : {std::tuple{&ImagePortrait, u"ImagePortrait"_s, u"ImpPortrait"_s, 17},
                                            {&ImagePaysage, u"ImagePaysage"_s, u"ImpPaysage"_s, 40}}) {
    *Image = Creer<TZvImage>(Nom, GBOrientation);
    (*Image)->SetGraphique(*ChargerPngRessource(Ressource));
    (*Image)->SetLeft(100);
    (*Image)->SetTop(Top);
  }

  GBMarges = Creer<TZvCustomGroupBox>(u"GBMarges"_s, CadreMMP, ZvSkinImprimanteListeDesign_RS_Marges.Chaine());
  GBMarges->SetAlign(TAlign::alRight);
  GBMarges->SetWidth(200);
  GBMarges->Margins() = {5, 0, 0, 0};
  GBMarges->SetAlignWithMargins(true);
  // Each row holds the address of a member pointer, so the loop both creates the label and assigns
  // the member. Adding a label means adding a row with its position.
  const std::tuple<TZvLabel**, String, const TChaineRessource*, Integer, Integer> Libelles[] = {
      {&Haut, u"Haut"_s, &ZvSkinImprimanteListeDesign_RS_Haut, 10, 2},
      {&Bas, u"Bas"_s, &ZvSkinImprimanteListeDesign_RS_Bas, 10, 22},
      {&Gauche, u"Gauche"_s, &ZvSkinImprimanteListeDesign_RS_Gauche, 95, 2},
      {&Droite, u"Droite"_s, &ZvSkinImprimanteListeDesign_RS_Droite, 95, 22}};
  for (const auto& [Label, Nom, Texte, Left, Top] : Libelles) {
    *Label = Creer<TZvLabel>(Nom, GBMarges, Texte->Chaine());
    Placer(*Label, Left, Top);
  }
  // Same two-by-two grid as the labels. Each edit sits 2 higher than its label, for example 20
  // against 22 for the bottom margin.
  const std::tuple<TZvNumericEdit**, String, Integer, Integer> Marges[] = {{&EHaut, u"EHaut"_s, 45, 0},
                                                                           {&EBas, u"EBas"_s, 45, 20},
                                                                           {&EGauche, u"EGauche"_s, 147, 0},
                                                                           {&EDroite, u"EDroite"_s, 147, 20}};
  // All four margins share one format: a decimal value from 0 to 99 with two decimals.
  for (const auto& [Edit, Nom, Left, Top] : Marges) {
    *Edit = Creer<TZvNumericEdit>(Nom, GBMarges);
    (*Edit)->SetValueType(TypeValueType::vtFloat);
    (*Edit)->SetMinValue(0.0);
    (*Edit)->SetMaxValue(99.0);
    (*Edit)->SetDecimal(2);
    (*Edit)->SetShowDigits(true);
    (*Edit)->SetWidth(33);
    Placer(*Edit, Left, Top);
  }
  CreerTitrePage();
  // Set last, once the controls of CreerTitrePage exist too, so the flag is never true while the
  // tab is half built.
  FOngletMiseEnPageAffiche = true;
}

// Stacks three rows of 23 in a group 104 high, which leaves 35 for the caption and frame. The
// literal French captions given here are replaced by resource texts in
// AppliquerLibellesMiseEnPage.
void TZvSkinImprimanteListeDesign::CreerTitrePage() {
  GBTitrePage = Creer<TZvCustomGroupBox>(u"GBTitrePage"_s, this, u"Entête et pied de page"_s);
  GBTitrePage->SetAlign(TAlign::alTop);
  GBTitrePage->SetHeight(104);
  // Reads GBTitrePage when called, so the group must be assigned before the first row is made.
  const auto Ligne = [this](const String& ANom) {
    auto* const Panneau = Creer<TZvCustomSkinPanel>(ANom, GBTitrePage);
    Panneau->SetAlign(TAlign::alTop);
    Panneau->SetHeight(23);
    return Panneau;
  };
  // The left margin only counts because SetAlignWithMargins is switched on; both settings have to
  // stay together.
  const auto Aligner = [](TControl* AControle, TAlign AAlign, Integer AMargeGauche) {
    AControle->SetAlign(AAlign);
    AControle->Margins() = {AMargeGauche, 0, 0, 0};
    AControle->SetAlignWithMargins(true);
  };
  PanelEntete = Ligne(u"PanelEntete"_s);
  ImpressionEntete = Creer<TZvLabel>(u"ImpressionEntete"_s, PanelEntete, u"Entête :"_s);
  Aligner(ImpressionEntete, TAlign::alLeft, 8);
  const std::tuple<TZvCheckBox**, String, const TChaineRessource*> Cases[] = {
      {&ImpressionDateEtHeure, u"ImpressionDateEtHeure"_s, &ZvSkinImprimanteListeDesign_RS_DateHeure},
      {&ImpressionNumeroPage, u"ImpressionNumeroPage"_s, &ZvSkinImprimanteListeDesign_RS_NumeroPage},
      {&AvecNomBase, u"AvecNomBase"_s, &ZvSkinImprimanteListeDesign_RS_NomBase},
      {&ImpressionNomEtablissement, u"ImpressionNomEtablissement"_s, &ZvSkinImprimanteListeDesign_RS_NomEtablissement}};
  for (const auto& [Case, Nom, Texte] : Cases) {
    *Case = Creer<TZvCheckBox>(Nom, PanelEntete, Texte->Chaine());
    (*Case)->SetAutoSize(true);
    Aligner(*Case, TAlign::alLeft, 6);
  }
  // Fixes the order of the header row, label first. It is done once here, as ArrangerEntetePied
  // does not reorder the contents of this row.
  OrdonnerControlesAlignes(
      {ImpressionEntete, ImpressionDateEtHeure, ImpressionNumeroPage, AvecNomBase, ImpressionNomEtablissement});

  // Makes a box without a caption, since the label created before it already names the row.
  const auto Case = [this, &Aligner](const String& ANom, TWinControl* AParent) {
    auto* const Resultat = Creer<TZvCheckBox>(ANom, AParent);
    Resultat->SetWidth(20);
    Resultat->SetAutoSize(true);
    Resultat->SetWordWrap(true);
    Aligner(Resultat, TAlign::alLeft, 5);
    return Resultat;
  };
  const auto Edit = [this, &Aligner](const String& ANom, TWinControl* AParent, Integer AMargeGauche) {
    auto* const Resultat = Creer<TZvEdit>(ANom, AParent);
    Resultat->SetWidth(200);
    Resultat->SetMaxLength(LongueurTitreEtPied);
    Aligner(Resultat, TAlign::alLeft, AMargeGauche);
    return Resultat;
  };
  const auto Choix = [this, &Aligner](const String& ANom, TWinControl* AParent) {
    auto* const Resultat = Creer<TZvComboBox>(ANom, AParent);
    Resultat->SetStyle(TComboBoxStyle::csDropDownList);
    Resultat->SetSorted(true);
    Resultat->SetWidth(90);
    Aligner(Resultat, TAlign::alRight, 5);
    return Resultat;
  };
  PanelTitrePage = Ligne(u"PanelTitrePage"_s);
  ImpressionTitreDePage =
      Creer<TZvLabel>(u"ImpressionTitreDePage"_s, PanelTitrePage, ZvSkinImprimanteListeDesign_RS_TitreDePage.Chaine());
  Aligner(ImpressionTitreDePage, TAlign::alLeft, 8);
  ChkTitre = Case(u"ChkTitre"_s, PanelTitrePage);
  ETitre = Edit(u"ETitre"_s, PanelTitrePage, 5);
  ChoixEnteteEtablissement = Choix(u"ChoixEnteteEtablissement"_s, PanelTitrePage);
  FLblChoixEnteteEtab = Creer<TZvLabel>(u"FLblChoixEnteteEtab"_s, PanelTitrePage, u"Entête établissement :"_s);
  Aligner(FLblChoixEnteteEtab, TAlign::alRight, 5);

  PanelPiedDePage = Ligne(u"PanelPiedDePage"_s);
  ImpressionPiedDePage =
      Creer<TZvLabel>(u"ImpressionPiedDePage"_s, PanelPiedDePage, ZvSkinImprimanteListeDesign_RS_PiedDePage.Chaine());
  Aligner(ImpressionPiedDePage, TAlign::alLeft, 8);
  ChkPied = Case(u"ChkPied"_s, PanelPiedDePage);
  EPied = Edit(u"EPied"_s, PanelPiedDePage, 6);
  ChoixPiedDePagePersonnalise = Choix(u"ChoixPiedDePagePersonnalise"_s, PanelPiedDePage);
  FLblChoixPied = Creer<TZvLabel>(u"FLblChoixPied"_s, PanelPiedDePage, u"Pied personnalisé :"_s);
  Aligner(FLblChoixPied, TAlign::alRight, 5);
  // Has to stay at the end: it dereferences the labels, combos, edits and panels of all three
  // rows.
  ArrangerEntetePied();
}

// Puts the controls back in their intended order. It runs after creation and again each time a row
// is shown or hidden, so it must give the same result when repeated.
void TZvSkinImprimanteListeDesign::ArrangerEntetePied() {
  FLblChoixPied->SetAlign(TAlign::alRight);
  ChoixPiedDePagePersonnalise->SetAlign(TAlign::alRight);
  FLblChoixEnteteEtab->SetAutoSize(true);
  FLblChoixPied->SetAutoSize(true);
  // The right-aligned pairs name the combo before its label, while the left-aligned rows below
  // start with the label. Swapping a pair would change which control comes first.
  OrdonnerControlesAlignes({ChoixPiedDePagePersonnalise, FLblChoixPied});
  ChoixEnteteEtablissement->SetAlign(TAlign::alRight);
  FLblChoixEnteteEtab->SetAlign(TAlign::alRight);
  OrdonnerControlesAlignes({ChoixEnteteEtablissement, FLblChoixEnteteEtab});
  OrdonnerControlesAlignes({ImpressionPiedDePage, ChkPied, EPied});
  OrdonnerControlesAlignes({ImpressionTitreDePage, ChkTitre, ETitre});
  // Rows are listed as header, title, footer, whether or not they are currently visible.
  OrdonnerControlesAlignes({PanelEntete, PanelTitrePage, PanelPiedDePage});
}

// Rebuilds each caption from its resource and not from the current text, so calling it again does
// not pile up spaces or colons. Group captions get one space on either side.
void TZvSkinImprimanteListeDesign::AppliquerLibellesMiseEnPage() {
  const auto Groupe = [](const TChaineRessource& ATexte) { return u' ' + ATexte.Chaine() + u' '; };
  GBPolice->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_Police));
  GBOrientation->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_Orientation));
  GBMarges->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_Marges));
  GBTitrePage->SetCaption(Groupe(ZvSkinImprimanteListeDesign_RS_EntetePied));
  ImpressionEntete->SetCaption(ZvSkinImprimanteListeDesign_RS_Entete.Chaine() + u" :"_s);
  FLblChoixEnteteEtab->SetCaption(ZvSkinImprimanteListeDesign_RS_ChoixEntete.Chaine());
  FLblChoixPied->SetCaption(ZvSkinImprimanteListeDesign_RS_ChoixPied.Chaine());
}

// Without a printer handle the list stays empty and nothing is selected.
void TZvSkinImprimanteListeDesign::RemplirPolices() {
  QStringList Polices;
  // The printers of the system print with the system's fonts.
  if (TConvertisseurUnitesImp::GetPrinterHandle()) Polices = QFontDatabase::families();
  EFont->SetItems(Polices);
  const Integer Arial = EFont->GetItems().indexOf(u"Arial"_s);
  // Prefers the exact name "Arial", then the first font, and falls back to -1 when the combo is
  // empty.
  EFont->SetItemIndex(Arial >= 0 ? Arial : (EFont->GetCount() > 0 ? 0 : -1));
}

// Lists every size from the minimum to the maximum, both included. The limit setters do not refill
// the combo, so this must be called after they change. With 6 to 12, size 8 is at index 8 - 6 = 2;
// with 10 to 14, size 8 is absent and index 0 selects 10.
void TZvSkinImprimanteListeDesign::RemplirTaillesPolice() {
  QStringList Tailles;
  for (Integer I = FTailleFontMin; I <= FTailleFontMax; ++I)
    Tailles << String::number(I);
  ETailleFont->SetItems(Tailles);
  // Tested first because a reversed range yields an empty list, where index 0 would not exist.
  if (FTailleFontMax < FTailleFontMin)
    ETailleFont->SetItemIndex(-1);
  else if (FTailleFontMax < TailleFontParDefaut || FTailleFontMin > TailleFontParDefaut)
    ETailleFont->SetItemIndex(0);
  else
    ETailleFont->SetItemIndex(TailleFontParDefaut - FTailleFontMin);
}

// Ignores values outside 1 to 39, then stops at the current maximum: with a maximum of 20, asking
// for 25 stores 20. To move both limits up, set the maximum first.
void TZvSkinImprimanteListeDesign::SetTailleFontMin(Integer AValeur) {
  if (AValeur < 1 || AValeur > TailleFontPlafond) return;
  FTailleFontMin = std::min(AValeur, FTailleFontMax);
}

// Mirror of the minimum: with a minimum of 10, asking for 6 stores 10. To move both limits down,
// set the minimum first.
void TZvSkinImprimanteListeDesign::SetTailleFontMax(Integer AValeur) {
  if (AValeur < 1 || AValeur > TailleFontPlafond) return;
  FTailleFontMax = std::max(AValeur, FTailleFontMin);
}

// The frame stays visible as long as one of its three groups is wanted. It reads the flags, so
// each setter must store its flag before calling this.
void TZvSkinImprimanteListeDesign::MajCadreMMP() {
  CadreMMP->SetVisible(FAvecChoixOrientation || FAvecChoixMarges || FAvecChoixPolice);
}

// The group is touched only when the flag changes, which relies on the flag and the group's
// visibility agreeing beforehand. The frame is refreshed in either case.
void TZvSkinImprimanteListeDesign::SetAvecChoixOrientation(bool AValeur) {
  if (AValeur != FAvecChoixOrientation) {
    FAvecChoixOrientation = AValeur;
    GBOrientation->SetVisible(AValeur);
  }
  MajCadreMMP();
}

void TZvSkinImprimanteListeDesign::SetAvecChoixMarges(bool AValeur) {
  if (AValeur != FAvecChoixMarges) {
    FAvecChoixMarges = AValeur;
    GBMarges->SetVisible(AValeur);
  }
  MajCadreMMP();
}

// Unlike the two setters above, applies the value even when the flag already holds it.
void TZvSkinImprimanteListeDesign::SetAvecChoixPolice(bool AValeur) {
  FAvecChoixPolice = AValeur;
  GBPolice->SetVisible(AValeur);
  MajCadreMMP();
}

// No separate flag exists for the three rows: the visibility of the panel is itself the stored
// option.
bool TZvSkinImprimanteListeDesign::GetAvecChoixInfosPageEntete() const { return PanelEntete->GetVisible(); }

// An unchanged value returns early and costs no new layout. Otherwise visibility changes first,
// and ArrangerEntetePied comes last to restore the row order.
void TZvSkinImprimanteListeDesign::SetAvecChoixInfosPageEntete(bool AValeur) {
  if (AValeur == PanelEntete->GetVisible()) return;
  PanelEntete->SetVisible(AValeur);
  ArrangerControles();
  ArrangerEntetePied();
}

bool TZvSkinImprimanteListeDesign::GetAvecChoixInfosPageTitreDePage() const { return PanelTitrePage->GetVisible(); }

// When the title row is shown again, the final reordering puts it back between the header and the
// footer.
void TZvSkinImprimanteListeDesign::SetAvecChoixInfosPageTitreDePage(bool AValeur) {
  if (AValeur == PanelTitrePage->GetVisible()) return;
  PanelTitrePage->SetVisible(AValeur);
  ArrangerControles();
  ArrangerEntetePied();
}

bool TZvSkinImprimanteListeDesign::GetAvecChoixInfosPagePiedDePage() const { return PanelPiedDePage->GetVisible(); }

// Follows the same sequence as the other two rows; a change to one of these setters normally
// belongs in all three.
void TZvSkinImprimanteListeDesign::SetAvecChoixInfosPagePiedDePage(bool AValeur) {
  if (AValeur == PanelPiedDePage->GetVisible()) return;
  PanelPiedDePage->SetVisible(AValeur);
  ArrangerControles();
  ArrangerEntetePied();
}
