#pragma once
// The common controls of the VCL that the GUI derives from, each painting itself.

#include "vcl/controles/Controls.h"

#include <optional>

enum class TTrackBarOrientation : Byte { trHorizontal, trVertical };

// The track bar: a thumb on a channel between Min and Max with a tick every Frequency. The arrows move it by
// one, Page Up and Page Down by PageSize, Home and End to the ends, the wheel by one; a click on the channel
// moves it by PageSize towards the click, and the thumb follows a drag. Change (OnChange) runs when the
// position changed.
class TTrackBar : public TCustomControl {
  NORVIK_CLASSE(TTrackBar, TCustomControl);

  explicit TTrackBar(TComponent* AOwner);

  Integer GetMin() const { return FMin; }
  void SetMin(Integer AValeur);
  Integer GetMax() const { return FMax; }
  void SetMax(Integer AValeur);
  Integer GetPosition() const { return FPosition; }
  // Kept within Min..Max.
  void SetPosition(Integer AValeur);
  Integer GetFrequency() const { return FFrequency; }
  void SetFrequency(Integer AValeur);
  Integer GetPageSize() const { return FPageSize; }
  void SetPageSize(Integer AValeur) { FPageSize = AValeur; }
  TTrackBarOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation AValeur);

  TRect RectCurseur() const;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void KeyDown(Word& AKey, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

  TNotifyEvent OnChange;

protected:
  ~TTrackBar() override = default;

  virtual void Change();
  virtual TColor CouleurCanal() const { return clBtnShadow; }
  virtual TColor CouleurCurseur() const { return clHighlight; }
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void Paint() override;

private:
  // The pixel span of the thumb's centre along the channel.
  Integer DebutCourse() const;
  Integer Course() const;
  Integer PositionSelonPixel(Integer APixel) const;

  Integer FMin = 0;
  Integer FMax = 10;
  Integer FPosition = 0;
  Integer FFrequency = 1;
  Integer FPageSize = 2;
  TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
  bool FGlissement = false;
};
