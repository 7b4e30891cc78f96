#pragma once
// The splitter, which resizes the control aligned before it on its side when dragged, and the bevel, a
// sunken line or frame. Main thread only.

#include "vcl/controles/Controls.h"

enum class TResizeStyle : Byte { rsNone, rsLine, rsUpdate, rsPattern };

class TSplitter : public TGraphicControl {
  NORVIK_CLASSE(TSplitter, TGraphicControl);

  // Aligned left, 3 pixels wide, with the west-east sizing cursor.
  explicit TSplitter(TComponent* AOwner);

  // The size under which the resized control does not go.
  Integer GetMinSize() const { return FMinSize; }
  void SetMinSize(Integer AValeur) { FMinSize = AValeur; }
  TResizeStyle GetResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle AStyle) { FResizeStyle = AStyle; }
  // The control that a drag resizes: the visible one aligned on the same side that touches the splitter.
  TControl* ControleRedimensionne() const;

  TNotifyEvent OnMoved;

  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

private:
  bool EstVertical() const;

  Integer FMinSize = 30;
  TResizeStyle FResizeStyle = TResizeStyle::rsPattern;
  TControl* FControle = nullptr;
  TPoint FDepart;
  Integer FTailleDepart = 0;
};

enum class TBevelShape : Byte { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
  NORVIK_CLASSE(TBevel, TGraphicControl);

  explicit TBevel(TComponent* AOwner);

  TBevelShape GetShape() const { return FShape; }
  void SetShape(TBevelShape AShape);

protected:
  void Paint() override;

private:
  TBevelShape FShape = TBevelShape::bsBox;
};
