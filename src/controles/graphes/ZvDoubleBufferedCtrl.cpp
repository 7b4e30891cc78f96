/*
 * Keeps a control's picture in an off-screen bitmap and copies it to the screen when painting.
 * Invalidate and Repaint mark the picture as stale, and the next Paint has RebuildBuffer draw it
 * again through DrawBuffer. Resizing delays that work with a timer, and nested updates hold it
 * back until the outermost one ends. Mouse events go to the drawn controls, with FHotControl and
 * FPressedControl remembering the one hovered and the one pressed. The shape methods draw through
 * GDI+ while its object exists and through the plain canvas otherwise.
 */
#include "controles/graphes/ZvDoubleBufferedCtrl.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/RestrictionsApiWindows.h"
#include "plateforme/ALaSortie.h"
#include "vcl/graphiques/Metafile.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

namespace {

constexpr Integer TailleTamponMax = 65535;
constexpr Integer DelaiFinRedimensionnementMs = 100;
constexpr Integer DelaiReaffichageAideMs = 200;

bool CrayonVide(TCanvas& ACanvas) { return ACanvas.Pen().GetStyle() == TPenStyle::psClear; }

// GDI's rectangle of an ellipse, an arc or a sector: right and bottom edges excluded.
QRectF RectForme(const TRect& ARect) {
  // A 10 by 10 rectangle at 0 becomes a 9 by 9 one starting at 0.5, so a thin outline runs through
  // the centres of pixels 0 to 9.
  return QRectF(ARect.Left + 0.5, ARect.Top + 0.5, ARect.Width() - 1, ARect.Height() - 1);
}

// Qt counts sixteenths of a degree counter-clockwise.
int AngleQt(double ADegres) { return qRound(-ADegres * 16); }

}  // namespace

TZvDoubleBufferedCtrl::TZvDoubleBufferedCtrl(TComponent* AOwner) : TCustomControl(AOwner) {
  TFont Police;
  InitialiserPoliceStandard(&Police);
  SetFont(Police);
  // A minimal bitmap is enough to measure the character size before the first rebuild.
  FBuffer.SetSize(1, 1);
  SetBounds(Left(), Top(), 200, 200);
  InvalidateBuffer();
  FDPIEcran = GetDPIEcran();
  DrawCanvas().Font().Assign(Font());
  FCharSize = DrawCanvas().TextExtent(u"0"_s);
}

TZvDoubleBufferedCtrl::~TZvDoubleBufferedCtrl() = default;

TCanvas& TZvDoubleBufferedCtrl::DrawCanvas() { return FExternalCanvas ? *FExternalCanvas : FBuffer.Canvas(); }

void TZvDoubleBufferedCtrl::SetForceGdi(bool AValue) {
  FForceGdi = AValue;
  InvalidateBuffer();
  Invalidate();
}

void TZvDoubleBufferedCtrl::BeginUpdate() { ++FUpdateCount; }

// Only the call that closes the outermost update acts, and surplus calls are ignored. The count is
// already 0 when OnEndUpdate runs, so changes made there are included in the Repaint that follows.
void TZvDoubleBufferedCtrl::EndUpdate() {
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount > 0) return;
  if (OnEndUpdate) OnEndUpdate();
  Repaint();
}

// Requests made during an update are dropped, not queued; the Repaint in EndUpdate makes up for
// them.
void TZvDoubleBufferedCtrl::Invalidate() {
  if (!FReady || IsUpdating()) return;
  FBufferDirty = true;
  TCustomControl::Invalidate();
}

void TZvDoubleBufferedCtrl::Repaint() {
  if (!FReady || IsUpdating()) return;
  InvalidateBuffer();
  // Hidden, the picture waits, dirty, for the next paint.
  TCustomControl::Repaint();
}

bool TZvDoubleBufferedCtrl::IsMetafileOutput() { return dynamic_cast<TMetafileCanvas*>(FExternalCanvas) != nullptr; }

// Returns false even when it has just activated painting, so the caller skips its drawing this
// time.
bool TZvDoubleBufferedCtrl::EnsurePainting() {
  if (CanDraw()) return true;
  ActivatePainting();
  return false;
}

// FGdiPlus lives only as long as a rebuild, since RebuildBuffer releases it on exit; shapes drawn
// at other times take the canvas path.
bool TZvDoubleBufferedCtrl::UseGdiPlus() { return !RestrictionsApi().SansGDIPlus && !IsPlainGdi() && FGdiPlus; }

Integer TZvDoubleBufferedCtrl::ScaleLength(Integer AValue) {
  if (IsMetafileOutput()) return AdapterDPI(AValue, DrawCanvas().Font().GetPixelsPerInch());
  return AdapterDPI(AValue, FDPIEcran);
}

void TZvDoubleBufferedCtrl::ResetBufferRect() {
  FBufferRect = Rect(0, 0, Width(), Height());
  DrawCanvas().Font().Assign(Font());
}

void TZvDoubleBufferedCtrl::ResizeFinished() {
  BufferSettled(false);
  InvalidateBuffer();
  Invalidate();
}

TPoint TZvDoubleBufferedCtrl::OrigineControles() {
  if (IsPlainGdi() || !GetParent()) return {};
  return ClientToScreen({0, 0});
}

void TZvDoubleBufferedCtrl::PlacerOrigineControles() {
  const TPoint Origine = OrigineControles();
  for (const auto& Controle : FDrawControls)
    Controle->SetOrigine(Origine);
}

// The drawn controls are all hidden first, so that only those shown again while drawing can
// receive the mouse. The guard declared at the top releases the GDI+ object on every way out, the
// early return included. OnRecreateBuffer runs before that, so its handler can still draw with
// GDI+.
void TZvDoubleBufferedCtrl::RebuildBuffer(Integer AWidth, Integer AHeight) {
  const TALaSortie LibererGdiPlus([this] { FGdiPlus.reset(); });
  PlacerOrigineControles();
  for (const auto& Controle : FDrawControls)
    Controle->SetVisible(false);
  AWidth = std::clamp(AWidth, 0, TailleTamponMax);
  AHeight = std::clamp(AHeight, 0, TailleTamponMax);
  // The bitmap keeps at least one pixel per side, while FBufferRect may be empty. Output to a
  // metafile leaves the bitmap alone.
  if (!IsMetafileOutput()) FBuffer.SetSize(std::max(1, AWidth), std::max(1, AHeight));
  FBufferRect = Rect(0, 0, AWidth, AHeight);
  // Cleared before drawing, so that an Invalidate made by DrawBuffer marks the picture stale again
  // instead of being lost.
  FBufferDirty = false;
  FDPIEcran = GetDPIEcran();
  TCanvas& Dessin = DrawCanvas();
  Canvas().Font().Assign(Font());
  Dessin.Font().Assign(Font());
  Dessin.Brush().SetColor(GetColor());
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.FillRect(FBufferRect);
  FCharSize = Dessin.TextExtent(u"0"_s);
  if (!RestrictionsApi().SansGDIPlus && !IsPlainGdi()) FGdiPlus = CreerGraphicsGdiPlus(Dessin);
  DrawBuffer(AWidth, AHeight);
  if (OnRecreateBuffer) OnRecreateBuffer(this);
  if (IsPlainGdi()) return;
  for (const auto& Controle : FDrawControls)
    if (Controle->GetVisible()) Controle->SetEtatSouris(false, FCharSize);
}

void TZvDoubleBufferedCtrl::Paint() {
  if (FBufferDirty) RebuildBuffer(Width(), Height());
  PaintBuffer();
}

// Qt lets a widget be painted only within its paint event, so a call from elsewhere, such as a
// mouse method, just schedules one.
void TZvDoubleBufferedCtrl::PaintBuffer() {
  if (!FEnPeinture) {
    update();
    return;
  }
  Canvas().Draw(0, 0, FBuffer);
}

void TZvDoubleBufferedCtrl::paintEvent(QPaintEvent* AEvenement) {
  if (FResizeTimer == 0 && !FReady) ActivatePainting();
  {
    // Lets PaintBuffer draw for the length of the event; the guard resets the flag even if
    // painting throws.
    FEnPeinture = true;
    const TALaSortie FinPeinture([this] { FEnPeinture = false; });
    TCustomControl::paintEvent(AEvenement);
  }
  if (FFirstPaintDone) return;
  if (OnEndUpdate) OnEndUpdate();
  FFirstPaintDone = true;
  BufferSettled(true);
}

void TZvDoubleBufferedCtrl::Resize() {
  TCustomControl::Resize();
  if (!FReady) return;
  // The old picture stays on screen until no size change came for a while.
  FResizeTimer = IdTimerRedimensionnement;
  SetTimer(IdTimerRedimensionnement, DelaiFinRedimensionnementMs);
}

void TZvDoubleBufferedCtrl::TimerTick(Cardinal AId) {
  if (AId != IdTimerRedimensionnement) {
    TCustomControl::TimerTick(AId);
    return;
  }
  KillTimer(IdTimerRedimensionnement);
  FResizeTimer = 0;
  ResizeFinished();
}

void TZvDoubleBufferedCtrl::VisibleChanged() {
  TCustomControl::VisibleChanged();
  if (!GetVisible() || FResizeTimer == 0) return;
  // Shown again during a resize: the picture takes the new size now rather than never.
  KillTimer(IdTimerRedimensionnement);
  FResizeTimer = 0;
  ResizeFinished();
}

// Where controls overlap, the first in the list wins. Hidden ones are skipped even when disabled
// ones are wanted.
TDrawControl* TZvDoubleBufferedCtrl::FindDrawControlAt(Integer AX, Integer AY, bool AIncludeDisabled) {
  for (const auto& Controle : FDrawControls)
    if (Controle->GetVisible() && (AIncludeDisabled || Controle->GetActif()) && Controle->EstDansZone({AX, AY}))
      return Controle.Get();
  return nullptr;
}

// The field is cleared before the control is told, so a nested call returns at once. The control
// gets no real position, only 0, 0.
void TZvDoubleBufferedCtrl::ReleasePressedControl() {
  if (!FPressedControl) return;
  TDrawControl* const Controle = FPressedControl;
  FPressedControl = nullptr;
  Controle->SourisRelachee({}, 0, 0);
  PaintBuffer();
}

// A press by any button first ends the one still held. Origins are refreshed because the window
// may have moved on screen since the last rebuild.
void TZvDoubleBufferedCtrl::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseDown(AButton, AShift, AX, AY);
  ReleasePressedControl();
  PlacerOrigineControles();
  if (AButton != TMouseButton::mbLeft) return;
  FPressedControl = FindDrawControlAt(AX, AY, false);
  if (FPressedControl) FPressedControl->SourisEnfoncee(AShift, AX, AY);
}

void TZvDoubleBufferedCtrl::MouseMove(TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseMove(AShift, AX, AY);
  TDrawControl* const Controle = FindDrawControlAt(AX, AY, false);
  if (!Controle) {
    SetCursor(FDefaultCursor);
    return;
  }
  if (Controle != FHotControl) {
    if (FHotControl) FHotControl->SourisSortie();
    FHotControl = Controle;
    Controle->SourisEntree();
    Controle->SetEtatSouris(true, FCharSize);
    PaintBuffer();
  }
  Controle->SourisDeplacee(AShift, AX, AY);
  SetCursor(Controle->GetCurseurEn(AX, AY, FDefaultCursor));
}

// The click comes before the release because a control may check that it is still pressed:
// TDrawZoneRects::Cliquer passes the click to its button only in that state.
void TZvDoubleBufferedCtrl::MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TCustomControl::MouseUp(AButton, AShift, AX, AY);
  if (AButton == TMouseButton::mbLeft)
    if (TDrawControl* const Controle = FindDrawControlAt(AX, AY, false)) Controle->Cliquer();
  ReleasePressedControl();
}

void TZvDoubleBufferedCtrl::MouseLeave() {
  TCustomControl::MouseLeave();
  if (FHotControl) {
    FHotControl->SourisSortie();
    FHotControl = nullptr;
    PaintBuffer();
  }
  ReleasePressedControl();
}

// With drawn controls, their text replaces the control's own hint, and stays empty where none is
// hit. The short reshow delay has the hint asked for again, so it can change from one zone to the
// next.
bool TZvDoubleBufferedCtrl::HintShow(THintInfo& AHintInfo) {
  if (FDrawControls.empty()) return TCustomControl::HintShow(AHintInfo);
  const TPoint Position = AHintInfo.CursorPos;
  AHintInfo.HintStr.clear();
  AHintInfo.ReshowTimeout = DelaiReaffichageAideMs;
  if (TDrawControl* const Controle = FindDrawControlAt(Position.X, Position.Y, false))
    AHintInfo.HintStr = Controle->GetTexteHint(Position.X, Position.Y);
  return true;
}

void TZvDoubleBufferedCtrl::DrawFrame(const TRect& ARect, TColor AColor) {
  TCanvas& Dessin = DrawCanvas();
  const TColor Crayon = Dessin.Pen().GetColor(), Pinceau = Dessin.Brush().GetColor();
  const TBrushStyle Style = Dessin.Brush().GetStyle();
  Dessin.Pen().SetColor(AColor);
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  Dessin.Rectangle(ARect);
  Dessin.Pen().SetColor(Crayon);
  Dessin.Brush().SetColor(Pinceau);
  // The style is restored last because, in the VCL, setting the colour of a clear brush makes it
  // solid.
  Dessin.Brush().SetStyle(Style);
}

// The canvas path has no transparency, so any opacity below full becomes a diagonal hatch and the
// requested hatch style is not used. The shape methods set the brush back to solid afterwards.
void TZvDoubleBufferedCtrl::PreparerPinceau(Byte AAlpha) {
  if (AAlpha != OpaciteOpaque) DrawCanvas().Brush().SetStyle(TBrushStyle::bsFDiagonal);
}

void TZvDoubleBufferedCtrl::MoveTo(Integer AX, Integer AY) {
  // Remembered here because the GDI+ path passes both ends of a line explicitly.
  FPenPos = {AX, AY};
  if (!UseGdiPlus()) DrawCanvas().MoveTo(AX, AY);
}

void TZvDoubleBufferedCtrl::LineTo(Integer AX, Integer AY) {
  TCanvas& Dessin = DrawCanvas();
  if (UseGdiPlus()) {
    DessinerLigneGdiPlus(*FGdiPlus, Dessin, FPenPos, {AX, AY});
  } else {
    // A wide dashed pen would fill its dashes: GDI draws it one pixel wide.
    const Integer Largeur = Dessin.Pen().GetWidth();
    if (Dessin.Pen().GetStyle() != TPenStyle::psSolid && Largeur > 1) Dessin.Pen().SetWidth(1);
    Dessin.MoveTo(FPenPos.X, FPenPos.Y);
    Dessin.LineTo(AX, AY);
    Dessin.Pen().SetWidth(Largeur);
  }
  FPenPos = {AX, AY};
}

void TZvDoubleBufferedCtrl::Ellipse(const TRect& ARect, Byte AAlpha, Integer AHatchStyle) {
  TCanvas& Dessin = DrawCanvas();
  if (UseGdiPlus()) {
    RemplirEllipseGdiPlus(*FGdiPlus, Dessin, ARect, AAlpha, AHatchStyle);
    if (!CrayonVide(Dessin)) DessinerEllipseGdiPlus(*FGdiPlus, Dessin, ARect);
    return;
  }
  PreparerPinceau(AAlpha);
  Dessin.Ellipse(ARect);
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TZvDoubleBufferedCtrl::Arc(const TRect& ARect, double AStartAngle, double ASweepAngle) {
  TCanvas& Dessin = DrawCanvas();
  if (UseGdiPlus()) {
    DessinerArcGdiPlus(*FGdiPlus, Dessin, ARect, AStartAngle, ASweepAngle);
    return;
  }
  if (QPainter* const Peintre = Dessin.Peintre(); Peintre && !ARect.IsEmpty())
    Peintre->drawArc(RectForme(ARect), AngleQt(AStartAngle), AngleQt(ASweepAngle));
}

void TZvDoubleBufferedCtrl::Pie(const TRect& ARect, double AStartAngle, double ASweepAngle, Byte AAlpha,
                                Integer AHatchStyle) {
  TCanvas& Dessin = DrawCanvas();
  if (UseGdiPlus()) {
    RemplirSecteurGdiPlus(*FGdiPlus, Dessin, ARect, AStartAngle, ASweepAngle, AAlpha, AHatchStyle);
    if (!CrayonVide(Dessin)) DessinerSecteurGdiPlus(*FGdiPlus, Dessin, ARect, AStartAngle, ASweepAngle);
    return;
  }
  PreparerPinceau(AAlpha);
  if (QPainter* const Peintre = Dessin.Peintre(); Peintre && !ARect.IsEmpty())
    Peintre->drawPie(RectForme(ARect), AngleQt(AStartAngle), AngleQt(ASweepAngle));
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
}

void TZvDoubleBufferedCtrl::Polygon(const std::vector<TPoint>& APoints, Byte AAlpha, Integer AHatchStyle) {
  if (APoints.empty()) return;
  TCanvas& Dessin = DrawCanvas();
  // A LineTo after the polygon starts from its first point.
  FPenPos = APoints.front();
  if (UseGdiPlus()) {
    RemplirPolygoneGdiPlus(*FGdiPlus, Dessin, APoints, AAlpha, AHatchStyle);
    if (!CrayonVide(Dessin)) DessinerLignesGdiPlus(*FGdiPlus, Dessin, APoints);
    return;
  }
  PreparerPinceau(AAlpha);
  Dessin.Polygon(APoints);
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
}

bool TZvDoubleBufferedCtrl::DansDistanceDoubleClic(TPoint A, TPoint B) {
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  return std::abs(A.X - B.X) < Distance && std::abs(A.Y - B.Y) < Distance;
}

// A last click of 0 means there was none. The delay may equal the system interval, but the
// distance must be strictly below the limit on each axis.
bool TZvDoubleBufferedCtrl::EstDoubleClic(Int64 ADernierClic, TPoint APoint, TPoint AAppui) {
  return ADernierClic != 0 &&
         THorlogeApplication::Maintenant() - ADernierClic <=
             QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
         DansDistanceDoubleClic(APoint, AAppui);
}
