#pragma once
// The VCL's panel: a container that paints its bevels, its border and its caption through its canvas. The
// controls inside are aligned within the bevels and the border width. Main thread only.

#include "vcl/controles/Controls.h"

enum class TBevelCut : Byte { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle : Byte { bsNone, bsSingle };

// Outer bevel raised, caption centred both ways and shown, the parent's background under it.
class TCustomPanel : public TCustomControl {
  NORVIK_CLASSE(TCustomPanel, TCustomControl);

  explicit TCustomPanel(TComponent* AOwner);

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment AValeur);
  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut AValeur);
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut AValeur);
  Integer GetBevelWidth() const { return FBevelWidth; }
  // At least 1.
  void SetBevelWidth(Integer AValeur);
  // The band between the two bevels, in the panel's colour.
  Integer GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer AValeur);
  // bsSingle: a one-pixel frame around the panel, outside the client area.
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValeur);
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool AValeur);
  // True: nothing is filled and the parent shows through; false: the panel fills itself with its colour.
  bool GetParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool AValeur);

  // Inside the border style's frame.
  TRect ClientRect() const override;
  // The client rectangle less the bevels and the border width: where the controls and the caption go.
  TRect RectInterieur() const;

protected:
  ~TCustomPanel() override = default;

  void Paint() override;
  void AlignControls(TRect& ARect) override;
  void TextChanged() override;

private:
  // The width of the bevels and of the border width together.
  Integer LargeurBords() const;
  void Modifier();

  TAlignment FAlignment = TAlignment::taCenter;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  Integer FBevelWidth = 1;
  Integer FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  bool FShowCaption = true;
  bool FParentBackground = true;
};

class TPanel : public TCustomPanel {
  NORVIK_CLASSE(TPanel, TCustomPanel);
  using TCustomPanel::TCustomPanel;

protected:
  ~TPanel() override = default;
};
