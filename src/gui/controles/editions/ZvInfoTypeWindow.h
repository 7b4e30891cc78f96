#pragma once
// The error tip that an edit shows beside itself: a white top-level tip window holding a plain text broken
// into lines at most 250 pixels wide (at 96 DPI), kept inside the rectangle of the edit's monitor. It never
// takes the activation or the focus. Main thread only.

#include "vcl/controles/Controls.h"

class TInfoTipWindow final : public TCustomControl {
  NORVIK_CLASSE(TInfoTipWindow, TCustomControl);

  // The tip of AControl (not owned), hidden until DisplayHint.
  static TInfoTipWindow* CreateAvecControle(TControl* AControl);

  TControl* GetControl() const { return FControl; }
  // The size the text takes, broken into lines within AMaxWidth, with the window's margins.
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint);
  // Shows AHint with its top-left at APoint (screen), unless it would pass AMonitorRect's right edge: then
  // it goes above the point when there is room, else below it, and it keeps within the right edge. Answers
  // the window's bounds.
  TRect DisplayHint(const String& AHint, const TRect& AMonitorRect, const TPoint& APoint);
  const String& GetTexte() const { return FTexte; }

protected:
  ~TInfoTipWindow() override = default;
  void Paint() override;

private:
  explicit TInfoTipWindow(TControl* AControl);

  TControl* FControl;
  String FTexte;
};
