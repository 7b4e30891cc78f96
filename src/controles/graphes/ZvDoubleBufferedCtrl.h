#pragma once
// The base of the drawn graphics (gauge, hourglass, graphs): a descendant draws its whole picture for a
// size in DrawBuffer, on DrawCanvas; the base decides when the picture is rebuilt, copies it to the window
// at each paint, rebuilds it once a resize has settled (100 ms after the last size change), batches changes
// between BeginUpdate and EndUpdate, and lays drawn controls over the picture. The primitives draw
// anti-aliased and translucent during a rebuild, or plainly (no anti-aliasing, translucency as a hatch)
// when plain drawing is forced or the output is a metafile. Lengths are given at 96 DPI (ScaleLength).
// Main thread only.

#include "controles/controlesdessines/ZvDrawControls.h"

#include "plateforme/Possession.h"

#include "vcl/controles/Controls.h"
#include "vcl/graphiques/Images.h"

#include <memory>
#include <vector>

class TGraphicsGdiPlus;

class TZvDoubleBufferedCtrl : public TCustomControl {
  NORVIK_CLASSE(TZvDoubleBufferedCtrl, TCustomControl);

public:
  using TUpdatePrc = std::function<void()>;

  // 200 × 200, the standard font; dirty and not ready until the first paint.
  explicit TZvDoubleBufferedCtrl(TComponent* AOwner);

  // At the outermost EndUpdate, and once after the first paint.
  TUpdatePrc OnEndUpdate;
  // After each rebuild, before the drawn controls are drawn.
  TNotifyEvent OnRecreateBuffer;

  bool GetForceGdi() const { return FForceGdi; }
  virtual void SetForceGdi(bool AValue);
  // Draws on ACanvas instead of the buffer (nullptr: the buffer again); a metafile canvas gives vector
  // output. Not owned.
  void SetExternalCanvas(TCanvas* ACanvas) { FExternalCanvas = ACanvas; }
  TCanvas& DrawCanvas();
  const TBitmap& Buffer() const { return FBuffer; }
  TRect GetBufferRect() const { return FBufferRect; }
  TSize GetCharSize() const { return FCharSize; }

  virtual void BeginUpdate();
  // Without a matching BeginUpdate, nothing.
  virtual void EndUpdate();
  bool IsUpdating() const { return FUpdateCount > 0; }
  // Ignored before the first paint and while updating; otherwise the picture is rebuilt at the next paint.
  void Invalidate() override;
  // Ignored likewise; otherwise the picture is rebuilt and shown now.
  void Repaint() override;
  virtual void InvalidateBuffer() { FBufferDirty = true; }
  bool IsBufferDirty() const { return FBufferDirty; }
  virtual void ActivatePainting() { FReady = true; }
  bool IsReady() const { return FReady; }
  bool IsResizePending() const { return FResizeTimer != 0; }
  // The picture for that size, now; the drawing's exception leaves it, the buffer clean and the anti-aliased
  // drawing released.
  void RebuildBuffer(Integer AWidth, Integer AHeight);
  // Shows the unchanged picture: copies it while painting, else asks for a paint.
  virtual void PaintBuffer();

  bool IsMetafileOutput();
  bool CanDraw() { return IsMetafileOutput() || FReady; }
  bool IsPlainGdi() { return IsMetafileOutput() || FForceGdi; }
  // True when painting is possible; else makes it possible for the next time.
  bool EnsurePainting();
  virtual bool UseGdiPlus();
  // A length at 96 DPI for the output: the metafile font's pixels per inch, else the screen's.
  Integer ScaleLength(Integer AValue);
  // On DrawCanvas with its pen and brush, during a rebuild (OnRecreateBuffer included). AAlpha 0 is opaque;
  // AHatchStyle 53 a solid fill, 0 to 52 a hatch of the pen's colour over the brush's.
  void Ellipse(const TRect& ARect, Byte AAlpha, Integer AHatchStyle);

  // The drawn controls, in hit-test order; owned.
  std::vector<TPossede<TDrawControl>>& DrawControls() { return FDrawControls; }

protected:
  ~TZvDoubleBufferedCtrl() override;

  virtual void DrawBuffer(Integer AWidth, Integer AHeight) = 0;
  virtual void ResetBufferRect();
  virtual void ResizeFinished();
  // True after the first paint, false when a resize has settled.
  virtual void BufferSettled(bool) {}

  // On DrawCanvas with its pen and brush. Angles in degrees, clockwise from 3 o'clock. AAlpha 0 is opaque;
  // AHatchStyle 53 a solid fill, 0 to 52 a hatch of the pen's colour over the brush's.
  void MoveTo(Integer AX, Integer AY);
  void LineTo(Integer AX, Integer AY);
  void Arc(const TRect& ARect, double AStartAngle, double ASweepAngle);
  void Pie(const TRect& ARect, double AStartAngle, double ASweepAngle, Byte AAlpha, Integer AHatchStyle);
  // No closing edge is added to the outline: repeat the first point to close it.
  void Polygon(const std::vector<TPoint>& APoints, Byte AAlpha, Integer AHatchStyle);
  void DrawFrame(const TRect& ARect, TColor AColor);

  TDrawControl* FindDrawControlAt(Integer AX, Integer AY, bool AIncludeDisabled);
  void ReleasePressedControl();

  void Paint() override;
  void paintEvent(QPaintEvent* AEvenement) override;
  void Resize() override;
  void VisibleChanged() override;
  void TimerTick(Cardinal AId) override;
  void MouseLeave() override;
  bool HintShow(THintInfo& AHintInfo) override;

public:
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

protected:
  TCursor FDefaultCursor = crDefault;
  // Within the desktop's double-click distance of each other.
  static bool DansDistanceDoubleClic(TPoint A, TPoint B);
  // A release at APoint, pressed at AAppui, comes within the double-click time of the click recorded at
  // ADernierClic (milliseconds of the application clock; 0: none) and within its distance.
  static bool EstDoubleClic(Int64 ADernierClic, TPoint APoint, TPoint AAppui);
  // The window is being painted: its canvas can be drawn on.
  bool EnPeinture() const { return FEnPeinture; }

private:
  static constexpr Cardinal IdTimerRedimensionnement = 1;

  TPoint OrigineControles();
  void PlacerOrigineControles();
  // Plain drawing's hatch standing in for translucency.
  void PreparerPinceau(Byte AAlpha);

  TBitmap FBuffer;
  bool FForceGdi = false;
  Cardinal FResizeTimer = 0;
  bool FBufferDirty = true;
  bool FReady = false;
  bool FFirstPaintDone = false;
  Integer FUpdateCount = 0;
  TCanvas* FExternalCanvas = nullptr;
  std::unique_ptr<TGraphicsGdiPlus> FGdiPlus;
  std::vector<TPossede<TDrawControl>> FDrawControls;
  TDrawControl* FHotControl = nullptr;
  TDrawControl* FPressedControl = nullptr;
  TRect FBufferRect;
  TPoint FPenPos;
  TSize FCharSize;
  // The screen's, read once per rebuild: a graph scales a length per dot.
  Integer FDPIEcran = 96;
  bool FEnPeinture = false;
};
