/*
 * Makes the buttons of a list's vertical bar and turns their clicks into list actions or list
 * events. Internal buttons are created on first request from a table of glyphs, while level
 * buttons are rebuilt as a set from the number of levels; both come hidden out of CreerBouton. A
 * level button carries its slot in its tag, from which the click and the export menu work the
 * level out again. The export menu is filled when its button is configured and adjusted at each
 * click. DesactiverBoutons and RestaurerBoutons work as a pair around a period when the bar must
 * not be used.
 */
#include "listes/listes/composant/AscenseursListe.h"

#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "controles/menus/ZvPopupMenu.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "objets/options/OptionsLibrairies.h"
#include "vcl/menus/ActnList.h"

namespace {

// A GlypheBas of 0 means that the button has no glyph of its own for the down state.
struct TypeDescriptionBouton {
  TypeCodeChar Glyphe;
  TypeCodeChar GlypheBas;
};

// Indexed by the value of TypeBoutonInterne, so the rows must stay in the order of that
// enumeration.
constexpr std::array<TypeDescriptionBouton, NombreBoutonsInternes> DescriptionsBoutons{{
    {C_icon_search, 0},
    {C_icon_wrench, 0},
    {C_icon_pencil, 0},
    {C_icon_plus, 0},
    {C_icon_trash, 0},
    {C_icon_fleche_num, C_icon_fleche_num_bas},
    {0xF188, 0},
    {C_icon_percent, 0},
    {C_icon_cumul_liste, C_icon_list},
    {C_icon_copier_liste, 0},
    {C_icon_coller_liste, 0},
    {C_icon_chevron_up, 0},
    {C_icon_chevron_down, 0},
}};

// The glyph of the no-level button: the digit 0.
constexpr TypeCodeChar GlypheSansCumul = 0x30;
constexpr TColor CouleurParDefaut = clNone;

// A hint shown while up and one while down, or one hint alone.
void ConfigurerBouton(TZvFlatBoutonImage* ABouton, TNotifyEvent AClic, const String& ATexte,
                      const String& ATexteBas = String()) {
  ABouton->OnClick = std::move(AClic);
  // An empty second text means one hint for both states. FHintEnfonce is then cleared, so that a
  // button configured again keeps no earlier down text.
  if (ATexteBas.isEmpty()) {
    ABouton->SetHint(ATexte);
    ABouton->FHintRelache = ATexte;
    ABouton->FHintEnfonce.clear();
  } else {
    ABouton->FHintRelache = ATexte;
    ABouton->FHintEnfonce = ATexteBas;
  }
}

}  // namespace

// Level 1 has its own wording and level 3 gives "Réduire / Déployer le 3ème niveau"; outside 1 to
// 10 the result is empty, and so is the button's hint.
String HintNiveauCumul(Integer ANiveau) {
  if (ANiveau == 1) return u"Réduire / Déployer le 1er niveau"_s;
  if (ANiveau >= 2 && ANiveau <= 10) return u"Réduire / Déployer le %1ème niveau"_s.arg(ANiveau);
  return String();
}

// A text, when given, replaces the up glyph, which is why the level buttons can pass 0 for it. The
// button is returned hidden, and the caller shows it once it is configured.
TZvSkinListeBoutonImage* TZvAscenseurVListe::CreerBouton(const String& ANom, TypeCodeChar AGlyphe,
                                                         TypeCodeChar AGlypheBas, bool AFocus, const String& ATexte) {
  auto* const Bouton = new TZvSkinListeBoutonImage(FSkinListe, AFocus);
  const TypeInfoChar Normal =
      ATexte.isEmpty() ? TypeInfoChar::CreateBasic(AGlyphe, CouleurParDefaut, TypePelmFontState::efsNormal,
                                                   TypePelmFontRatio::rNormal)
                       : TypeInfoChar::CreateBaseString(ATexte, CouleurParDefaut, TypePelmFontState::efsNormal);
  const TypeInfoChar Bas = AGlypheBas == 0
                               ? TypeInfoChar::Empty()
                               : TypeInfoChar::CreateBasic(AGlypheBas, CouleurParDefaut, TypePelmFontState::efsNormal,
                                                           TypePelmFontRatio::rNormal);
  Bouton->SetPelmFontChars(Normal, Bas);
  // The underscore keeps names such as "2Cumul" from starting with a digit.
  Bouton->SetName(u"_"_s + ANom);
  Bouton->SetParent(this);
  Bouton->SetShowHint(true);
  Bouton->SetTabStop(false);
  Bouton->SetVisible(false);
  return Bouton;
}

TZvSkinListeBoutonImage* TZvAscenseurVListe::GetBoutonInterne(TypeBoutonInterne ABouton) {
  if (TZvSkinListeBoutonImage* const Existant = Bouton(ABouton)) return Existant;
  const TypeDescriptionBouton& Description = DescriptionsBoutons[std::size_t(ABouton)];
  TZvSkinListeBoutonImage* const Entree = CreerBouton(NomBoutonInterne(ABouton), Description.Glyphe,
                                                      Description.GlypheBas, ABouton != TypeBoutonInterne::bRecherche);
  // The button must be registered before it is configured: RemplirMenuExport finds the export
  // button through Bouton and does nothing when there is none. The reference is weak, so this
  // table does not keep the button alive.
  FBoutons[std::size_t(ABouton)] = Entree->RefFaible();
  ConfigurerBoutonInterne(ABouton, Entree);
  return Entree;
}

void TZvAscenseurVListe::ConfigurerBoutonInterne(TypeBoutonInterne ABouton, TZvSkinListeBoutonImage* AImage) {
  using enum TypeBoutonInterne;
  // These three stay down once clicked. Each has its own value as group, so pressing one does not
  // release another, and AllowAllUp lets a second click release it.
  if (ABouton == bDeploiement || ABouton == bStat || ABouton == bCumulEnListe) {
    AImage->SetAllowAllUp(true);
    AImage->SetGroupIndex(Integer(ABouton));
  }
  auto Clic = [this, ABouton](TObject* ASender) { ClicBoutonInterne(ABouton, ASender); };
  switch (ABouton) {
  case bRecherche: ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_Recherche.Chaine()); break;
  case bCle: ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_Cle.Chaine()); break;
  case bDeploiement:
    ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_Deploiement.Chaine());
    AImage->SetPelmFontRatio(TypePelmFontRatio::rMoyen);
    break;
  case bVisuTableAff: {
    ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_VisuTableAff.Chaine());
    // Starting from the button's current character keeps its glyph and changes the colour alone.
    // TColor puts red in the low byte, so 0x0000FF is red.
    TypeInfoChar Rouge = AImage->GetInfoChar();
    Rouge.FontColor = 0x0000FF;
    AImage->SetPelmFontInfo(Rouge);
    break;
  }
  case bCumulEnListe:
    ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_FamillesHaut.Chaine(), BoutonsSkinListe_RS_FamillesBas.Chaine());
    break;
  // The shared Clic is not used here: RemplirMenuExport gives the export button a handler that
  // prepares the menu, so ClicBoutonInterne has nothing to do for it.
  case bExport: RemplirMenuExport(); break;
  case bImport: ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_Import.Chaine()); break;
  case bFlecheHaut:
    ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_FlecheHaut.Chaine());
    // The tag is the direction handed to DoBoutonFlecheClick: -1 for this arrow, 1 for the other.
    AImage->SetTag(-1);
    break;
  case bFlecheBas:
    ConfigurerBouton(AImage, Clic, BoutonsSkinListe_RS_FlecheBas.Chaine());
    AImage->SetTag(1);
    break;
  case bCrayon:
  case bPlus:
  case bPoubelle:
  case bStat: ConfigurerBouton(AImage, Clic, String()); break;
  }
}

// Events receive the list as sender, not the button, and an event without a handler is skipped.
// ASender is read for the two arrows only and must then be the clicked button.
void TZvAscenseurVListe::ClicBoutonInterne(TypeBoutonInterne ABouton, TObject* ASender) {
  TZvCustomSkinListe& Liste = *FSkinListe;
  auto Signaler = [&](const TNotifyEvent& AEvenement) {
    if (AEvenement) AEvenement(&Liste);
  };
  using enum TypeBoutonInterne;
  switch (ABouton) {
  case bRecherche: return Liste.AfficherRecherche();
  case bCle: return Liste.DoBoutonCleClick();
  case bCrayon: return Signaler(Liste.OnBoutonCrayonClick);
  case bPlus: return Signaler(Liste.OnBoutonPlusClick);
  case bPoubelle:
    // Without a handler of its own, the bin deletes the selected rows as the Delete key does.
    if (Liste.OnBoutonPoubelleClick) return Signaler(Liste.OnBoutonPoubelleClick);
    return FListe->Selection().SupprimerSelection();
  case bDeploiement:
    // The rows are deployed or reduced according to the button's state before the event is raised,
    // so a handler finds the list already changed.
    FListe->Selection().DeployerTout(Bouton(bDeploiement)->EstEnfonce());
    return Signaler(Liste.OnBoutonDeploiementClick);
  case bVisuTableAff: Liste.VisualiserTableAff(); return;
  case bStat: return Signaler(Liste.OnBoutonStatClick);
  case bCumulEnListe: return Signaler(Liste.OnBoutonFamillesClick);
  case bExport: return;
  case bImport: return Signaler(Liste.OnBoutonImportClick);
  case bFlecheHaut:
  case bFlecheBas:
    return Liste.DoBoutonFlecheClick(static_cast<TComponent*>(static_cast<TZvFlatBoutonImage*>(ASender))->GetTag());
  }
}

void TZvAscenseurVListe::ConstruireBoutonsNiveaux() {
  // Every slot is emptied, the one of the no-level button included, so AfficherBoutonSansCumul has
  // to create that button again. Each slot is set to null before its button is freed and so never
  // holds a freed pointer.
  for (TZvSkinListeBoutonImage*& Entree : FBoutonsNiveaux)
    if (TZvSkinListeBoutonImage* const Ancien = std::exchange(Entree, nullptr)) Ancien->Free();
  const Integer Nombre = FSkinListe->GetNombreNiveaux();
  for (Integer I = 0; I < Nombre; ++I) {
    // The slots run from the deepest level to the first: with 3 levels, slot 0 holds level 3 and
    // slot 2 holds level 1. The tag keeps the slot, not the level.
    const Integer Niveau = Nombre - I;
    TZvSkinListeBoutonImage* const Bouton =
        CreerBouton(u"%1Cumul"_s.arg(Niveau), 0, 0, true, LibelleBoutonNiveau(Niveau));
    Bouton->SetTag(I);
    ConfigurerBouton(
        Bouton, [this](TObject* ASender) { ClicNiveau(ASender); }, HintNiveauCumul(Niveau));
    Bouton->SetVisible(true);
    FBoutonsNiveaux[std::size_t(I)] = Bouton;
  }
  MettreAJourVisibilite();
}

void TZvAscenseurVListe::AfficherBoutonSansCumul(bool AVisible) {
  TZvSkinListeBoutonImage*& Entree = FBoutonsNiveaux[IndexSansCumul];
  // Without levels the button is not shown, but a request to hide it still goes through. Hiding a
  // button that was never made does nothing.
  if (AVisible && FSkinListe->GetNombreNiveaux() == 0) return;
  if (!Entree && !AVisible) return;
  if (!Entree) {
    Entree = CreerBouton(u"SansCumul"_s, GlypheSansCumul, 0, true);
    // This tag is the slot reserved for the button, by which ClicNiveau recognises level 0.
    Entree->SetTag(Int64(IndexSansCumul));
    ConfigurerBouton(
        Entree, [this](TObject* ASender) { ClicNiveau(ASender); }, String());
  }
  Entree->SetVisible(AVisible);
  MettreAJourVisibilite();
}

void TZvAscenseurVListe::ClicNiveau(TObject* ASender) {
  const Int64 Tag = static_cast<TZvFlatBoutonImage*>(ASender)->GetTag();
  TZvCustomSkinListe& Liste = *FSkinListe;
  // Undoes the numbering of ConstruireBoutonsNiveaux: with 3 levels, tag 0 gives 3 and tag 2 gives
  // 1. The level is set first because both the handler and the default action below may read it
  // from the list.
  Liste.SetNiveauCourant(Tag == Int64(IndexSansCumul) ? 0 : Liste.GetNombreNiveaux() - Integer(Tag));
  if (Liste.OnBoutonNiveauClick)
    Liste.OnBoutonNiveauClick(&Liste);
  else
    FListe->Selection().DeployerNiveau(Liste.GetNiveauCourant());
}

// Call RestaurerBoutons before calling this again: records are appended, and one taken from a
// button already disabled would hold that disabled state.
void TZvAscenseurVListe::DesactiverBoutons() {
  if (!FSauvegardes) FSauvegardes = std::make_unique<std::vector<TBackupBouton>>();
  auto Desactiver = [this](TZvFlatBoutonImage* ABouton) {
    if (!ABouton) return;
    // The state is recorded before the button is disabled, otherwise there would be nothing to
    // restore.
    FSauvegardes->push_back({ABouton, ABouton->GetEnabled(), ABouton->EstEnfonce()});
    ABouton->SetEnabled(false);
  };
  using enum TypeBoutonInterne;
  // Bouton is used rather than GetBoutonInterne, so no button is created just to be disabled.
  // Pencil, bin, table view, export and import are not in the list and stay as they are.
  for (TypeBoutonInterne Type : {bRecherche, bCle, bPlus, bDeploiement, bStat, bCumulEnListe, bFlecheHaut, bFlecheBas})
    Desactiver(Bouton(Type));
  for (TZvFlatBoutonImage* Supplementaire : FBoutonsSupplementaires)
    Desactiver(Supplementaire);
  for (TZvSkinListeBoutonImage* Niveau : FBoutonsNiveaux)
    Desactiver(Niveau);
}

void TZvAscenseurVListe::RestaurerBoutons() {
  if (!FSauvegardes) return;
  // Taking the records out first leaves FSauvegardes empty, so a second call does nothing and the
  // next DesactiverBoutons starts a new set.
  const std::unique_ptr<std::vector<TBackupBouton>> Sauvegardes = std::move(FSauvegardes);
  for (const TBackupBouton& Sauvegarde : *Sauvegardes) {
    // A level button rebuilt while the panel was open is gone.
    const bool Existe =
        std::ranges::any_of(
            FBoutons,
            [&](const TRefFaible<TZvSkinListeBoutonImage>& ABouton) { return ABouton.Get() == Sauvegarde.Flat; }) ||
        std::find(FBoutonsNiveaux.begin(), FBoutonsNiveaux.end(), Sauvegarde.Flat) != FBoutonsNiveaux.end() ||
        FBoutonsSupplementaires.contains(Sauvegarde.Flat);
    // Until this point the saved pointer has only been compared, never followed.
    if (!Existe) continue;
    Sauvegarde.Flat->SetEnabled(Sauvegarde.Enabled);
    Sauvegarde.Flat->SetEnfonceSansClic(Sauvegarde.Down);
  }
}

// The export button and its drop-down menu must exist already; RemplirMenuExport sees to both
// before its first call.
TMenuItem* TZvAscenseurVListe::AjouterItemExport(const String& ACaption, TNotifyEvent AClic, bool ADebug) {
  TZvPopupMenu* const Menu = Bouton(TypeBoutonInterne::bExport)->GetMenuDeroulant();
  return Menu->AjouterItem(ADebug ? u"DEBUG - "_s + ACaption : ACaption, std::move(AClic));
}

void TZvAscenseurVListe::RemplirMenuExport() {
  TZvSkinListeBoutonImage* const Export = Bouton(TypeBoutonInterne::bExport);
  if (!Export) return;
  ConfigurerBouton(
      Export, [this](TObject* ASender) { PreparerMenuExport(ASender); },
      OptionsLibrairies().debug ? BoutonsSkinListe_RS_ExportDebug.Chaine() : BoutonsSkinListe_RS_Copier.Chaine());
  if (!Export->GetMenuDeroulant()) {
    auto* const Menu = new TZvPopupMenu(this);
    // Manual hotkeys keep the menu from adding accelerator letters to the captions by itself.
    Menu->Items()->SetAutoHotkeys(TMenuItemAutoFlag::maManual);
    Export->SetMenuDeroulant(Menu);
  }
  // The menu is kept and only its items are replaced, so filling it again does not double them.
  // The item pointers kept from an earlier filling are all set anew below.
  Export->GetMenuDeroulant()->Items()->Clear();
  FItemCopier = AjouterItemExport(
      BoutonsSkinListe_RS_Copier.Chaine(), [this](TObject* ASender) { ClicCopier(ASender); }, false);
  FItemCopier->SetShortCut(ShortCut('C', {TShiftStateItem::ssCtrl, TShiftStateItem::ssShift}));
  FItemCopierSelection = AjouterItemExport(
      BoutonsSkinListe_RS_CopierSelection.Chaine(), [this](TObject*) { FSkinListe->CopierSelection(true); }, false);
  FItemCopierSelection->SetShortCut(ShortCut('C', {TShiftStateItem::ssCtrl}));
  // Outside debug mode this item is not created, and PreparerMenuExport relies on null to know it.
  FItemTableur = nullptr;
  // A developer's tool.
  if (!OptionsLibrairies().debug) return;
  FItemTableur = AjouterItemExport(
      AscenseursListe_RS_ActiverTableur.Chaine(),
      [this](TObject*) {
        // The direction is chosen at the click, by whether the statistics form exists, so one item
        // both enters and leaves the mode.
        if (FSkinListe->GetFicheStatistiques())
          FSkinListe->QuitterTableurEtStatistiques();
        else
          FSkinListe->ActiverTableurEtStatistiques();
      },
      true);
}

void TZvAscenseurVListe::ClicCopier(TObject* ASender) {
  TZvCustomSkinListe& Liste = *FSkinListe;
  // A handler takes over the copy entirely, sub-menu or not.
  if (Liste.OnBoutonCSVClick) return Liste.OnBoutonCSVClick(&Liste);
  // The item that holds the level sub-menu only opens it.
  if (ASender == FItemCopier && FItemCopier->Count() > 0) return;
  // -1 is also the tag of the sub-menu's entry for a copy with groupings.
  Liste.CopierListe(-1);
}

void TZvAscenseurVListe::PreparerMenuExport(TObject*) {
  // The list names the item as its mode changes; it is offered while the mode can be entered.
  if (FItemTableur) FItemTableur->SetVisible(TZvCustomSkinListe::PeutActiverTableurEtStatistiques());
  if (FSkinListe->OnBoutonCSVClick || !FItemCopier) return;
  // The level entries depend on the rows present at the click, so those of the previous click are
  // removed before new ones are built.
  FItemCopier->Clear();
  if (FListe->ColCount() > 0)
    FItemCopierSelection->SetEnabled(FSkinListe->GetNombreLignesSelectionnees() > 0 ||
                                     FSkinListe->GetNombreCellulesSelectionnees() > 0);
  if (OptionsLibrairies().debug) AjouterSousMenuNiveaux();
}

// Fills the copy item with one entry per level that can be copied. The first row after the fixed
// ones tells the levels; without columns, such a row or more than one level, the item stays a
// plain command.
void TZvAscenseurVListe::AjouterSousMenuNiveaux() {
  if (FListe->ColCount() == 0 || FListe->RowCount() <= FListe->FixedRows()) return;
  TypeInfoCumul Cumul;
  if (!FListe->GetInfoCumulLigne(FListe->FixedRows(), Cumul)) return;
  const Integer Niveau = Cumul.FLevel;
  const Integer Maximum = Cumul.FLevelMax;
  if (Maximum <= 1) return;
  TComponent* const Proprietaire = Bouton(TypeBoutonInterne::bExport)->GetMenuDeroulant();
  auto Ajouter = [&](const String& ACaption, Integer ATag, Integer APosition = -1) {
    auto* const Item = new TMenuItem(Proprietaire);
    Item->SetCaption(ACaption);
    Item->SetTag(ATag);
    // The tag is the argument of CopierListe, so each entry needs only its caption and its number.
    Item->OnClick = [this](TObject* ASender) {
      FSkinListe->CopierListe(Integer(static_cast<TMenuItem*>(ASender)->GetTag()));
    };
    FItemCopier->Insert(APosition < 0 ? FItemCopier->Count() : APosition, Item);
  };
  const Integer Niveaux = FSkinListe->GetNombreNiveaux();
  for (std::size_t I = 0; I < FBoutonsNiveaux.size(); ++I) {
    const TZvSkinListeBoutonImage* const Entree = FBoutonsNiveaux[I];
    if (!Entree) continue;
    // The same conversion as in ClicNiveau, limited to what the rows hold: with 3 levels and a
    // Maximum of 2, tag 0 gives 3 and is skipped, while tags 1 and 2 give 2 and 1.
    const Integer NiveauBouton = Niveaux - Integer(Entree->GetTag());
    if (NiveauBouton <= Maximum)
      Ajouter(Format(AscenseursListe_RS_CopierNiveau.Chaine(), {Entree->GetHint()}), NiveauBouton);
  }
  const bool AvecNiveaux = FItemCopier->Count() > 0;
  // When the first row's level is above 0, the deepest level is the copy without groupings: a
  // Maximum of 4 gives that entry tag 4 and leaves 1 to 3 to be numbered. At level 0 it has tag 0
  // and 1 to 4 are numbered.
  const Integer Nombre = Niveau > 0 ? Maximum - 1 : Maximum;
  Ajouter(AscenseursListe_RS_CopierSansGroupements.Chaine(), Niveau > 0 ? Maximum : 0);
  if (AvecNiveaux) {
    // Both go in at position 0, the separator first, so the copy with groupings ends up on top,
    // followed by the separator, the levels and the copy without groupings.
    Ajouter(u"-"_s, 0, 0);
    Ajouter(AscenseursListe_RS_CopierAvecGroupements.Chaine(), -1, 0);
    return;
  }
  // No level button gave an entry, so the levels are listed by number, after the two general
  // copies and a separator.
  Ajouter(AscenseursListe_RS_CopierAvecGroupements.Chaine(), -1);
  Ajouter(u"-"_s, 0);
  for (Integer D = 1; D <= Nombre; ++D)
    Ajouter(Format(AscenseursListe_RS_CopierNiveauNumero.Chaine(), {D}), D);
}
