/*
 * Lets the user enter IP addresses as a block, made of an address and a prefix length, or as a
 * range that is converted into blocks. Block mode works on FBloc and range mode on FPlage; an
 * entry in one leaves the other unchanged. A click on an edit goes through Saisir and LireAdresse,
 * then updates the value of that mode and its display, and enables FBtnValider. The caller may
 * call InitialiserDepuisBloc before showing the dialog, and calls AjouterBlocs after mrOk to merge
 * the result of the mode shown.
 */
#include "console/adressesip/FicheAjoutePlageIP.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvListBox.h"
#include "controles/controles/saisies/SaisieSurPlace.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "application/I_MessageSimple.h"

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 520;
constexpr Integer HauteurClient = 255;
constexpr Integer HauteurBoutons = 30;
constexpr Integer LargeurBouton = 75;
constexpr Integer LargeurAdresse = 260;
// Room for a full IPv6 text: 8 groups of 4 digits and 7 colons make 39 characters.
constexpr Integer LongueurMaxAdresse = 39;
constexpr Integer MargeGauche = 5;

// Parts the columns of an IPv4 mask text. A comment that contained it would be cut there by
// DessinerMasque.
const QChar Separateur = u';';

// All bits set, so that keeping the first N bits of it gives the mask of prefix N.
TBytes AdresseMaximale(qsizetype ALongueur) { return TBytes(ALongueur, char(0xFF)); }

void Italique(TZvLabel* ALabel) {
  TFont Police = ALabel->Font();
  Police.SetStyle(TFontStyles{TFontStyle::fsItalic});
  ALabel->SetFont(Police);
}

// Of the same family and ordered.
bool Precede(const TBytes& A, const TBytes& B) { return A.size() == B.size() && CompareAdressesIp(A, B) <= 0; }

}  // namespace

TFicheAjoutePlageIP::TFicheAjoutePlageIP(TComponent* AOwner)
    : TZvSkinForm(AOwner),
      FRadioBloc(new TZvRadioButton(this)),
      FRadioPlage(new TZvRadioButton(this)),
      FPanelBloc(new TZvSkinPanel(this)),
      FEditBlocDebut(new TZvPanelEdit(this)),
      FComboMasque(new TZvComboBox(this)),
      FLabelDescription(new TZvLabel(this)),
      FPanelPlage(new TZvSkinPanel(this)),
      FEditPlageDebut(new TZvPanelEdit(this)),
      FEditPlageFin(new TZvPanelEdit(this)),
      FLabelBlocsPlage(new TZvLabel(this)),
      FListeBlocsPlage(new TZvListBox(this)),
      FBtnValider(new TZvButton(this)),
      FBtnAnnuler(new TZvButton(this)) {
  SetName(u"FicheAjoutePlageIP"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetCaption(FicheAjoutePlageIP_RS_Titre.Chaine());
  SetWidth(AdapterDPIEcran(LargeurClient));
  SetHeight(AdapterDPIEcran(HauteurClient + HauteurBoutons));
  // Built once, since RemplirMasques picks its lines from these tables at each address entered.
  ConstruireTextesMasques();

  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetParent(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBoutons));
  PanelBoutons->SetAlign(TAlign::alBottom);
  for (TZvButton* const Bouton : {FBtnAnnuler, FBtnValider}) {
    Bouton->SetParent(PanelBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FBtnValider->SetCaption(FicheAjoutePlageIP_RS_Valider.Chaine());
  FBtnValider->SetModalResult(mrOk);
  // There is nothing to return until an address is read; RemplirMasques and AfficherBlocsDeLaPlage
  // enable it.
  FBtnValider->SetEnabled(false);
  FBtnAnnuler->SetCaption(FicheAjoutePlageIP_RS_Annuler.Chaine());
  FBtnAnnuler->SetCancel(true);
  FBtnAnnuler->SetModalResult(mrCancel);

  auto* const PanelRadios = new TZvSkinPanel(this);
  PanelRadios->SetParent(this);
  PanelRadios->SetHeight(AdapterDPIEcran(26));
  PanelRadios->SetAlign(TAlign::alTop);
  FRadioBloc->SetParent(PanelRadios);
  FRadioBloc->SetCaption(FicheAjoutePlageIP_RS_ParBloc.Chaine());
  FRadioBloc->SetBounds(AdapterDPIEcran(MargeGauche), AdapterDPIEcran(4), AdapterDPIEcran(90), AdapterDPIEcran(18));
  FRadioPlage->SetParent(PanelRadios);
  FRadioPlage->SetCaption(FicheAjoutePlageIP_RS_ParPlage.Chaine());
  FRadioPlage->SetBounds(FRadioBloc->Left() + FRadioBloc->Width() + AdapterDPIEcran(5), AdapterDPIEcran(4),
                         AdapterDPIEcran(90), AdapterDPIEcran(18));
  // Checked before the handlers are attached, so that this first choice cannot run SetModePlage
  // while the panels are not yet placed.
  FRadioBloc->SetChecked(true);
  FRadioBloc->OnClick = [this](TObject*) { SetModePlage(false); };
  FRadioPlage->OnClick = [this](TObject*) { SetModePlage(true); };

  // Each panel fills the client area; one shows at a time.
  const Integer Gauche = AdapterDPIEcran(MargeGauche);
  // The control keeps its own height; a control that needs another one gets it after this call.
  const auto Placer = [](TControl* AControle, TWinControl* AParent, Integer AGauche, Integer AHaut, Integer ALargeur) {
    AControle->SetParent(AParent);
    AControle->SetBounds(AGauche, AHaut, ALargeur, AControle->Height());
  };
  for (TZvSkinPanel* const Panel : {FPanelBloc, FPanelPlage}) {
    Panel->SetParent(this);
    Panel->SetAlign(TAlign::alClient);
  }
  auto* const LabelBloc = new TZvLabel(this);
  LabelBloc->SetCaption(FicheAjoutePlageIP_RS_SaisirBloc.Chaine());
  Placer(LabelBloc, FPanelBloc, Gauche, AdapterDPIEcran(8), AdapterDPIEcran(300));
  auto* const LabelAdresse = new TZvLabel(this);
  LabelAdresse->SetCaption(FicheAjoutePlageIP_RS_PremiereAdresseBloc.Chaine());
  Italique(LabelAdresse);
  Placer(LabelAdresse, FPanelBloc, Gauche, AdapterDPIEcran(32), AdapterDPIEcran(LargeurAdresse));
  auto* const LabelMasque = new TZvLabel(this);
  LabelMasque->SetCaption(FicheAjoutePlageIP_RS_Masque.Chaine());
  Italique(LabelMasque);
  Placer(LabelMasque, FPanelBloc, Gauche + AdapterDPIEcran(LargeurAdresse + 20), AdapterDPIEcran(32),
         AdapterDPIEcran(200));
  Placer(FEditBlocDebut, FPanelBloc, Gauche, AdapterDPIEcran(50), AdapterDPIEcran(LargeurAdresse));
  FEditBlocDebut->SetHint(FicheAjoutePlageIP_RS_HintPremiereAdresseBloc.Chaine());
  FEditBlocDebut->SetShowHint(true);
  auto* const Barre = new TZvLabel(this);
  Barre->SetCaption(u"/"_s);
  Placer(Barre, FPanelBloc, Gauche + AdapterDPIEcran(LargeurAdresse + 6), AdapterDPIEcran(52), AdapterDPIEcran(10));
  Placer(FComboMasque, FPanelBloc, Gauche + AdapterDPIEcran(LargeurAdresse + 20), AdapterDPIEcran(50),
         AdapterDPIEcran(200));
  // The items are drawn by the handlers below, because an IPv4 line is one string shown in up to
  // three columns.
  FComboMasque->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
  FComboMasque->SetHint(FicheAjoutePlageIP_RS_HintMasque.Chaine());
  FComboMasque->SetEnabled(false);
  FComboMasque->OnSelect = [this](TObject*) { AppliquerMasque(); };
  FComboMasque->OnCalcItemWidth = [this](TWinControl*, TCanvas& ACanvas, Integer AIndex) {
    return CalculerLargeur(ACanvas, AIndex);
  };
  FComboMasque->OnComboBoxDrawItem = [this](TWinControl*, TCanvas& ACanvas, Integer AIndex, Integer, Integer,
                                            const TRect& ARect,
                                            TOwnerDrawState) { DessinerMasque(ACanvas, AIndex, ARect, false); };
  // The closed box passes true, which limits an IPv4 line to its prefix.
  FComboMasque->OnClosedBoxDrawItem = [this](TWinControl*, TCanvas& ACanvas, Integer AIndex, Integer, Integer,
                                             const TRect& ARect,
                                             TOwnerDrawState) { DessinerMasque(ACanvas, AIndex, ARect, true); };
  Placer(FLabelDescription, FPanelBloc, Gauche, AdapterDPIEcran(84), AdapterDPIEcran(LargeurClient - 20));
  FLabelDescription->SetVisible(false);

  auto* const LabelPlage = new TZvLabel(this);
  LabelPlage->SetCaption(FicheAjoutePlageIP_RS_SaisirPlage.Chaine());
  Placer(LabelPlage, FPanelPlage, Gauche, AdapterDPIEcran(8), AdapterDPIEcran(300));
  auto* const LabelDebut = new TZvLabel(this);
  LabelDebut->SetCaption(FicheAjoutePlageIP_RS_PremiereAdressePlage.Chaine());
  Italique(LabelDebut);
  Placer(LabelDebut, FPanelPlage, Gauche, AdapterDPIEcran(32), AdapterDPIEcran(LargeurAdresse));
  auto* const LabelFin = new TZvLabel(this);
  LabelFin->SetCaption(FicheAjoutePlageIP_RS_DerniereAdressePlage.Chaine());
  Italique(LabelFin);
  Placer(LabelFin, FPanelPlage, Gauche, AdapterDPIEcran(76), AdapterDPIEcran(LargeurAdresse));
  Placer(FEditPlageDebut, FPanelPlage, Gauche, AdapterDPIEcran(50), AdapterDPIEcran(LargeurAdresse));
  FEditPlageDebut->SetHint(FicheAjoutePlageIP_RS_HintPremiereAdressePlage.Chaine());
  FEditPlageDebut->SetShowHint(true);
  Placer(FEditPlageFin, FPanelPlage, Gauche, AdapterDPIEcran(94), AdapterDPIEcran(LargeurAdresse));
  FEditPlageFin->SetHint(FicheAjoutePlageIP_RS_HintDerniereAdressePlage.Chaine());
  // The last address can be entered only once a first one is held; AfficherBlocsDeLaPlage then
  // enables this edit.
  FEditPlageFin->SetEnabled(false);
  FLabelBlocsPlage->SetCaption(FicheAjoutePlageIP_RS_PlageConvertie.Chaine());
  Placer(FLabelBlocsPlage, FPanelPlage, Gauche + AdapterDPIEcran(LargeurAdresse + 20), AdapterDPIEcran(32),
         AdapterDPIEcran(220));
  Placer(FListeBlocsPlage, FPanelPlage, Gauche + AdapterDPIEcran(LargeurAdresse + 20), AdapterDPIEcran(50),
         AdapterDPIEcran(220));
  FListeBlocsPlage->SetHeight(AdapterDPIEcran(150));
  FListeBlocsPlage->SetEnabled(false);
  for (TControl* const Controle : std::initializer_list<TControl*>{FLabelBlocsPlage, FListeBlocsPlage})
    Controle->SetVisible(false);

  FEditBlocDebut->OnClick = [this](TObject*) {
    String Texte = FEditBlocDebut->GetCaption();
    if (Saisir(FEditBlocDebut, Texte)) SaisirAdresseBloc(Texte);
  };
  // Both edits share this handler. Edit is captured by value, so each closure keeps its own
  // control, and the comparison tells which end of the range was entered.
  for (TZvPanelEdit* const Edit : {FEditPlageDebut, FEditPlageFin})
    Edit->OnClick = [this, Edit](TObject*) {
      String Texte = Edit->GetCaption();
      if (Saisir(Edit, Texte)) SaisirAdressePlage(Texte, Edit == FEditPlageFin);
    };
  // This panel's visibility is the mode itself, as read by EstModePlage: hiding it opens the
  // dialog in block mode, in agreement with the radio button checked above.
  FPanelPlage->SetVisible(false);
}

// Fills the two tables so that the index is the prefix length: 33 entries for IPv4, 0 to 32, and
// 129 for IPv6, 0 to 128.
void TFicheAjoutePlageIP::ConstruireTextesMasques() {
  const std::array<std::pair<Integer, const TChaineRessource*>, 5> Commentaires{
      {{0, &FicheAjoutePlageIP_RS_ToutesLesAdresses},
       {8, &FicheAjoutePlageIP_RS_ClasseA},
       {16, &FicheAjoutePlageIP_RS_ClasseB},
       {24, &FicheAjoutePlageIP_RS_ClasseC},
       {32, &FicheAjoutePlageIP_RS_CetteAdresse}}};
  for (Integer I = 0; I <= 32; ++I) {
    TypeBlocIp Masque;
    Masque.InitialiserDepuisPrefixe(AdresseMaximale(4), I);
    String Texte = u'/' + String::number(I) + Separateur +
                   AdresseIpEnChaine(Masque.Plage.Debut, TypeFormatIPv6::fiCompact);
    for (const auto& [Prefixe, Commentaire] : Commentaires)
      if (Prefixe == I) Texte += Separateur + Commentaire->Chaine();
    FTextesMasquesIPv4[size_t(I)] = Texte;
  }
  for (Integer I = 0; I <= 128; ++I)
    FTextesMasquesIPv6[size_t(I)] = u'/' + String::number(I);
}

// Loads the block into both modes, so that a switch to range mode starts from the same addresses.
// The list of converted blocks is not filled here but by SetModePlage, when the range is first
// shown.
void TFicheAjoutePlageIP::InitialiserDepuisBloc(const TypeBlocIp& ABloc) {
  FBloc = ABloc;
  FPlage = ABloc.Plage;
  FEditBlocDebut->SetCaption(AdresseIpEnChaine(ABloc.Plage.Debut, TypeFormatIPv6::fiCompact));
  FEditPlageDebut->SetCaption(AdresseIpEnChaine(ABloc.Plage.Debut, TypeFormatIPv6::fiCompact));
  FEditPlageFin->SetCaption(AdresseIpEnChaine(ABloc.Plage.Fin, TypeFormatIPv6::fiCompact));
  // Comes after FBloc is set, because RemplirMasques takes the address family from it.
  RemplirMasques(ABloc.NombreBits, LongueurPrefixeMasque(ABloc.Plage.Debut));
}

// Merges the entry into the blocks of AEdition but leaves its count, names and hints as they were;
// the caller rebuilds them.
void TFicheAjoutePlageIP::AjouterBlocs(TypeEditionBlocsIp& AEdition) const {
  // Only the mode shown counts: a value entered in the other one is dropped.
  const TypeBlocsIp Nouveaux = EstModePlage() ? BlocsIpDepuisPlage(FPlage) : TypeBlocsIp{FBloc};
  // The merge wants each list in the order of the first addresses.
  TypeBlocsIp Anciens = AEdition.BlocsIp;
  // A copy is sorted, and blocks with the same first address keep their relative order.
  std::stable_sort(Anciens.begin(), Anciens.end(), [](const TypeBlocIp& A, const TypeBlocIp& B) {
    return CompareAdressesIp(A.Plage.Debut, B.Plage.Debut) < 0;
  });
  AEdition.BlocsIp = UnionBlocsIp(Anciens, Nouveaux);
}

// ATexte goes in as the current caption and comes out as the trimmed entry. True only for a
// confirmed text that is neither empty nor the same as before.
bool TFicheAjoutePlageIP::Saisir(TZvPanelEdit* AEdit, String& ATexte) {
  const String Avant = ATexte;
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (!SaisirSurPlace(AEdit, LongueurMaxAdresse, true, true, nullptr, Touche, ATexte)) return false;
  ATexte = ATexte.trimmed();
  // Retyping the same address, even with spaces around it, counts as no change. Otherwise
  // SaisirAdresseBloc would put the prefix already chosen back to the full length.
  return !ATexte.isEmpty() && ATexte != Avant;
}

// AAdresse is to be used only when this returns true. On false the error has been shown, and the
// callers return before changing a field, so the previous entry stays.
bool TFicheAjoutePlageIP::LireAdresse(const String& ATexte, TBytes& AAdresse) {
  if (!ATexte.isEmpty() && TryChaineEnAdresseIp(ATexte, AAdresse)) return true;
  AfficherErreur(FicheAjoutePlageIP_RS_AdresseInvalide.Chaine(), String());
  return false;
}

void TFicheAjoutePlageIP::SaisirAdresseBloc(const String& ATexte) {
  TBytes Adresse;
  if (!LireAdresse(ATexte, Adresse)) return;
  // The caption is rewritten from the bytes read, so different spellings of an address look the
  // same.
  FEditBlocDebut->SetCaption(AdresseIpEnChaine(Adresse, TypeFormatIPv6::fiCompact));
  const Integer Bits = Integer(8 * Adresse.size());
  FBloc.InitialiserDepuisPrefixe(Adresse, Bits);
  RemplirMasques(Bits, LongueurPrefixeMasque(Adresse));
}

// Offers the prefixes from the longest down to APrefixeMinimal and selects APrefixe, which must
// lie between these two for the index to fall inside the list. FBloc must already hold an address,
// as its size gives the family.
void TFicheAjoutePlageIP::RemplirMasques(Integer APrefixe, Integer APrefixeMinimal) {
  const Integer Maximum = Integer(8 * FBloc.Plage.Debut.size());
  QStringList Textes;
  for (Integer Prefixe = Maximum; Prefixe >= APrefixeMinimal; --Prefixe)
    Textes << (Maximum == 32 ? FTextesMasquesIPv4[size_t(Prefixe)] : FTextesMasquesIPv6[size_t(Prefixe)]);
  FComboMasque->SetItems(Textes);
  FComboMasque->SetEnabled(true);
  FComboMasque->SetShowHint(true);
  FBtnValider->SetEnabled(true);
  FLabelDescription->SetVisible(true);
  // Item 0 is the longest prefix, so the index is the distance from it: /24 in IPv4 is item 32 -
  // 24 = 8. AppliquerMasque does the reverse.
  FComboMasque->SetItemIndex(Maximum - APrefixe);
  AppliquerMasque();
}

// Has the same effect as a choice by the user; AIndex counts from the longest prefix, not from 0
// bits.
void TFicheAjoutePlageIP::ChoisirMasque(Integer AIndex) {
  FComboMasque->SetItemIndex(AIndex);
  AppliquerMasque();
}

void TFicheAjoutePlageIP::AppliquerMasque() {
  const Integer Index = FComboMasque->GetItemIndex();
  // Without a selected item or an address there is no block to compute, and the present one is
  // kept.
  if (Index < 0 || FBloc.Plage.Debut.isEmpty()) return;
  // A copy, because the call below rewrites FBloc and would otherwise read its address from the
  // object being changed.
  const TBytes Debut = FBloc.Plage.Debut;
  // Index 8 on a 4-byte address gives 32 - 8 = 24 bits.
  FBloc.InitialiserDepuisPrefixe(Debut, Integer(8 * Debut.size()) - Index);
  FLabelDescription->SetCaption(DecrireBlocIp(FBloc));
}

// Changes one end of FPlage and keeps both ends of one family and in order, which the conversion
// into blocks relies on. Equal ends are accepted as a range of one address.
void TFicheAjoutePlageIP::SaisirAdressePlage(const String& ATexte, bool AFin) {
  TBytes Adresse;
  if (!LireAdresse(ATexte, Adresse)) return;
  // The other end follows when the range would be inverted or mix the families.
  if (AFin) {
    FPlage.Fin = Adresse;
    if (!Precede(FPlage.Debut, Adresse)) FPlage.Debut = Adresse;
  } else {
    FPlage.Debut = Adresse;
    if (!Precede(Adresse, FPlage.Fin)) FPlage.Fin = Adresse;
  }
  // Both captions are written, since the end that was not edited may have moved.
  FEditPlageDebut->SetCaption(AdresseIpEnChaine(FPlage.Debut, TypeFormatIPv6::fiCompact));
  FEditPlageFin->SetCaption(AdresseIpEnChaine(FPlage.Fin, TypeFormatIPv6::fiCompact));
  AfficherBlocsDeLaPlage();
}

void TFicheAjoutePlageIP::AfficherBlocsDeLaPlage() {
  FListeBlocsPlage->SetItems({});
  // Testing one end is enough, as both are filled together. Without a range FBtnValider keeps its
  // state, which SetModePlage has just set to disabled.
  if (FPlage.Debut.isEmpty()) return;
  QStringList Textes;
  for (const TypeBlocIp& Bloc : BlocsIpDepuisPlage(FPlage))
    Textes << BlocIpEnChaine(Bloc, TypeFormatIPv6::fiCompact);
  FListeBlocsPlage->SetItems(Textes);
  FListeBlocsPlage->SetVisible(true);
  FLabelBlocsPlage->SetVisible(true);
  FBtnValider->SetEnabled(true);
  FEditPlageFin->SetEnabled(true);
  FEditPlageFin->SetShowHint(true);
}

void TFicheAjoutePlageIP::SetModePlage(bool APlage) {
  // Comes before the conversion at the end, which enables the button again when a range is already
  // held.
  FBtnValider->SetEnabled(false);
  FRadioBloc->SetCheckedInterne(!APlage);
  FRadioPlage->SetCheckedInterne(APlage);
  FPanelBloc->SetVisible(!APlage);
  FPanelPlage->SetVisible(APlage);
  // A range loaded by InitialiserDepuisBloc has not been converted yet, so its blocks are listed
  // on the switch.
  if (APlage) AfficherBlocsDeLaPlage();
}

// No separate field holds the mode. AjouterBlocs asks for it after ShowModal has returned, so the
// panels must not be hidden or shown on closing.
bool TFicheAjoutePlageIP::EstModePlage() const { return FPanelPlage->GetVisible(); }

// Returns the width of the drop-down items for the family of the current address. The first call
// measures the texts and also sets the column positions that DessinerMasque reads.
Integer TFicheAjoutePlageIP::CalculerLargeur(TCanvas& ACanvas, Integer) {
  // A width of 0 means not measured yet; later calls reuse the values, so a change of font would
  // not be followed.
  if (FLargeurIPv4 == 0) {
    FMargeGauche = MargeGauche;
    // The trailing spaces in the measured text make the gap before the next column.
    FColonneMasque = FMargeGauche + ACanvas.TextWidth(u"/32   "_s);
    FColonneCommentaire = FColonneMasque + ACanvas.TextWidth(u"255.255.255.255   "_s);
    Integer Commentaire = 0;
    for (const TChaineRessource* const Texte : {&FicheAjoutePlageIP_RS_CetteAdresse, &FicheAjoutePlageIP_RS_ClasseA,
                                                &FicheAjoutePlageIP_RS_ClasseB, &FicheAjoutePlageIP_RS_ClasseC})
      Commentaire = std::max(Commentaire, ACanvas.TextWidth(Texte->Chaine()));
    FLargeurIPv4 = FColonneCommentaire + Commentaire;
    FLargeurIPv6 = MargeGauche + ACanvas.TextWidth(u"/128"_s);
  }
  switch (FBloc.Plage.Debut.size()) {
  case 4: return FLargeurIPv4;
  case 16: return FLargeurIPv6;
  // No address entered yet, so there are no items to measure.
  default: return 0;
  }
}

// Draws one prefix line: a single text for IPv6, or the prefix, mask and comment columns for IPv4.
void TFicheAjoutePlageIP::DessinerMasque(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, bool AFerme) {
  ACanvas.FillRect(ARect);
  const String Texte = FComboMasque->GetItem(AIndex);
  // IPv6 texts hold only the prefix, so there is nothing to split.
  if (FBloc.Plage.Debut.size() != 4) {
    ACanvas.TextOut(ARect.Left + FMargeGauche, ARect.Top, Texte);
    return;
  }
  const QStringList Parties = Texte.split(Separateur);
  ACanvas.TextOut(ARect.Left + FMargeGauche, ARect.Top, Parties.value(0));
  if (AFerme) return;
  ACanvas.TextOut(ARect.Left + FColonneMasque, ARect.Top, Parties.value(1));
  // For a prefix without a comment the split gives two parts, and value(2) returns an empty string
  // where direct indexing would go out of range.
  ACanvas.TextOut(ARect.Left + FColonneCommentaire, ARect.Top, Parties.value(2));
}
