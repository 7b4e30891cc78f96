/*
 * Keeps a control's picture in FBuffer, which Paint redraws only when FContenuDessine is false,
 * and copies to the control; with buffering off, Paint draws directly each time. Changes of font,
 * colour, visibility or size clear that flag, while Repaint redraws at once. DessinerContenu
 * erases, sizes the buffer to the control and, in the derived class, calls OnCustomDraw. Drawing
 * goes through GetCanvasDessin, so the same code serves the buffer, the control and an explicit
 * canvas.
 */
#include "graphisme/dessin/ZvDrawingZone.h"

#include "graphisme/fondation/PolicesGui.h"

namespace {

constexpr Integer TailleTamponMax = 65535;

}  // namespace

TZvCustomDrawingZone::TZvCustomDrawingZone(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Qt does not erase the background of an opaque widget before a paint, so Paint has to cover the
  // whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
  Canvas().Font().Assign(Police);
  FBuffer.SetSize(1, 1);
  FBuffer.Canvas().Font().Assign(Police);
  SetBounds(Left(), Top(), 65, 17);
}

TCanvas& TZvCustomDrawingZone::GetCanvasDessin() {
  if (FCanvasExplicite) return *FCanvasExplicite;
  return FTampon ? FBuffer.Canvas() : Canvas();
}

void TZvCustomDrawingZone::SetTampon(bool AValeur) {
  if (AValeur == FTampon) return;
  FTampon = AValeur;
  FContenuDessine = false;
  if (isVisible()) Repaint();
}

Integer TZvCustomDrawingZone::GetLargeurTampon() const { return FTampon ? FBuffer.Width() : Width(); }

Integer TZvCustomDrawingZone::GetHauteurTampon() const { return FTampon ? FBuffer.Height() : Height(); }

void TZvCustomDrawingZone::DimensionnerTampon(Integer AWidth, Integer AHeight) {
  AWidth = std::clamp(AWidth, 0, TailleTamponMax);
  AHeight = std::clamp(AHeight, 0, TailleTamponMax);
  if (!FTampon) {
    if (GetAlign() != TAlign::alClient) SetBounds(Left(), Top(), AWidth, AHeight);
    return;
  }
  // One side too small is enough to take the growing path, and the other delta may then be
  // negative: from 100 × 50 to 80 × 60 the deltas are -20 and 10, and only the bottom strip is
  // filled.
  if (FBuffer.Width() < AWidth || FBuffer.Height() < AHeight)
    AgrandirTampon(AWidth - FBuffer.Width(), AHeight - FBuffer.Height());
  else
    FBuffer.SetSize(AWidth, AHeight);
}

void TZvCustomDrawingZone::AgrandirTampon(Integer ADX, Integer ADY) {
  SauverPinceaux();
  const Integer AncienneLargeur = FBuffer.Width(), AncienneHauteur = FBuffer.Height();
  const Integer Largeur = std::max(0, AncienneLargeur + ADX), Hauteur = std::max(0, AncienneHauteur + ADY);
  FBuffer.SetSize(Largeur, Hauteur);
  TCanvas& Dessin = FBuffer.Canvas();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  if (ADX > 0) Dessin.FillRect(Rect(AncienneLargeur, 0, Largeur, Hauteur));
  if (ADY > 0) Dessin.FillRect(Rect(0, AncienneHauteur, Largeur, Hauteur));
  RestaurerPinceaux();
}

void TZvCustomDrawingZone::CopierTampon() {
  if (FTampon) Canvas().Draw(0, 0, FBuffer);
}

void TZvCustomDrawingZone::InvaliderContenu() {
  FContenuDessine = false;
  // Before the first paint the cleared flag is enough: Paint draws the content when it comes.
  if (FPeintUneFois && GetParent()) Invalidate();
}

// Draws the content twice: once with dcDrag set, to copy it from the buffer, then without it, so
// that the buffer shows the normal state again. The returned bitmap belongs to the control and is
// overwritten by the next call.
const TBitmap& TZvCustomDrawingZone::GetDragImages() {
  FContextes.Include(TDrawContext::dcDrag);
  DessinerContenu();
  FImageGlisser.Assign(FBuffer.Image());
  FContextes.Exclude(TDrawContext::dcDrag);
  DessinerContenu();
  return FImageGlisser;
}

void TZvCustomDrawingZone::Repaint() {
  const TComponentState Etat = ComponentState();
  if (!Etat.Contient(TComponentStateItem::csLoading) && !Etat.Contient(TComponentStateItem::csReading) &&
      !Etat.Contient(TComponentStateItem::csDestroying) && GetVisible())
    DessinerContenu();
  TGraphicControl::Repaint();
}

void TZvCustomDrawingZone::EffacerFond() {
  TCanvas& Dessin = GetCanvasDessin();
  Dessin.Font().Assign(Font());
  Dessin.Brush().SetColor(GetColor());
  Dessin.FillRect(Dessin.ClipRect());
}

void TZvCustomDrawingZone::DessinerContenu() {
  // Erasing comes before sizing: it leaves the control's colour in the brush, with which
  // AgrandirTampon fills the new strips of the buffer.
  FContenuDessine = true;
  EffacerFond();
  DimensionnerTampon(Width(), Height());
}

void TZvCustomDrawingZone::EntreeSouris() {
  if (!FSuiviSurvol) return;
  FContextes.Include(TDrawContext::dcRollOver);
  Repaint();
}

void TZvCustomDrawingZone::SortieSouris() {
  if (!FSuiviSurvol) return;
  FContextes.Exclude(TDrawContext::dcRollOver);
  Repaint();
}

void TZvCustomDrawingZone::SauverPinceaux() {
  FCrayonSauve.Assign(GetCanvasDessin().Pen());
  FPinceauSauve.Assign(GetCanvasDessin().Brush());
}

void TZvCustomDrawingZone::RestaurerPinceaux() {
  GetCanvasDessin().Pen().Assign(FCrayonSauve);
  GetCanvasDessin().Brush().Assign(FPinceauSauve);
}

void TZvCustomDrawingZone::Paint() {
  FPeintUneFois = true;
  if (FTampon) {
    if (!FContenuDessine) DessinerContenu();
    CopierTampon();
  } else {
    DessinerContenu();
  }
}

void TZvCustomDrawingZone::Resize() {
  TGraphicControl::Resize();
  // Unbuffered, both getters return the control's own size, so nothing is invalidated here.
  if (Width() != GetLargeurTampon() || Height() != GetHauteurTampon()) InvaliderContenu();
}

void TZvCustomDrawingZone::FontChanged() {
  // Cleared before the base call, so that a repaint it may cause already draws with the new font.
  FContenuDessine = false;
  TGraphicControl::FontChanged();
}

void TZvCustomDrawingZone::ColorChanged() {
  FContenuDessine = false;
  TGraphicControl::ColorChanged();
}

void TZvCustomDrawingZone::VisibleChanged() {
  FContenuDessine = false;
  TGraphicControl::VisibleChanged();
}

void TZvCustomDrawingZone::MouseEnter() {
  TGraphicControl::MouseEnter();
  EntreeSouris();
}

void TZvCustomDrawingZone::MouseLeave() {
  TGraphicControl::MouseLeave();
  SortieSouris();
}

bool TZvCustomDrawingZone::HintShow(THintInfo& AHintInfo) {
  AHintInfo.HintStr = GetHint();
  if (FSurHint) {
    FSurHint(this, AHintInfo.CursorPos.X, AHintInfo.CursorPos.Y, AHintInfo.HintStr);
    AHintInfo.HintColor = clWhite;
  }
  // Tested after FSurHint, which may supply a text where the control has none, or empty it to
  // suppress the hint.
  if (AHintInfo.HintStr.isEmpty()) return false;
  AHintInfo.ReshowTimeout = 300;
  AHintInfo.HideTimeout = 5000;
  return true;
}

void TZvDrawingZone::DessinerContenu() {
  TZvCustomDrawingZone::DessinerContenu();
  TCanvas& Dessin = GetCanvasDessin();
  // Filled again because the base erased before it sized the buffer, so the clipping rectangle may
  // have changed since.
  Dessin.Brush().SetColor(GetColor());
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Font().Assign(Font());
  Dessin.FillRect(Dessin.ClipRect());
  if (OnCustomDraw) OnCustomDraw(this, Dessin, GetContextes());
}
