#pragma once
// The error tip that an edit shows beside itself: a white hint window holding a plain text broken into
// lines at most 250 pixels wide (at 96 DPI), kept inside the rectangle of the edit's monitor. It never
// takes the activation or the focus. Main thread only.

#include "vcl/controles/Bulles.h"

class TInfoTipWindow final : public THintWindow {
  NORVIK_CLASSE(TInfoTipWindow, THintWindow);

  // The tip of AControl (not owned), hidden until DisplayHint.
  static TInfoTipWindow* CreateAvecControle(TControl* AControl);

  TControl* GetControl() const { return FControl; }
  // The size the text takes, broken into lines within AMaxWidth, with the window's margins.
  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) override;
  // Shows AHint with its top-left at APoint (screen), unless it would pass AMonitorRect's right edge: then
  // it goes above the point when there is room, else below it, and it keeps within the right edge. Answers
  // the window's bounds.
  TRect DisplayHint(const String& AHint, const TRect& AMonitorRect, const TPoint& APoint);

protected:
  ~TInfoTipWindow() override = default;
  void Paint() override;

private:
  explicit TInfoTipWindow(TControl* AControl);

  TControl* FControl;
};
