/*
 * Gives the platform's scroll bar, button, edit-like panel and track bar the library's look, and
 * adds behaviour to the first two. The scroll bar turns separate scroll codes into runs that open
 * with OnBeginScroll and close with OnEndScroll, on a closing code or a timer. The button sizes
 * itself to its caption, then re-spaces the siblings sharing its group index, an order that
 * matters because the spacing reads the new width. The panel paints its own background, text and
 * frame, while the track bar supplies only a font and colours.
 */
#include "controles/controles/ZvStdCtrls.h"

#include "controles/controles/FaceBouton.h"
#include "controles/controles/ZvUtilitairesAffichage.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

constexpr Cardinal TimerFinDefilement = 1;
constexpr Integer DelaiFinDefilement = 250;

}  // namespace

TZvScrollBar::TZvScrollBar(TComponent* AOwner) : TScrollBar(AOwner) { PreparerControleStandard(this); }

TZvScrollBar::~TZvScrollBar() { KillTimer(TimerFinDefilement); }

void TZvScrollBar::DebuterDefilement() {
  FEnDefilement = true;
  if (OnBeginScroll) OnBeginScroll(this);
}

// The timer would go on ticking if not stopped. Flag and timer are settled before OnEndScroll, so
// a handler that scrolls again starts a new run.
void TZvScrollBar::TerminerDefilement() {
  FEnDefilement = false;
  KillTimer(TimerFinDefilement);
  if (OnEndScroll) OnEndScroll(this);
}

// A page size larger than the new maximum is zeroed before the range changes: page 50 going to
// maximum 20 and page 10 passes through 0. A requested page above AMax is not applied.
void TZvScrollBar::SetParametres(Integer AMin, Integer AMax, Integer APosition, Integer APageSize) {
  if (AMax < GetPageSize()) SetPageSize(0);
  SetParams(APosition, AMin, AMax);
  if (AMax >= APageSize) SetPageSize(APageSize);
}

// Both handlers are detached only while the position is set and come back even on an exception;
// OnBeforeChange stays attached.
void TZvScrollBar::SetPositionSansEvenement(Integer APosition) {
  TNotifyEvent Changement = std::exchange(OnChange, nullptr);
  TScrollEvent Defilement = std::exchange(OnScroll, nullptr);
  const TALaSortie Rattacher([&] {
    OnChange = std::move(Changement);
    OnScroll = std::move(Defilement);
  });
  SetPosition(APosition);
}

// A refusal skips the base class's notification; the position is not put back here.
void TZvScrollBar::Change() {
  bool Accepter = true;
  if (OnBeforeChange) OnBeforeChange(this, Accepter);
  if (Accepter) TScrollBar::Change();
}

void TZvScrollBar::Scroll(TScrollCode AScrollCode, Integer& AScrollPos) {
  using enum TScrollCode;
  switch (AScrollCode) {
  case scLineUp:
  case scLineDown:
  case scPageUp:
  case scPageDown:
    if (!FEnDefilement) DebuterDefilement();
    // The platform sends no end after a step: every run, a lone step included, ends 250 ms after its last step.
    SetTimer(TimerFinDefilement, DelaiFinDefilement);
    break;
  case scTrack:
    // Only the first of consecutive track codes starts a run: track, track, then a closing code
    // gives one OnBeginScroll and one OnEndScroll. This is why the last code is kept.
    if (FDernierCode != scTrack) DebuterDefilement();
    break;
  default:
    if (FEnDefilement) TerminerDefilement();
  }
  FDernierCode = AScrollCode;
  TScrollBar::Scroll(AScrollCode, AScrollPos);
}

void TZvScrollBar::TimerTick(Cardinal AId) {
  if (AId == TimerFinDefilement) TerminerDefilement();
}

TColor TZvScrollBar::CouleurPiste() const { return EstThemeSombre() ? Gris(8) : Gris(1); }

TColor TZvScrollBar::CouleurCurseur() const { return Gris(5); }

TColor TZvScrollBar::CouleurFleche() const { return GetCouleurTrait(); }

TZvButton::TZvButton(TComponent* AOwner) : TCustomButton(AOwner) {
  PreparerBouton(this);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
  AjusterTaille();
}

void TZvButton::SetAutoSize(bool AValeur) {
  FAutoSize = AValeur;
  AjusterTaille();
}

// A group shares one alignment, so the field is written straight into its members; going through
// their setter would collect the group again for each. No button moves until the next alignment.
void TZvButton::SetGroupeAlignement(TAlignment AValeur) {
  if (AValeur == FGroupeAlignement) return;
  FGroupeAlignement = AValeur;
  std::vector<TZvButton*> Groupe;
  if (FGroupeAlignementIndex == -1 || !CollecterGroupe(Groupe, false)) return;
  for (TZvButton* Bouton : Groupe)
    Bouton->FGroupeAlignement = AValeur;
}

void TZvButton::SetGroupeAlignementIndex(Integer AValeur) {
  if (AValeur == FGroupeAlignementIndex) return;
  FGroupeAlignementIndex = AValeur;
  if (AValeur != -1) AlignerGroupe();
}

// Members are the parent's direct children with the same index, this button included. Without a
// parent the list is empty and the result false.
bool TZvButton::CollecterGroupe(std::vector<TZvButton*>& AListe, bool ATrier) const {
  AListe.clear();
  const TWinControl* const Parent = GetParent();
  if (!Parent) return false;
  for (Integer I = 0; I < Parent->ControlCount(); ++I)
    if (auto* const Bouton = dynamic_cast<TZvButton*>(Parent->Controls(I));
        Bouton && Bouton->FGroupeAlignementIndex == FGroupeAlignementIndex)
      AListe.push_back(Bouton);
  // By the edge the group keeps: a widened button overlapping its neighbour keeps its place in the row.
  const bool ADroite = FGroupeAlignement == TAlignment::taRightJustify;
  if (ATrier)
    std::stable_sort(AListe.begin(), AListe.end(), [ADroite](const TZvButton* A, const TZvButton* B) {
      return ADroite ? A->Left() + A->Width() < B->Left() + B->Width() : A->Left() < B->Left();
    });
  return !AListe.empty();
}

// Nothing is measured while loading. The caption gets 15 on each side and 8 in height, with a
// minimum of 69 by 22: a text of 60 by 13 gives 90 by 22 before DPI scaling. The group is aligned
// even when FAutoSize is off.
void TZvButton::AjusterTaille() {
  if (ComponentState().Contient(TComponentStateItem::csLoading)) return;
  if (FAutoSize) {
    const Integer Ppp = GetPixelsPerInch();
    FTailleTexte = MesurerZoneTexteDPI(&Font(), GetCaption(), Rect(0, 0, AdapterDPI(Width(), Ppp), Height()),
                                       DT_NOPREFIX | (GetWordWrap() ? DT_WORDBREAK : 0), Ppp);
    const Integer Largeur = std::max(2 * AdapterDPI(15, Ppp) + FTailleTexte.cx, AdapterDPI(69, Ppp));
    const Integer Hauteur = std::max(AdapterDPI(8, Ppp) + FTailleTexte.cy, AdapterDPI(22, Ppp));
    // A right-aligned button grows leftwards: at Left 100, a width going from 69 to 90 gives Left
    // 79, and the right edge stays at 169.
    const Integer Gauche = FGroupeAlignement == TAlignment::taRightJustify ? Left() + Width() - Largeur : Left();
    SetBounds(Gauche, Top(), Largeur, Hauteur);
  }
  if (FGroupeAlignementIndex != -1) AlignerGroupe();
}

// Chains each button to its neighbour, starting from the end the group keeps, whose button does
// not move. Members lying beyond this button on that side keep their place, so a change pushes
// only the ones after it. The edges are read before the loop because this button may move too.
void TZvButton::AlignerGroupe() {
  std::vector<TZvButton*> Groupe;
  if (!CollecterGroupe(Groupe, true)) return;
  const Integer Ecart = AdapterDPI(6, GetPixelsPerInch());
  const Integer Gauche = Left();
  const Integer Droite = Left() + Width();
  if (FGroupeAlignement == TAlignment::taRightJustify) {
    // The index must be signed: a group of one starts at -1 and the loop does not run.
    for (Integer I = Integer(Groupe.size()) - 2; I >= 0; --I) {
      TZvButton* const Bouton = Groupe[size_t(I)];
      if (Bouton != this && Bouton->Left() + Bouton->Width() > Droite) continue;
      Bouton->SetLeft(Groupe[size_t(I) + 1]->Left() - Ecart - Bouton->Width());
    }
  } else {
    for (size_t I = 1; I < Groupe.size(); ++I) {
      TZvButton* const Bouton = Groupe[I];
      if (Bouton != this && Bouton->Left() < Gauche) continue;
      // A neighbour at 86 and 90 wide, with a gap of 6, puts this button at 182.
      Bouton->SetLeft(Groupe[I - 1]->Left() + Groupe[I - 1]->Width() + Ecart);
    }
  }
}

void TZvButton::Loaded() {
  // The base call clears csLoading, which would make AjusterTaille return at once, so it comes
  // first.
  TCustomButton::Loaded();
  AjusterTaille();
}

void TZvButton::ChangeScale(Integer AM, Integer AD) {
  TCustomButton::ChangeScale(AM, AD);
  if (FAutoSize) AjusterTaille();
}

void TZvButton::TextChanged() {
  AjusterTaille();
  TCustomButton::TextChanged();
}

void TZvButton::FontChanged() {
  AjusterTaille();
  TCustomButton::FontChanged();
}

void TZvButton::Paint() {
  TCanvas& LCanvas = Canvas();
  PeindreFaceBouton(*this, LCanvas);
  TRect Zone = ClientRect();
  // "&" marks the access key, as on the system's buttons: it does not show.
  LCanvas.DrawText(GetCaption(), Zone, DT_CENTER | DT_VCENTER | (GetWordWrap() ? DT_WORDBREAK : DT_SINGLELINE));
}

TZvPanelEdit::TZvPanelEdit(TComponent* AOwner) : TComposantImplemente(AOwner) {
  PreparerControleStandard(this);
  FixerHauteur(*this, GetEspacementStandard());
  SetBevelOuter(TBevelCut::bvNone);
  SetBevelInner(TBevelCut::bvNone);
  SetBorderStyle(TBorderStyle::bsNone);
  SetParentBackground(false);
  SetAlignment(TAlignment::taLeftJustify);
  SetColor(clWhite);
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  SetFont(Police);
}

// Centred by the height of a "0", so the caption has no influence: a client area of 100 by 21 and
// a digit 13 high give left 3, top 4, right 97, bottom 17.
QRect TZvPanelEdit::GetRectTexte(Integer) {
  const Integer Hauteur = GetTailleTexteDPI(Font(), u"0"_s, GetPixelsPerInch()).cy;
  const Integer Haut = (ClientHeight() - Hauteur) / 2;
  return Rect(3, Haut, ClientWidth() - 3, Haut + Hauteur).VersQRect();
}

void TZvPanelEdit::ChangeScale(Integer AM, Integer AD) {
  TCustomPanel::ChangeScale(AM, AD);
  FixerHauteur(*this, GetEspacementStandard());
}

// The brush is clear while the text is drawn, so the fill shows through, and solid again for the
// frame, which comes last. DT_NOPREFIX shows an "&" as typed.
void TZvPanelEdit::Paint() {
  TCanvas& LCanvas = Canvas();
  TRect Zone = ClientRect();
  Zone.Inflate(-1, -1);
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  LCanvas.Brush().SetColor(GetCouleurFond(!EstActif()));
  LCanvas.FillRect(Zone);
  if (!GetCaption().isEmpty()) {
    LCanvas.Font().Assign(Font());
    if (!EstActif()) LCanvas.Font().SetColor(GetCouleurTexte(false));
    LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
    TRect Texte = ClientRect();
    Texte.Inflate(-2, -1);
    const Cardinal Alignement = GetAlignment() == TAlignment::taRightJustify ? DT_RIGHT
                                : GetAlignment() == TAlignment::taCenter     ? DT_CENTER
                                                                             : DT_LEFT;
    LCanvas.DrawText(GetCaption(), Texte, Alignement | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
  }
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  LCanvas.Brush().SetColor(GetCouleurTrait());
  LCanvas.FrameRect(ClientRect());
}

TZvTrackBar::TZvTrackBar(TComponent* AOwner) : TTrackBar(AOwner) {
  PreparerControleStandard(this);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
}

// Computed at each call instead of being stored, so the colour follows the theme in force.
TColor TZvTrackBar::CouleurCanal() const { return GetCouleurTrait(); }

TColor TZvTrackBar::CouleurCurseur() const { return GetCouleurAccentuation(); }
