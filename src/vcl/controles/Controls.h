#pragma once
// The controls of the VCL as Qt widgets. Every control, windowed or not, is a QWidget; its VCL parent is
// its Qt parent. Placement follows the VCL's align rules (Alignement.h), not Qt layouts. The VCL's
// notifications (CM_…, WM_…) arrive as virtual methods; private numbered messages are posted as events.
// One logical pixel is one device pixel. Main thread only.

#include "vcl/composants/Component.h"
#include "vcl/controles/Alignement.h"
#include "vcl/graphiques/CanvasQt.h"

#include <QWidget>

#include <functional>
#include <map>

class TWinControl;
class TCustomForm;

enum class TMouseButton : Byte { mbLeft, mbRight, mbMiddle };

// The VCL's cursor numbers; the program's own are positive (TScreen::GetCursors).
using TCursor = SmallInt;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
QCursor CurseurQt(TCursor ACurseur);

// The virtual key codes the code tests.
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21;
inline constexpr Word VK_NEXT = 0x22;
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_F1 = 0x70;
inline constexpr Word VK_F12 = 0x7B;
// Letters and digits are their upper-case character codes; 0 for a key without code.
Word CodeToucheVcl(int ACleQt);
TShiftState EtatTouchesVcl(Qt::KeyboardModifiers AModificateurs, Qt::MouseButtons ABoutons = Qt::NoButton);

struct THintInfo {
  class TControl* HintControl = nullptr;
  TPoint CursorPos;
  TRect CursorRect;
  TPoint HintPos;
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;
  String HintStr;
};

using TMouseEvent = std::function<void(TObject*, TMouseButton, TShiftState, Integer, Integer)>;
using TMouseMoveEvent = std::function<void(TObject*, TShiftState, Integer, Integer)>;
using TKeyEvent = std::function<void(TObject*, Word&, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject*, QChar&)>;
using TMouseWheelEvent = std::function<void(TObject*, TShiftState, Integer, TPoint, bool&)>;

class TControl : public QWidget, public TComponent {
  NORVIK_CLASSE(TControl, TComponent);

  explicit TControl(TComponent* AOwner);

  TWinControl* GetParent() const { return FParent; }
  // Moves the control into AParent (nullptr: out of any), where the align rules place it.
  virtual void SetParent(TWinControl* AParent);
  // The form that holds the control, itself for a form, when that form sees the keys of its controls
  // before them (KeyPreview); nullptr otherwise.
  TControl* FicheApercuClavier() const;
  // A key of a hosted Qt editor as the previewing form, then the control, see it: true when one of them
  // consumed it. ATouche comes back as they left it; a character they changed is typed through AInserer in
  // place of the original.
  bool TransmettreToucheEditeur(const QKeyEvent& AEvenement, Word& ATouche, TShiftState AEtat,
                                const std::function<void(const QString&)>& AInserer);
  // A form takes the modal result of a button clicked on it; a control passes it to its parent.
  virtual void FixerResultatModal(Integer AResultat);
  // A form answers true to both when it sees its controls' keys first; a control is no form.
  virtual bool EstFiche() const { return false; }
  virtual bool GetKeyPreview() const { return false; }

  Integer Left() const { return x(); }
  Integer Top() const { return y(); }
  Integer Width() const { return width(); }
  Integer Height() const { return height(); }
  TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
  // Constraints applied; the parent realigns its controls. Records the anchors' origin.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  void SetLeft(Integer AValeur) { SetBounds(AValeur, Top(), Width(), Height()); }
  void SetTop(Integer AValeur) { SetBounds(Left(), AValeur, Width(), Height()); }
  void SetWidth(Integer AValeur) { SetBounds(Left(), Top(), AValeur, Height()); }
  void SetHeight(Integer AValeur) { SetBounds(Left(), Top(), Width(), AValeur); }
  virtual TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
  Integer ClientWidth() const { return ClientRect().Width(); }
  Integer ClientHeight() const { return ClientRect().Height(); }
  TPoint ClientToScreen(const TPoint& APoint) const;
  TPoint ScreenToClient(const TPoint& APoint) const;

  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign AAlign);
  TMargins& Margins() { return FMargins; }
  bool GetAlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool AValeur);
  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors AAnchors);
  TSizeConstraints& Constraints() { return FConstraints; }
  void SetConstraints(const TSizeConstraints& AConstraints);

  // The control's own flag; it shows only while its parents show too.
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool AVisible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // The control's own flag; a disabled parent disables its controls without changing theirs.
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);
  // Enabled itself and through all its parents.
  bool EstActif() const { return isEnabled(); }

  String GetText() const { return FText; }
  void SetText(const String& AText);
  String GetCaption() const { return FText; }
  void SetCaption(const String& ACaption) { SetText(ACaption); }
  String GetHint() const { return FHint; }
  void SetHint(const String& AHint) { FHint = AHint; }
  // ShowHint follows the parent's while ParentShowHint.
  bool GetShowHint() const;
  void SetShowHint(bool AValeur);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool AValeur) { FParentShowHint = AValeur; }
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor ACursor);

  // The font follows the parent's while ParentFont; changing it clears ParentFont.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool AValeur);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor AColor);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool AValeur);

  Integer GetPixelsPerInch() const;
  // Scales bounds and font by AM / AD, as a form moved to a screen of another PPI.
  virtual void ChangeScale(Integer AM, Integer AD);

  virtual void Invalidate() { update(); }
  virtual void Repaint() { repaint(); }

  // A timer of the control, by identifier: TimerTick(AId) every AIntervalle ms until KillTimer.
  void SetTimer(Cardinal AId, Integer AIntervalle);
  void KillTimer(Cardinal AId);
  // Posts a numbered message to the control; MessageRecu receives it from the event loop.
  void PostMessage(Cardinal AMessage, Int64 AWParam = 0, Int64 ALParam = 0);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // For the align rules of the parent.
  TElementAlignement ElementAlignement() const;

  // The events a control receives, public so that hosts and tests can drive them.
  virtual void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  virtual void MouseMove(TShiftState AShift, Integer AX, Integer AY);
  virtual void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY);
  virtual void Click();
  virtual void DblClick();
  virtual void KeyDown(Word& AKey, TShiftState AShift);
  virtual void KeyUp(Word& AKey, TShiftState AShift);
  virtual void KeyPress(QChar& AKey);
  // True when the wheel was handled.
  virtual bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos);

protected:
  ~TControl() override;

  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void FontChanged() { update(); }
  // Windowed controls fill their background with the colour.
  virtual void ColorChanged();
  virtual void TextChanged() { update(); }
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() { update(); }
  // The hint about to show; false keeps it from showing.
  virtual bool HintShow(THintInfo& AHintInfo);
  // True when the control takes this key itself (arrows, tab, return, escape) instead of the form.
  virtual bool WantSpecialKey(Word AKey, TShiftState AShift);
  virtual void TimerTick(Cardinal) {}
  virtual void MessageRecu(Cardinal, Int64, Int64) {}
  virtual void Resize();
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();

  // Qt's side.
  bool event(QEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseMoveEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void wheelEvent(QWheelEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;
  void enterEvent(QEnterEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  void timerEvent(QTimerEvent* AEvenement) override;

  // The parent of a VCL control is also its QWidget parent; forms override to stay top-level windows.
  virtual void AppliquerParent(TWinControl* AParent);
  // Moves the QWidget without the VCL's side effects (anchors, realign).
  void PlacerWidget(const TRect& ABounds);
  void NotifierParentAlign();
  void MemoriserAncrage();

  bool FCliquePresse = false;

private:
  friend class TWinControl;
  friend class TCustomForm;

  TWinControl* FParent = nullptr;
  TAlign FAlign = TAlign::alNone;
  TMargins FMargins;
  bool FAlignWithMargins = false;
  TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
  TSizeConstraints FConstraints;
  TRect FBoundsOrigine;
  TSize FParentOrigine;
  bool FVisible = true;
  bool FEnabled = true;
  String FText;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TFont FFont;
  bool FParentFont = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  std::map<Cardinal, int> FTimers;
};

class TWinControl : public TControl {
  NORVIK_CLASSE(TWinControl, TControl);

  explicit TWinControl(TComponent* AOwner);

  Integer ControlCount() const { return Integer(FControls.size()); }
  TControl* Controls(Integer AIndex) const { return FControls.at(AIndex); }
  TPadding& Padding() { return FPadding; }
  void SetPadding(const TPadding& APadding);

  // Between the two, no realignment; the last EnableAlign realigns.
  void DisableAlign() { ++FAlignDesactive; }
  void EnableAlign();
  // Places the controls by the align rules and the anchors.
  void Realign();

  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool AValeur);
  Integer GetTabOrder() const;
  void SetTabOrder(Integer AOrdre);
  bool CanFocus() const;
  bool Focused() const { return hasFocus(); }
  virtual void SetFocus();

protected:
  ~TWinControl() override;
  void Resize() override;
  virtual void AlignControls(TRect& ARect);
  // Moves one of the controls without recording its anchors, as the align rules and scrolling do.
  static void PlacerControle(TControl* AControl, const TRect& ABounds) { AControl->PlacerWidget(ABounds); }

private:
  friend class TControl;

  void InsererControle(TControl* AControl);
  void RetirerControle(TControl* AControl);
  void ReordonnerTabulation();

  std::vector<TControl*> FControls;
  TPadding FPadding;
  Integer FAlignDesactive = 0;
  bool FAlignementEnCours = false;
  bool FTabStop = false;
};

// A windowed control that paints itself: Paint draws on Canvas, which has a device during the paint only.
class TCustomControl : public TWinControl {
  NORVIK_CLASSE(TCustomControl, TWinControl);

  explicit TCustomControl(TComponent* AOwner);
  TCanvas& Canvas() { return FCanvas; }

protected:
  virtual void Paint() {}
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  TCanvasQt FCanvas;
};

// A control without focus that paints itself the same way.
class TGraphicControl : public TControl {
  NORVIK_CLASSE(TGraphicControl, TControl);

  explicit TGraphicControl(TComponent* AOwner);
  TCanvas& Canvas() { return FCanvas; }

protected:
  virtual void Paint() {}
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  TCanvasQt FCanvas;
};
