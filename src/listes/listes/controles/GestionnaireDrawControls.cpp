/*
 * Creates the drawn controls that a grid shows in its cells, keeps them in three lists according
 * to where they lie, and frees them. The Ajouter methods go through CreerControle, which names the
 * control, then DeclarerDrawControl, which wires its callbacks to FSupport and files it. At a
 * paint, the grid can hide the controls with MasquerDrawControls and put back those it needs with
 * PlacerDrawControl. The lists are shared state: the searches, the radio groups and the mouse
 * state all read them, so a control must leave its list before it is freed. The combo boxes also
 * share one drop-down.
 */
#include "listes/listes/controles/GestionnaireDrawControls.h"

#include "controles/controles/ZvCurseurs.h"
#include "controles/controles/editions/ZvListBox.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "vcl/menus/Menus.h"
#include "plateforme/MessagesRtl.h"
#include "vcl/systeme/Clipboard.h"

#include <algorithm>

namespace {

// The drop-down marker of the text buttons.
constexpr TypeCodeChar GlypheDeroulement = 61761;
// Glyph of the title button made by AjouterBoutonTitreParametres.
constexpr TypeCodeChar GlypheParametres = 61459;
// Glyph of the title button made by AjouterBoutonTitrePopup.
constexpr TypeCodeChar GlypheOptions = 59756;
constexpr Cardinal DureeMessageCopie = 2500;

// Code 0 means no glyph: AjouterBoutonTexte relies on it to create a button first and give it its
// marker afterwards.
TypeInfoChar GlypheSimple(TypeCodeChar ACode) {
  return ACode == 0
             ? TypeInfoChar::Empty()
             : TypeInfoChar::CreateBasic(ACode, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
}

}  // namespace

TGestionnaireDrawControls::TGestionnaireDrawControls(TSupportDrawControls& ASupport)
    : TImplemente(false), FSupport(ASupport) {}

// The callbacks set by DeclarerDrawControl capture this manager, so the controls must go before it
// does.
TGestionnaireDrawControls::~TGestionnaireDrawControls() { ViderDrawControls(); }

// Frees a control that the caller has already taken out of its list. The hovered control is
// forgotten first, otherwise FControleSouris would point to a freed object.
void TGestionnaireDrawControls::Liberer(TDrawControl* AControle) {
  if (AControle == FControleSouris) FControleSouris = nullptr;
  AControle->Free();
}

// Inner cells and their overlay share list 0, the right cells have list 1, and the bottom cells
// share list 2 with the overlay of the fixed cells. GetListeDrawControls uses the same numbers, so
// both must change together.
Integer TGestionnaireDrawControls::GetIndiceListeDrawControls(TypeDrawCtrlKind AKind) {
  switch (AKind) {
  case TypeDrawCtrlKind::dckInnerCells:
  case TypeDrawCtrlKind::dckInnerCellsOverlay: return 0;
  case TypeDrawCtrlKind::dckFixedRightCells: return 1;
  case TypeDrawCtrlKind::dckFixedBottomCells:
  case TypeDrawCtrlKind::dckFixedCellsOverlay: return 2;
  }
  // Reached only by a value outside the enumeration, which is then filed with the inner cells.
  return 0;
}

// Common path of the Ajouter methods. The key set here is the name that ChercherDrawControl
// compares later, and the kind decides both the overlay flag and the list. The control is already
// filed when it is returned, so the caller only completes its look and its handlers.
template <class T>
T* TGestionnaireDrawControls::CreerControle(const String& ANom, const String& AHint, TypeDrawCtrlKind AKind) {
  T* const Controle = Creer<T>(FSupport.HoteDrawControls(), FSupport.CanvasImage(), FSupport.CanvasFenetre(),
                               EstOverlay(AKind), crCurseurClic);
  Controle->SetCle(ANom);
  Controle->SetHint(AHint);
  DeclarerDrawControl(Controle, GetIndiceListeDrawControls(AKind));
  return Controle;
}

// Adapts a click handler that wants coordinates to the plain notification of the control. An empty
// handler leaves the control's SurClic as it was, so callers may pass none.
void TGestionnaireDrawControls::BrancherClic(TDrawControl* AControle, TDrawControlClickEvent AClic) {
  if (!AClic) return;
  AControle->SetSurClic([AClic = std::move(AClic)](TObject* ASender) {
    auto* const Controle = static_cast<TDrawControl*>(ASender);
    // The position handed on is the one where the button was pressed, as the control recorded it.
    const TPoint Point = Controle->GetPointEnfonce();
    AClic(Controle, Point.X, Point.Y);
  });
}

// Gives the control its links to the grid, then files it at the end of list ANumero, an index from
// 0 to 2 as GetIndiceListeDrawControls answers it. Each callback asks FSupport when it is called,
// so a change of zoom or font in the grid is seen without touching the controls.
void TGestionnaireDrawControls::DeclarerDrawControl(TDrawControl* AControle, Integer ANumero) {
  AControle->PeutDessiner = [this](TDrawControl* ASender) { return FSupport.PeutAgirDrawControl(ASender); };
  AControle->PeutPlacer = [this](TDrawControl* ASender) { return FSupport.PeutMontrerDrawControl(ASender); };
  AControle->ApresDessin = [this](TDrawControl* ASender) { FSupport.ApresChangementDrawControl(ASender); };
  AControle->Zoom = [this](TDrawControl*) { return FSupport.FacteurZoom(); };
  AControle->Police = [this](TDrawControl* ASender, TCanvas& ACanvas) {
    FSupport.PreparerCanvasDrawControl(ASender, ACanvas);
  };
  FListes[std::size_t(ANumero)].push_back(AControle);
}

TCellButton* TGestionnaireDrawControls::AjouterBoutonPicto(const String& ANom, const String& APng, const String& AHint,
                                                           TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) {
  TCellButton* const Bouton = CreerControle<TCellButton>(ANom, AHint, AKind);
  Bouton->ChargerPng(APng);
  BrancherClic(Bouton, std::move(AClic));
  return Bouton;
}

// The group reports which of its buttons was clicked through its own handler type, so it bypasses
// BrancherClic. It takes no hint of its own.
TCellGroupedButton* TGestionnaireDrawControls::AjouterGroupeBoutons(const String& ANom,
                                                                    TDrawGroupButtons::TGestionnaireClicBouton AClic,
                                                                    TypeDrawCtrlKind AKind) {
  TCellGroupedButton* const Groupe = CreerControle<TCellGroupedButton>(ANom, String(), AKind);
  Groupe->SetHauteur(FSupport.GetTailleImageCellule(0));
  Groupe->SetSurClicBouton(std::move(AClic));
  return Groupe;
}

// Zones answer to the release of the mouse through their own handler type, not to BrancherClic's
// click.
TDrawZoneRects* TGestionnaireDrawControls::AjouterZoneRects(TDrawZoneRects::TGestionnaireRelachement AClic,
                                                            TypeDrawCtrlKind AKind) {
  TDrawZoneRects* const Zones = CreerControle<TDrawZoneRects>(String(), String(), AKind);
  Zones->SetHauteur(FSupport.GetTailleImageCellule(0));
  Zones->SetSurRelachement(std::move(AClic));
  return Zones;
}

TCellComboBox* TGestionnaireDrawControls::AjouterComboBox(const String& ANom, const String& AHint,
                                                          TDrawCombobox::TGestionnaireChangement AChangement,
                                                          TypeDrawCtrlKind AKind) {
  TCellComboBox* const Combo = CreerControle<TCellComboBox>(ANom, AHint, AKind);
  // One drop-down for every combo box of the grid, made with the first.
  if (!FListeDeroulante)
    FListeDeroulante = TPossede<TAutoCloseListBoxAbstractLinker>(
        TAutoCloseListBoxAbstractLinker::CreateControl(FSupport.HoteDrawControls()));
  // The drop-down belongs to the manager and not to the combo box, so removing one combo leaves
  // the others' list intact.
  Combo->SetListe(FListeDeroulante.Get());
  Combo->SetSurChangement(std::move(AChangement));
  return Combo;
}

// The button is first created with glyph 0 and sides 0, which gives its picture the default cell
// size. The marker then takes those same sides, read back from the button, and is drawn after the
// text.
TCellButton* TGestionnaireDrawControls::AjouterBoutonTexte(const String& ANom, const String& AHint,
                                                           TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) {
  TCellButton* const Bouton = AjouterDrawPicto(ANom, 0, AHint, std::move(AClic), 0, 0, AKind);
  Bouton->SetInfoChar(GlypheSimple(GlypheDeroulement), Bouton->GetHauteurPicto(), Bouton->GetLargeurPicto());
  Bouton->SetImageEnPremier(false);
  return Bouton;
}

// Single-glyph form: the pressed glyph is left empty.
TCellButton* TGestionnaireDrawControls::AjouterDrawPicto(const String& ANom, TypeCodeChar AGlyphe, const String& AHint,
                                                         TDrawControlClickEvent AClic, Integer AWidth, Integer AHeight,
                                                         TypeDrawCtrlKind AKind) {
  return AjouterBoutonInfoChars(ANom, GlypheSimple(AGlyphe), TypeInfoChar::Empty(), AHint, std::move(AClic), AWidth,
                                AHeight, AKind);
}

TCellButton* TGestionnaireDrawControls::AjouterBoutonDeuxGlyphes(const String& ANom, TypeCodeChar AGlyphe,
                                                                 TypeCodeChar AGlypheEnfonce, const String& AHint,
                                                                 TDrawControlClickEvent AClic, Integer AWidth,
                                                                 Integer AHeight, TypeDrawCtrlKind AKind) {
  return AjouterBoutonInfoChars(ANom, GlypheSimple(AGlyphe), GlypheSimple(AGlypheEnfonce), AHint, std::move(AClic),
                                AWidth, AHeight, AKind);
}

// The other glyph button methods end here. Each side is defaulted separately: with AWidth 24 and
// AHeight 0, the picture is 24 wide and as high as the cell picture.
TCellButton* TGestionnaireDrawControls::AjouterBoutonInfoChars(const String& ANom, const TypeInfoChar& AGlyphe,
                                                               const TypeInfoChar& AGlypheEnfonce, const String& AHint,
                                                               TDrawControlClickEvent AClic, Integer AWidth,
                                                               Integer AHeight, TypeDrawCtrlKind AKind) {
  TCellButton* const Bouton = CreerControle<TCellButton>(ANom, AHint, AKind);
  // A side left at 0 is the cell picture's for the glyph's ratio.
  const Integer Cote = FSupport.GetTailleImageCellule(Integer(AGlyphe.FRatio));
  // SetInfoChars takes the height before the width, the reverse of this method's parameters.
  Bouton->SetInfoChars(AGlyphe, AGlypheEnfonce, AHeight == 0 ? Cote : AHeight, AWidth == 0 ? Cote : AWidth);
  BrancherClic(Bouton, std::move(AClic));
  return Bouton;
}

TCellButton* TGestionnaireDrawControls::AjouterBoutonInfoChar(const String& ANom, const TypeInfoChar& AGlyphe,
                                                              const String& AHint, TDrawControlClickEvent AClic,
                                                              Integer AWidth, Integer AHeight, TypeDrawCtrlKind AKind) {
  return AjouterBoutonInfoChars(ANom, AGlyphe, TypeInfoChar::Empty(), AHint, std::move(AClic), AWidth, AHeight, AKind);
}

TCellCheckbox* TGestionnaireDrawControls::AjouterCheckbox(const String& ANom, const String& ACaption,
                                                          const String& AHint, TDrawControlClickEvent AClic,
                                                          TypeDrawCtrlKind AKind) {
  TCellCheckbox* const Case = CreerControle<TCellCheckbox>(ANom, AHint, AKind);
  Case->SetLibelle(ACaption);
  BrancherClic(Case, std::move(AClic));
  return Case;
}

// Radio buttons with the same AGroupe exclude one another across the whole grid, through
// RadioChange. The caller's click handler is separate from that and may be empty.
TCellRadioButton* TGestionnaireDrawControls::AjouterRadioButton(const String& ANom, const String& ACaption,
                                                                const String& AHint, Integer AGroupe,
                                                                TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) {
  TCellRadioButton* const Radio = CreerControle<TCellRadioButton>(ANom, AHint, AKind);
  Radio->SetLibelle(ACaption);
  Radio->SetSurChangement([this](TObject* ASender) { RadioChange(static_cast<TDrawRadioButton*>(ASender)); });
  Radio->SetGroupe(AGroupe);
  BrancherClic(Radio, std::move(AClic));
  return Radio;
}

// Keeps at most one radio button checked per group. All three lists are searched, so a group may
// spread over inner and fixed cells: checking B in group 2 unchecks A of group 2 wherever it lies,
// and leaves group 3 alone.
void TGestionnaireDrawControls::RadioChange(TDrawRadioButton* ARadio) {
  // An unchecked button has nothing to impose. This also ends the matter at once when the
  // SetCoche(false) below notifies in its turn.
  if (!ARadio->GetCoche()) return;
  for (const std::vector<TDrawControl*>& Liste : FListes)
    for (TDrawControl* const Controle : Liste) {
      auto* const Autre = dynamic_cast<TDrawRadioButton*>(Controle);
      if (Autre != nullptr && Autre != ARadio && Autre->GetGroupe() == ARadio->GetGroupe() && Autre->GetCoche())
        Autre->SetCoche(false);
    }
  // Several cells may have changed, so the whole grid is repainted once, after the loop.
  FSupport.RepeindreGrille();
}

TCellToggleSwitch* TGestionnaireDrawControls::AjouterToggleSwitch(const String& ANom, const String& ATexte1,
                                                                  const String& ATexte2, const String& AHint,
                                                                  TDrawControlClickEvent AClic,
                                                                  TypeDrawCtrlKind AKind) {
  TCellToggleSwitch* const Interrupteur = CreerControle<TCellToggleSwitch>(ANom, AHint, AKind);
  Interrupteur->SetTextes(ATexte1, ATexte2);
  BrancherClic(Interrupteur, std::move(AClic));
  return Interrupteur;
}

TCellImage* TGestionnaireDrawControls::AjouterImage(const String& ANom, const String& APng, const String& AHint,
                                                    TypeDrawCtrlKind AKind) {
  TCellImage* const Image = CreerControle<TCellImage>(ANom, AHint, AKind);
  Image->ChargerPng(APng);
  return Image;
}

// The image is square. ATaille 0 takes cell picture size 1 whatever the glyph's ratio, unlike the
// buttons, which follow that ratio.
TCellImage* TGestionnaireDrawControls::AjouterImageInfoChar(const String& ANom, const TypeInfoChar& AGlyphe,
                                                            const String& AHint, Integer ATaille,
                                                            TypeDrawCtrlKind AKind) {
  TCellImage* const Image = CreerControle<TCellImage>(ANom, AHint, AKind);
  const Integer Cote = ATaille == 0 ? FSupport.GetTailleImageCellule(1) : ATaille;
  Image->SetInfoChar(AGlyphe, Cote, Cote);
  return Image;
}

// The zone has no picture or text set here: it brings a hint and a click to a part of a cell.
TCellZoneClick* TGestionnaireDrawControls::AjouterZoneClic(const String& ANom, const String& AHint,
                                                           TDrawControlClickEvent AClic, TypeDrawCtrlKind AKind) {
  TCellZoneClick* const Zone = CreerControle<TCellZoneClick>(ANom, AHint, AKind);
  BrancherClic(Zone, std::move(AClic));
  return Zone;
}

TDrawEdit* TGestionnaireDrawControls::AjouterEdit(const String& ANom, const String& AHint, TDrawControlClickEvent AClic,
                                                  TypeDrawCtrlKind AKind) {
  TDrawEdit* const Edit = CreerControle<TDrawEdit>(ANom, AHint, AKind);
  Edit->SetHauteur(FSupport.GetTailleImageCellule(0));
  BrancherClic(Edit, std::move(AClic));
  return Edit;
}

// Frees every control; the shared drop-down stays for the combo boxes to come.
void TGestionnaireDrawControls::ViderDrawControls() {
  for (std::vector<TDrawControl*>& Liste : FListes) {
    // The list is emptied before its controls are freed, so code that runs during a release finds
    // no pointer to a dead control in it.
    const std::vector<TDrawControl*> Controles = std::exchange(Liste, {});
    for (TDrawControl* const Controle : Controles)
      Liberer(Controle);
  }
  FControleSouris = nullptr;
}

// Answers the rank the control had in its own list, without saying which list, or -1 when it is in
// none, in which case it is not freed. The controls after it move down by one: removing rank 1 of
// 4 turns ranks 2 and 3 into 1 and 2.
Integer TGestionnaireDrawControls::RetirerDrawControl(TDrawControl* AControle) {
  for (std::vector<TDrawControl*>& Liste : FListes) {
    const auto Position = std::find(Liste.begin(), Liste.end(), AControle);
    if (Position == Liste.end()) continue;
    const Integer Indice = Integer(Position - Liste.begin());
    Liste.erase(Position);
    Liberer(AControle);
    return Indice;
  }
  return -1;
}

// Removes the controls of AClasse and of its descendants: asking for TCellButton also takes the
// THtmlDebugButton ones. Going from the last to the first keeps the ranks still to visit unchanged
// by each erasure.
void TGestionnaireDrawControls::RetirerDrawControlsDeClasse(TClass AClasse) {
  for (std::vector<TDrawControl*>& Liste : FListes)
    for (std::size_t I = Liste.size(); I-- > 0;)
      if (Liste[I]->InheritsFrom(AClasse)) {
        // The pointer is kept aside because the erasure removes it from the list.
        TDrawControl* const Controle = Liste[I];
        Liste.erase(Liste.begin() + std::ptrdiff_t(I));
        Liberer(Controle);
      }
}

// Chooses the list that serves a zone and the kinds to keep from it. AMode 2 asks for the overlay
// only, 1 for the ordinary kind and the overlay, any other value for the ordinary kind only. For
// cBottom in mode 1, the answer is list 2 with dckFixedBottomCells and dckFixedCellsOverlay. The
// pointer leads to the live list, so adding or removing controls while walking it invalidates the
// walk.
const std::vector<TDrawControl*>* TGestionnaireDrawControls::GetListeDrawControls(
    TypeCadran AZone, Integer AMode, TypeSet<TypeDrawCtrlKind>& AKinds) const {
  Integer Numero = 0;
  TypeDrawCtrlKind Kind = TypeDrawCtrlKind::dckInnerCells;
  TypeDrawCtrlKind Overlay = TypeDrawCtrlKind::dckFixedCellsOverlay;
  switch (AZone) {
  case TypeCadran::cCentral: Overlay = TypeDrawCtrlKind::dckInnerCellsOverlay; break;
  case TypeCadran::cRight:
  case TypeCadran::cFooter:
    Numero = 1;
    Kind = TypeDrawCtrlKind::dckFixedRightCells;
    break;
  case TypeCadran::cBottom:
    Numero = 2;
    Kind = TypeDrawCtrlKind::dckFixedBottomCells;
    break;
  }
  AKinds = AMode == 2 ? TypeSet<TypeDrawCtrlKind>{Overlay} : TypeSet<TypeDrawCtrlKind>{Kind};
  if (AMode == 1) AKinds.Include(Overlay);
  return &FListes[std::size_t(Numero)];
}

// The kind is worked out from the control's present selected state and the zone, not remembered
// from its creation. The footer counts as the right zone, as in GetListeDrawControls.
TypeDrawCtrlKind TGestionnaireDrawControls::GetKindDrawControl(TDrawControl* AControle, TypeCadran AZone) {
  const bool Overlay = AControle->EstSelectionne();
  switch (AZone) {
  case TypeCadran::cCentral: return Overlay ? TypeDrawCtrlKind::dckInnerCellsOverlay : TypeDrawCtrlKind::dckInnerCells;
  case TypeCadran::cBottom:
    return Overlay ? TypeDrawCtrlKind::dckFixedCellsOverlay : TypeDrawCtrlKind::dckFixedBottomCells;
  case TypeCadran::cRight:
  case TypeCadran::cFooter: break;
  }
  return Overlay ? TypeDrawCtrlKind::dckFixedCellsOverlay : TypeDrawCtrlKind::dckFixedRightCells;
}

// Places a control in a cell, shows it and answers the rectangle it takes. In a cell from 100 to
// 180 with a margin of 4, 72 pixels are available; a control 30 wide aligned right starts at 180 -
// 30 - 4 = 146, and a centred one at 100 + (80 - 30) / 2 = 125.
TRect TGestionnaireDrawControls::PlacerDrawControl(TDrawControl* AControle, const TRect& ACell, TAlignment AHAlign,
                                                   bool AAvecMarge, TVerticalAlignment AVAlign, bool ASansMarge) {
  const Integer Marge = FSupport.GetEcart4();
  // ASansMarge wins over AAvecMarge, which wins over the control's own half margin.
  const Integer M = ASansMarge ? 0 : AAvecMarge ? Marge : AControle->GetAvecMarges() ? Marge / 2 : 0;
  // A cell narrower than its margins lends its whole width.
  const Integer Disponible = ACell.Width() < 2 * M ? std::max(ACell.Width(), 0) : ACell.Width() - 2 * M;
  const Integer Minimum = FSupport.GetTailleImageCellule(3);
  // The minimum is written into the control itself, so it lasts beyond this call. The width is
  // still cut to the available space below.
  AControle->SetLargeur(std::max(AControle->GetLargeur(), Minimum));
  AControle->SetHauteur(std::max(AControle->GetHauteur(), Minimum));
  // This is the result for a full-width control: centring the available width leaves the same
  // margin on both sides, (80 - 72) / 2 = 4 in the example above.
  Integer Largeur = Disponible;
  Integer X = ACell.Left + (ACell.Width() - Largeur) / 2;
  if (!AControle->GetLargeurPleine()) {
    const Integer Calculee = AControle->GetLargeurCalculee();
    // A calculated width of 0 means that the control has none, and its stored width serves
    // instead.
    Largeur = std::min(Disponible, Calculee != 0 ? Calculee : AControle->GetLargeur());
    if (AHAlign == TAlignment::taRightJustify)
      X = ACell.Right - Largeur - M;
    else if (AHAlign == TAlignment::taCenter)
      X = ACell.Left + (ACell.Width() - Largeur) / 2;
    else
      X = ACell.Left + M;
  }
  // The vertical margin depends on the control alone; neither AAvecMarge nor ASansMarge changes
  // it.
  const Integer V = AControle->GetAvecMarges() ? Marge / 2 : 0;
  // The height is limited by the cell picture size, not by the height of the cell.
  const Integer Hauteur = std::min(AControle->GetHauteur(), FSupport.GetTailleImageCellule(0));
  Integer Y = ACell.Top + V;
  if (AVAlign == TVerticalAlignment::taAlignBottom)
    Y = ACell.Bottom - Hauteur - V;
  else if (AVAlign == TVerticalAlignment::taVerticalCenter)
    Y = ACell.Top + (ACell.Height() - Hauteur) / 2;
  AControle->SetVisible(true);
  AControle->SetDimensions(X, Y, Largeur, Hauteur);
  return Rect(X, Y, X + Largeur, Y + Hauteur);
}

// The separate class lets RetirerDrawControlsDeClasse remove these buttons without touching the
// other cell buttons. They are filed with the inner cells.
THtmlDebugButton* TGestionnaireDrawControls::AjouterBoutonSourceHtml(const String& AHint,
                                                                     TDrawControlClickEvent AClic) {
  THtmlDebugButton* const Bouton =
      CreerControle<THtmlDebugButton>(u"DebugHtml"_s, AHint, TypeDrawCtrlKind::dckInnerCells);
  const Integer Cote = FSupport.GetTailleImageCellule(0);
  Bouton->SetInfoChars(
      TypeInfoChar::CreateBasic(C_icon_bug, clWhite, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
      TypeInfoChar::Empty(), Cote, Cote);
  Bouton->SetCouleurs(TCtrlColors::CreateMulti(clWhite, clRed, clNone, clRed));
  BrancherClic(Bouton, std::move(AClic));
  return Bouton;
}

// Selected controls stay visible. The others remain in their lists, hidden, until
// PlacerDrawControl shows them again.
void TGestionnaireDrawControls::MasquerDrawControls() {
  for (const std::vector<TDrawControl*>& Liste : FListes)
    for (TDrawControl* const Controle : Liste)
      if (!Controle->EstSelectionne()) Controle->SetVisible(false);
}

// Takes the hot look off the controls of one zone and one kind.
void TGestionnaireDrawControls::RefroidirDrawControls(TypeCadran AZone, TypeDrawCtrlKind AKind,
                                                      const TSize& ATailleCaractere) {
  TypeSet<TypeDrawCtrlKind> Kinds;
  // Mode 1 is passed for form, since the list is the same in every mode. Kinds is not read: the
  // test on GetKindDrawControl does the sorting.
  const std::vector<TDrawControl*>* const Liste = GetListeDrawControls(AZone, 1, Kinds);
  for (TDrawControl* const Controle : *Liste)
    if (Controle->EstChaud() && GetKindDrawControl(Controle, AZone) == AKind)
      Controle->SetEtatSouris(false, ATailleCaractere);
}

// Answers the first match, list 0 before 1 and 2, and in order of creation within a list. When
// several controls share a name, the later ones are therefore not reached. Descendants of AClasse
// match too.
TDrawControl* TGestionnaireDrawControls::ChercherDrawControl(const String& ANom, TClass AClasse) const {
  for (const std::vector<TDrawControl*>& Liste : FListes)
    for (TDrawControl* const Controle : Liste)
      if (Controle->InheritsFrom(AClasse) && Controle->GetCle() == ANom) return Controle;
  return nullptr;
}

// The name is searched among all classes on purpose of the cast that follows: an unknown name
// gives null, while a name whose first bearer is not a button raises EInvalidCast.
TDrawButton* TGestionnaireDrawControls::ChercherDrawButton(const String& ANom) const {
  TDrawControl* const Controle = ChercherDrawControl(ANom, &TDrawControl::Classe);
  if (Controle == nullptr) return nullptr;
  auto* const Bouton = dynamic_cast<TDrawButton*>(Controle);
  if (Bouton == nullptr) throw EInvalidCast(SInvalidCast);
  return Bouton;
}

// AButton is the caller's own variable: null makes the button and fills it, otherwise the same
// button is updated. An existing button keeps its glyph and its click handler; only hint, caption
// and picture size are renewed. The caller must set the variable back to null once the button has
// been removed, for instance by ViderDrawControls.
TDrawButton* TGestionnaireDrawControls::AjouterBoutonTitreAction(const TypeInfoChar& AGlyphe, const String& AHint,
                                                                 TDrawControlClickEvent AClic, const String& ACaption,
                                                                 TDrawButton*& AButton) {
  if (AButton == nullptr)
    AButton = AjouterBoutonInfoChar(String(), AGlyphe, AHint, std::move(AClic), 0, 0, TypeDrawCtrlKind::dckInnerCells);
  else
    AButton->SetHint(AHint);
  AButton->SetLibelle(ACaption);
  const Integer Cote = FSupport.GetTailleImageCellule(2);
  AButton->SetTaillePicto(Cote, Cote);
  return AButton;
}

// An empty hint is replaced by the standard text. The other rules are those of
// AjouterBoutonTitreAction.
TDrawButton* TGestionnaireDrawControls::AjouterBoutonTitreParametres(const String& AHint, TDrawControlClickEvent AClic,
                                                                     TDrawButton*& AButton) {
  const String Hint = AHint.isEmpty() ? String(GestionnaireDrawControls_RS_OuvrirParametres) : AHint;
  return AjouterBoutonTitreAction(GlypheSimple(GlypheParametres), Hint, std::move(AClic), String(), AButton);
}

// The menu is attached again at each call, so an existing button can change menu even though it
// keeps its click handler.
TDrawButton* TGestionnaireDrawControls::AjouterBoutonTitrePopup(TPopupMenu* AMenu, const String& AHint,
                                                                TDrawControlClickEvent AClic, TDrawButton*& AButton) {
  const String Hint = AHint.isEmpty() ? String(GestionnaireDrawControls_RS_AfficherOptions) : AHint;
  AjouterBoutonTitreAction(GlypheSimple(GlypheOptions), Hint, std::move(AClic), String(), AButton);
  // AButton is typed as a plain drawn button, and only a TCellButton can hold a menu. Its Cliquer
  // then opens the menu if it is a TZvPopupMenu.
  if (auto* const Bouton = dynamic_cast<TCellButton*>(AButton)) Bouton->SetObjetAttache(AMenu);
  return AButton;
}

// The drop-down does not exist until the first combo box is added, hence the test before the call.
bool TGestionnaireDrawControls::EstListeDeroulanteVisible() const {
  return FListeDeroulante && FListeDeroulante->DroppedDown();
}

// Does nothing when the list is closed or not yet made, so it can be called at any time.
void TGestionnaireDrawControls::FermerListeDeroulante() {
  if (EstListeDeroulanteVisible()) FListeDeroulante->Hide();
}

// False tells the caller that no list was open and nothing moved, so that it can use the key or
// wheel movement for itself.
bool TGestionnaireDrawControls::DeplacerSelectionListeDeroulante(bool ABas) {
  if (!EstListeDeroulanteVisible()) return false;
  FListeDeroulante->ListBox().DeplacerSelection(ABas);
  return true;
}

// An empty text leaves the clipboard as it is and shows no message.
void TGestionnaireDrawControls::CopierDansPressePapiers(const String& ATexte, const String& AMessage) {
  if (ATexte.isEmpty()) return;
  Clipboard().SetAsText(ATexte);
  FSupport.AfficherMessageTemporaire(AMessage, DureeMessageCopie);
}
