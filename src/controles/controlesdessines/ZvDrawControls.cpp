/*
 * Holds the state, geometry and mouse handling shared by the drawn controls. Redessiner lays the
 * ground and goes through SetEtatSouris, which sets the hot state and then calls the derived
 * Dessiner. The hot and selected states choose between the two canvases, so GetCanvasCourant has
 * to be asked again after either changes. SourisEnfoncee records the press, Cliquer works only
 * while it lasts, and SourisRelachee ends it. PreparerCanvas puts font and colours on the canvas
 * and has the texts measured again when the font size changes.
 */
#include "controles/controlesdessines/ZvDrawControls.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "plateforme/ALaSortie.h"

#include <cmath>

TDrawControl::TDrawControl(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasAlterne, bool ASelectionne,
                           TCursor ACurseur)
    : TImplemente(false),
      FCanvas(ACanvas),
      FCanvasAlterne(ACanvasAlterne),
      FSelectionne(ASelectionne),
      FHote(AHote),
      FCouleurs(TCtrlColors::CreateOne(clNone, 0)),
      FCurseur(ACurseur) {
  SetCanvas(ACanvas, ACanvasAlterne);
}

void TDrawControl::AfterConstruction() {
  TImplemente::AfterConstruction();
  // Called here and not in the constructor, where a virtual call would not reach the derived
  // class's Initialiser.
  Initialiser();
}

// The destruction handler runs before Finaliser, so it still sees the control with its resources;
// TImplemente::Free comes last.
void TDrawControl::Free() {
  FCibleRefs.Couper();
  if (FSurDestruction) FSurDestruction(this);
  Finaliser();
  TImplemente::Free();
}

void TDrawControl::SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasAlterne) {
  FCanvas = ACanvas;
  FCanvasAlterne = ACanvasAlterne;
  // The normal canvas is measured first, the alternate one only in its absence; with neither, the
  // former character size stays.
  if (TCanvas* const Mesure = FCanvas ? FCanvas : FCanvasAlterne) FTailleCaractere = Mesure->TextExtent(u"0"_s);
}

void TDrawControl::SetCouleurs(const TCtrlColors& ACouleurs) {
  FCouleurs = ACouleurs;
  // A client colour given here is kept; otherwise SetPosition takes it from the canvas brush at
  // each move.
  FFondPropre = ACouleurs.FClientColor != clNone;
}

TCanvas* TDrawControl::GetCanvasCourant() const { return FChaud || FSelectionne ? FCanvasAlterne : FCanvas; }

Integer TDrawControl::AppliquerZoom(Integer ALongueur) {
  // Cuts towards zero: 11 at zoom 1.25 is 13.75 and gives 13. Without a handler the length is
  // unchanged.
  return Zoom ? Integer(std::trunc(Zoom(this) * ALongueur)) : ALongueur;
}

Integer TDrawControl::GetLargeurCalculee() {
  if (FLargeurFixe < 1) return GetLargeurNaturelle();
  return AppliquerZoom(AdapterSelonHauteurPolice(FLargeurFixe));
}

TColor TDrawControl::GetCouleurTexteEtat(bool AActif) const {
  return FCouleurs.FFontColor != clNone ? FCouleurs.FFontColor : GetCouleurTexte(AActif);
}

void TDrawControl::PreparerCanvas() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  // The font comes first because it may set a colour of its own, which the control's colours then
  // replace. An explicit font colour wins; with only a client colour, the text takes one that
  // contrasts with it.
  if (Police)
    Police(this, *Canvas);
  else
    InitialiserPoliceStandard(&Canvas->Font());
  if (FCouleurs.FFontColor != clNone) Canvas->Font().SetColor(FCouleurs.FFontColor);
  if (FCouleurs.FClientColor != clNone) {
    Canvas->Brush().SetColor(FCouleurs.FClientColor);
    if (FCouleurs.FFontColor == clNone) Canvas->Font().SetColor(GetCouleurTexteContrastee(FCouleurs.FClientColor));
  }
  if (FCouleurs.FBorderColor != clNone) Canvas->Pen().SetColor(FCouleurs.FBorderColor);
  if (Canvas->Font().GetSize() != FTaillePolice) {
    // Stored before Recalculer, so that an override coming back through PreparerCanvas would not
    // start another measurement. Only the size is compared: a change of font name or style alone
    // does not measure again.
    FTaillePolice = Canvas->Font().GetSize();
    Recalculer();
  }
}

bool TDrawControl::EstDansZone(const TPoint& APoint) { return GetVisible() && GetRectangle().Contains(APoint); }

void TDrawControl::SetEtatSouris(bool AChaud, const TSize& ATailleCaractere) {
  FTailleCaractere = ATailleCaractere;
  if (!GetVisible()) return;
  FChaud = AChaud;
  // Emptied before the paint; a Dessiner that writes text has to set it again for the hint.
  FRectTexte = TRect{};
  DessinerFondSurvol();
  Dessiner();
}

void TDrawControl::SetDimensions(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  SetLargeur(AWidth);
  SetHauteur(AHeight);
  // Last, because placing may redraw and the new size must be in place by then.
  SetPosition({ALeft, ATop});
}

void TDrawControl::RelacherSouris() {
  FEnfonce = false;
  FPointEnfonce = {-1, -1};
  FChaud = false;
}

// Recalculer comes first so that the font has the control's style when the caption is measured. An
// empty rectangle has no width, so a caption that was never placed is given whole.
String TDrawControl::ChoisirHint(const String& AHint, const String& ACaption, const TRect& ARectTexte) {
  Recalculer();
  if (!AHint.isEmpty()) return AHint;
  TCanvas* const Canvas = GetCanvasCourant();
  if (Canvas && Canvas->TextWidth(ACaption) > ARectTexte.Width()) return ACaption;
  return String();
}

TPoint TDrawControl::GetPositionEcran() {
  const TRect R = GetRectangle();
  return {R.Left + FOrigineHote.X, R.Top + FOrigineHote.Y};
}

TPoint TDrawControl::GetPointSous() {
  const TPoint P = GetPositionEcran();
  return {P.X, P.Y + GetHauteur()};
}

TRect TDrawControl::GetRectangleEcran() {
  const TPoint P = GetPositionEcran();
  return Bounds(P.X, P.Y, GetLargeur(), GetHauteur());
}

void TDrawControl::Surligner() {
  FSurligne = true;
  SetEtatSouris(true, FTailleCaractere);
}

void TDrawControl::NePlusSurligner() {
  FSurligne = false;
  SetEtatSouris(false, FTailleCaractere);
}

TColor TDrawControl::GetCouleurFondCanvas() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas || Canvas->Brush().GetStyle() == TBrushStyle::bsClear) return clNone;
  return Canvas->Brush().GetColor();
}

void TDrawControl::DessinerFondSurvol() {
  TCanvas* const Canvas = GetCanvasCourant();
  // Here 0 means no colour, whereas the other colours use clNone.
  if (!Canvas || FCouleurs.FBackgroundColor == 0) return;
  // The brush is put back afterwards because GetCouleurFondCanvas reads it: a hover colour left
  // there could become the client colour at the next SetPosition.
  const TBrush Avant = [&] {
    TBrush Copie;
    Copie.Assign(Canvas->Brush());
    return Copie;
  }();
  Canvas->Brush().SetColor(FCouleurs.FBackgroundColor);
  Canvas->FillRect(GetRectangle());
  Canvas->Brush().Assign(Avant);
}

void TDrawControl::DessinerFond() {
  TCanvas* const Canvas = GetCanvasCourant();
  if (!Canvas) return;
  Canvas->Brush().SetColor(FCouleurs.FClientColor != clNone ? FCouleurs.FClientColor : GetCouleurFondClair());
  Canvas->FillRect(GetRectangle());
}

// A width of 0 means automatic: the fixed width if there is one, else the natural width.
Integer TDrawControl::GetLargeur() { return FLargeur != 0 ? FLargeur : GetLargeurCalculee(); }

TRect TDrawControl::GetRectangle() {
  const TPoint P = GetPosition();
  return Bounds(P.X, P.Y, GetLargeur(), GetHauteur());
}

void TDrawControl::SetPosition(const TPoint& APoint) {
  // A refusal leaves the former position, and nothing is redrawn.
  if (PeutPlacer && !PeutPlacer(this)) return;
  FPosition = APoint;
  if (!FFondPropre) FCouleurs.FClientColor = GetCouleurFondCanvas();
  if (!FChaud && !FSelectionne) Redessiner();
}

void TDrawControl::SetLibelle(const String& ATexte) {
  if (ATexte == FLibelle) return;
  FLibelle = ATexte;
  Recalculer();
  Redessiner();
}

void TDrawControl::SetActif(bool AValeur) {
  FActif = AValeur;
  Redessiner();
}

// Drops the hot state both ways. Showing paints nothing by itself; the caller redraws.
void TDrawControl::SetVisible(bool AValeur) {
  FChaud = false;
  FVisible = AValeur;
  if (!AValeur) SourisSortie();
}

void TDrawControl::SetRectangle(const TRect& ARect) {
  SetDimensions(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

void TDrawControl::Redessiner() {
  if (!GetVisible() || (PeutDessiner && !PeutDessiner(this))) return;
  DessinerFond();
  // A redraw ends the hot state unless the control is selected.
  if (GetVisible()) SetEtatSouris(FSelectionne, FTailleCaractere);
  if (ApresDessin) ApresDessin(this);
}

void TDrawControl::SourisEnfoncee(TShiftState, Integer AX, Integer AY) {
  // Also clears a press begun before the control was disabled.
  if (!GetActif()) {
    RelacherSouris();
    return;
  }
  FEnfonce = true;
  FPointEnfonce = {AX, AY};
  Redessiner();
}

void TDrawControl::SourisDeplacee(TShiftState, Integer, Integer) { FChaud = true; }

bool TDrawControl::SourisRelachee(TShiftState, Integer, Integer) {
  // True only when a press was ended, so a second release neither redraws nor counts.
  if (!FEnfonce) return false;
  RelacherSouris();
  Redessiner();
  return true;
}

String TDrawControl::GetTexteHint(Integer, Integer) { return ChoisirHint(GetHint(), GetLibelle(), FRectTexte); }

TCursor TDrawControl::GetCurseurEn(Integer, Integer, TCursor ADefaut) { return GetActif() ? GetCurseur() : ADefaut; }

void TDrawControl::Cliquer() {
  if (!GetActif() || !FEnfonce) return;
  // Copied because RelacherSouris sets the point to (-1, -1) if the handler ends the press itself.
  const TPoint Point = FPointEnfonce;
  // Released on the way out, also when the handler raises; during the handler the control still
  // counts as pressed. The handler must not free the control, which is used again here.
  TALaSortie Relacher([this, Point] { SourisRelachee({TShiftStateItem::ssLeft}, Point.X, Point.Y); });
  if (FSurClic) FSurClic(this);
}
