/*
 * Implements a track bar, a page control with its pages, and a tool bar with its buttons, all
 * drawn on their own canvases. The track bar turns mouse, wheel and keys into values that go
 * through SetPosition, which clamps and notifies. A page and its page control point at each other,
 * and SetPageControl, InsererPage and RetirerPage keep the two sides in step. A tool button holds
 * only its state; the bar finds its buttons among its child controls, places them by caption width
 * and draws them.
 */
#include "vcl/controles/ComCtrls.h"

#include <algorithm>
#include <vector>

namespace {

// The thumb's length along the channel and its thickness across.
constexpr Integer LongueurCurseur = 11;
// Left free at both ends of the channel. The thumb reaches 5 pixels before its centre and 6 past
// it, so it stays inside the control at either end.
constexpr Integer MargeCanal = 8;

}  // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 150, 45);
}

void TTrackBar::SetMin(Integer AValeur) {
  FMin = AValeur;
  // The other end is pushed along, because std::clamp in SetPosition needs FMin <= FMax.
  // SetMin(20) on 0..10 gives 20..20, and the position moves from 0 to 20 with a Change.
  FMax = std::max(FMax, FMin);
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetMax(Integer AValeur) {
  FMax = AValeur;
  FMin = std::min(FMin, FMax);
  SetPosition(FPosition);
  Invalidate();
}

void TTrackBar::SetPosition(Integer AValeur) {
  // Callers may pass values out of range: a step beyond an end is clamped back to the current
  // position and raises no Change.
  const Integer Position = std::clamp(AValeur, FMin, FMax);
  if (Position == FPosition) return;
  FPosition = Position;
  Invalidate();
  Change();
}

// A frequency of 0 or less draws no ticks.
void TTrackBar::SetFrequency(Integer AValeur) {
  FFrequency = AValeur;
  Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation AValeur) {
  if (AValeur == FOrientation) return;
  FOrientation = AValeur;
  // Width and height are swapped: 150 by 45 becomes 45 by 150.
  SetBounds(Left(), Top(), Height(), Width());
}

void TTrackBar::Change() {
  if (OnChange) OnChange(this);
}

Integer TTrackBar::DebutCourse() const { return MargeCanal; }

Integer TTrackBar::Course() const {
  const Integer Longueur = FOrientation == TTrackBarOrientation::trHorizontal ? Width() : Height();
  // At least 1, since PositionSelonPixel divides by it. A width of 150 gives 134.
  return std::max(1, Longueur - 2 * MargeCanal);
}

// Inverse of the mapping in RectCurseur, rounded to the nearest value by adding half a divisor.
// With 0..10 on a course of 134, pixel 70 gives (62 * 10 * 2 + 134) / 268 = 5. A pixel outside the
// channel can give a value out of range, which SetPosition clamps.
Integer TTrackBar::PositionSelonPixel(Integer APixel) const {
  const Integer Etendue = FMax - FMin;
  return FMin + Integer((Int64(APixel - DebutCourse()) * Etendue * 2 + Course()) / (2 * Int64(Course())));
}

TRect TTrackBar::RectCurseur() const {
  // At least 1, so that Min equal to Max does not divide by zero.
  const Integer Etendue = std::max(1, FMax - FMin);
  // Position 5 of 0..10 on a course of 134 puts the centre at 8 + 670 / 10 = 75, and the thumb
  // covers 70 up to but not including 81.
  const Integer Centre = DebutCourse() + Integer(Int64(FPosition - FMin) * Course() / Etendue);
  const Integer Demi = LongueurCurseur / 2;
  if (FOrientation == TTrackBarOrientation::trHorizontal)
    return Rect(Centre - Demi, 4, Centre + Demi + 1, std::max(8, Height() / 2 + 6));
  return Rect(4, Centre - Demi, std::max(8, Width() / 2 + 6), Centre + Demi + 1);
}

void TTrackBar::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !EstActif()) return;
  if (CanFocus()) SetFocus();
  if (RectCurseur().Contains({AX, AY})) {
    FGlissement = true;
    return;
  }
  const Integer Cible = PositionSelonPixel(FOrientation == TTrackBarOrientation::trHorizontal ? AX : AY);
  // The step stops at the click instead of passing it: from 2 with a page of 2, a click at 3 goes
  // to 3 and a click at 8 goes to 4.
  SetPosition(Cible < FPosition ? std::max(Cible, FPosition - FPageSize) : std::min(Cible, FPosition + FPageSize));
}

void TTrackBar::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  // The thumb's centre follows the mouse, wherever the thumb was grabbed.
  if (FGlissement) SetPosition(PositionSelonPixel(FOrientation == TTrackBarOrientation::trHorizontal ? AX : AY));
}

void TTrackBar::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton == TMouseButton::mbLeft) FGlissement = false;
}

void TTrackBar::KeyDown(Word& AKey, TShiftState AShift) {
  TCustomControl::KeyDown(AKey, AShift);
  // Read after the inherited call, which takes the key by reference and so can change it. The
  // steps need no range check, as SetPosition clamps.
  switch (AKey) {
  case VK_LEFT:
  case VK_UP: SetPosition(FPosition - 1); break;
  case VK_RIGHT:
  case VK_DOWN: SetPosition(FPosition + 1); break;
  case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
  case VK_NEXT: SetPosition(FPosition + FPageSize); break;
  case VK_HOME: SetPosition(FMin); break;
  case VK_END: SetPosition(FMax); break;
  default: break;
  }
}

bool TTrackBar::WantSpecialKey(Word AKey, TShiftState) {
  return AKey == VK_LEFT || AKey == VK_RIGHT || AKey == VK_UP || AKey == VK_DOWN;
}

bool TTrackBar::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) {
  if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
  if (AWheelDelta == 0 || !EstActif()) return false;
  // Only the sign of the delta counts: one call moves by one, and turning up goes towards Min.
  SetPosition(FPosition + (AWheelDelta > 0 ? -1 : 1));
  return true;
}

void TTrackBar::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  const bool Horizontale = FOrientation == TTrackBarOrientation::trHorizontal;
  const TRect Curseur = RectCurseur();
  LCanvas.Brush().SetColor(CouleurCanal());
  // The channel is 3 pixels thick and centred on the thumb's thickness: a thumb from 4 to 28 gives
  // 15 to 18. The thumb is painted last, over it.
  const Integer Milieu = Horizontale ? (Curseur.Top + Curseur.Bottom) / 2 : (Curseur.Left + Curseur.Right) / 2;
  const Integer Fin = DebutCourse() + Course();
  LCanvas.FillRect(Horizontale ? Rect(DebutCourse(), Milieu - 1, Fin, Milieu + 2)
                               : Rect(Milieu - 1, DebutCourse(), Milieu + 2, Fin));
  LCanvas.Pen().SetColor(CouleurCanal());
  const Integer Etendue = std::max(1, FMax - FMin);
  for (Integer Valeur = FMin; FFrequency > 0 && Valeur <= FMax; Valeur += FFrequency) {
    // Same formula as in RectCurseur, so a tick lies under the thumb's centre when the position is
    // on it.
    const Integer Pixel = DebutCourse() + Integer(Int64(Valeur - FMin) * Course() / Etendue);
    const Integer Pied = Horizontale ? Curseur.Bottom + 2 : Curseur.Right + 2;
    if (Horizontale) {
      LCanvas.MoveTo(Pixel, Pied);
      LCanvas.LineTo(Pixel, Pied + 4);
    } else {
      LCanvas.MoveTo(Pied, Pixel);
      LCanvas.LineTo(Pied + 4, Pixel);
    }
  }
  LCanvas.Brush().SetColor(EstActif() ? CouleurCurseur() : clBtnShadow);
  LCanvas.FillRect(Curseur);
}

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetAlign(TAlign::alClient);
  // Hidden until SetActivePage shows it.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  Destroying();
  // The page control holds plain pointers, so the page must leave its list before it goes.
  if (FPageControl) FPageControl->RetirerPage(this);
}

// The order matters: the page leaves the old control first, and FPageControl is set before
// InsererPage, since SetActivePage refuses a page that does not name the control as its own.
void TTabSheet::SetPageControl(TPageControl* APageControl) {
  if (APageControl == FPageControl) return;
  if (FPageControl) FPageControl->RetirerPage(this);
  FPageControl = APageControl;
  SetParent(APageControl);
  if (APageControl) APageControl->InsererPage(this);
}

Integer TTabSheet::GetPageIndex() const {
  if (!FPageControl) return -1;
  for (Integer I = 0; I < FPageControl->PageCount(); ++I)
    if (FPageControl->Pages(I) == this) return I;
  return -1;
}

void TTabSheet::SetTabVisible(bool AValeur) {
  FTabVisible = AValeur;
  if (FPageControl) FPageControl->Invalidate();
}

void TTabSheet::TextChanged() {
  TWinControl::TextChanged();
  // The tab is as wide as its caption, so a new text can move the tabs after it.
  if (FPageControl) FPageControl->Invalidate();
}

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 289, 193);
}

TPageControl::~TPageControl() {
  Destroying();
  // A page destroyed later would otherwise call RetirerPage on a control that no longer exists.
  for (TTabSheet* Page : FPages)
    Page->FPageControl = nullptr;
}

void TPageControl::InsererPage(TTabSheet* APage) {
  FPages.push_back(APage);
  // The first page inserted becomes the active one.
  if (!FActivePage) SetActivePage(APage);
  Invalidate();
}

void TPageControl::RetirerPage(TTabSheet* APage) {
  std::erase(FPages, APage);
  if (FActivePage == APage) {
    // Cleared first, so that SetActivePage does not touch the leaving page. The first remaining
    // page takes over, except while the control itself is being destroyed.
    FActivePage = nullptr;
    if (!FPages.empty() && !ComponentState().Contient(TComponentStateItem::csDestroying)) SetActivePage(FPages.front());
  }
  Invalidate();
}

// Accepts nullptr, which leaves no page shown, and ignores a page of another control. Change is
// not called here; only a click on a tab calls it.
void TPageControl::SetActivePage(TTabSheet* APage) {
  if (APage == FActivePage || (APage && APage->GetPageControl() != this)) return;
  if (FActivePage) FActivePage->SetVisible(false);
  FActivePage = APage;
  if (APage) APage->SetVisible(true);
  Invalidate();
}

Integer TPageControl::GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }

void TPageControl::SetActivePageIndex(Integer AIndex) {
  // An index out of range leaves no page active.
  SetActivePage(AIndex >= 0 && AIndex < PageCount() ? Pages(AIndex) : nullptr);
}

void TPageControl::SetTabHeight(Integer AValeur) {
  FTabHeight = AValeur;
  // The pages' area starts below the tabs, so a new height moves them.
  Realign();
  Invalidate();
}

// ClientRect works out the same height by way of QFontMetrics. The two must agree, or the pages
// would cover the tabs or leave a gap.
Integer TPageControl::HauteurOnglets() {
  if (FTabHeight > 0) return FTabHeight;
  Canvas().Font().Assign(Font());
  return Canvas().TextHeight(u"0"_s) + 6;
}

TRect TPageControl::ClientRect() const {
  const Integer Onglets = FTabHeight > 0 ? FTabHeight : QFontMetrics(Font().VersQFont()).height() + 6;
  // Limited to the control's height, so that the area is empty rather than reversed when the tabs
  // do not fit.
  return Rect(0, std::min(Onglets, Height()), Width(), Height());
}

// Lays the row out from the left up to the tab asked for: captions 30 and 40 wide give 0 to 46 and
// 46 to 102. A hidden tab takes no width, and an index out of range gives an empty rectangle.
TRect TPageControl::TabRect(Integer AIndex) {
  Canvas().Font().Assign(Font());
  const Integer Hauteur = HauteurOnglets();
  Integer Gauche = 0;
  for (Integer I = 0; I < PageCount(); ++I) {
    if (!FPages[size_t(I)]->GetTabVisible()) {
      if (I == AIndex) return {};
      continue;
    }
    const Integer Largeur = Canvas().TextWidth(FPages[size_t(I)]->GetCaption()) + 16;
    if (I == AIndex) return Rect(Gauche, 0, Gauche + Largeur, Hauteur);
    Gauche += Largeur;
  }
  return {};
}

Integer TPageControl::IndexOfTabAt(Integer AX, Integer AY) {
  // Tested against the rectangles that Paint fills, so clicks match what is drawn.
  for (Integer I = 0; I < PageCount(); ++I)
    if (TabRect(I).Contains({AX, AY})) return I;
  return -1;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

TColor TPageControl::CouleurTexteOnglet(bool) const { return Font().GetColor(); }

void TPageControl::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft || !EstActif()) return;
  const Integer Index = IndexOfTabAt(AX, AY);
  if (Index < 0 || Pages(Index) == FActivePage) return;
  // Done before Change, so that the handler finds the new page active. A click on the active tab
  // ends above without a notification.
  SetActivePage(Pages(Index));
  Change();
}

void TPageControl::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  LCanvas.Brush().SetColor(GetParent() ? GetParent()->GetColor() : GetColor());
  // The strip behind the tabs takes the parent's colour, and the page area below it the control's
  // own.
  LCanvas.FillRect(Rect(0, 0, Width(), HauteurOnglets()));
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(ClientRect());
  for (Integer I = 0; I < PageCount(); ++I) {
    TRect Onglet = TabRect(I);
    if (Onglet.Width() == 0) continue;
    const bool Actif = Pages(I) == FActivePage;
    LCanvas.Brush().SetColor(CouleurOnglet(Actif));
    LCanvas.FillRect(Onglet);
    LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
    LCanvas.Font().SetColor(EstActif() ? CouleurTexteOnglet(Actif) : clGrayText);
    LCanvas.DrawText(Pages(I)->GetCaption(), Onglet, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(Left(), Top(), 23, 22); }

void TToolButton::SetDown(bool AValeur) {
  FDown = AValeur;
  Invalidate();
}

void TToolButton::Click() {
  // Toggled before the inherited Click, so that a click handler reads the new state.
  if (FStyle == TToolButtonStyle::tbsCheck) SetDown(!FDown);
  TGraphicControl::Click();
}

void TToolButton::Paint() {
  // Under a parent that is not a tool bar the button draws nothing.
  if (auto* const Barre = dynamic_cast<TToolBar*>(GetParent()))
    Barre->DessinerBouton(this, Canvas(), ClientRect(), Barre->EtatBouton(this));
}

void TToolButton::TextChanged() {
  TGraphicControl::TextChanged();
  // The width follows the caption, so the parent has to place this button and those after it
  // again.
  if (GetParent()) GetParent()->Realign();
}

void TToolButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  FSurvole = true;
  Invalidate();
}

void TToolButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  FSurvole = false;
  Invalidate();
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetAlign(TAlign::alTop);
  SetBounds(Left(), Top(), 150, 29);
}

// Counted among all child controls, since a bar can hold others; Buttons uses the same numbering.
Integer TToolBar::ButtonCount() const {
  Integer Nombre = 0;
  for (Integer I = 0; I < ControlCount(); ++I)
    if (dynamic_cast<TToolButton*>(Controls(I))) ++Nombre;
  return Nombre;
}

TToolButton* TToolBar::Buttons(Integer AIndex) const {
  // AIndex goes down only on a button: in a row of button, label, button, index 1 gives the third
  // control. A negative or too large index gives nullptr.
  for (Integer I = 0; I < ControlCount(); ++I)
    if (auto* const Bouton = dynamic_cast<TToolButton*>(Controls(I)); Bouton && AIndex-- == 0) return Bouton;
  return nullptr;
}

TToolButton* TToolBar::AjouterBouton(const String& ACaption) {
  // The bar is the button's owner component as well as its parent.
  auto* const Bouton = new TToolButton(this);
  Bouton->SetCaption(ACaption);
  Bouton->SetParent(this);
  return Bouton;
}

TCustomDrawState TToolBar::EtatBouton(const TToolButton* AButton) const {
  TCustomDrawState Etat;
  if (!AButton->EstActif()) Etat.Include(TCustomDrawStateItem::cdsDisabled);
  // DessinerBouton below draws no difference for this state; an override can.
  if (AButton->EstSurvole()) Etat.Include(TCustomDrawStateItem::cdsHot);
  if (AButton->GetDown()) Etat.Include(TCustomDrawStateItem::cdsSelected);
  return Etat;
}

void TToolBar::DessinerBouton(TToolButton* AButton, TCanvas& ACanvas, const TRect& ARect, TCustomDrawState AState) {
  ACanvas.Font().Assign(Font());
  ACanvas.Brush().SetColor(AState.Contient(TCustomDrawStateItem::cdsSelected) ? clHighlight : GetColor());
  ACanvas.FillRect(ARect);
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  ACanvas.Font().SetColor(AState.Contient(TCustomDrawStateItem::cdsDisabled) ? clGrayText : Font().GetColor());
  TRect Zone = ARect;
  ACanvas.DrawText(AButton->GetCaption(), Zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TToolBar::AlignControls(TRect& ARect) {
  // The inherited call comes first, so that the buttons are laid out in ARect as it leaves it.
  TCustomControl::AlignControls(ARect);
  const QFontMetrics Metriques(Font().VersQFont());
  Integer Gauche = ARect.Left;
  for (Integer I = 0; I < ControlCount(); ++I) {
    auto* const Bouton = dynamic_cast<TToolButton*>(Controls(I));
    // An invisible button is skipped and leaves no gap in the row.
    if (!Bouton || !Bouton->GetVisible()) continue;
    const Integer Largeur = Metriques.horizontalAdvance(Bouton->GetCaption()) + 16;
    PlacerControle(Bouton, Rect(Gauche, ARect.Top, Gauche + Largeur, ARect.Bottom));
    Gauche += Largeur;
  }
}

void TToolBar::Paint() {
  Canvas().Brush().SetColor(GetColor());
  // Only the background: the buttons paint themselves, through DessinerBouton.
  Canvas().FillRect(ClientRect());
}
