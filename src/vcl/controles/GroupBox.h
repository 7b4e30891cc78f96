#pragma once
// The group box: a frame around its controls with the caption set in its top line. The caption's band is
// not part of the client area. Main thread only.

#include "vcl/controles/Controls.h"

class TCustomGroupBox : public TCustomControl {
  NORVIK_CLASSE(TCustomGroupBox, TCustomControl);

  explicit TCustomGroupBox(TComponent* AOwner);

  // Without the caption's band at the top (one line of the font, even with no caption).
  TRect ClientRect() const override;

protected:
  void Paint() override;
  void TextChanged() override;
};

class TGroupBox : public TCustomGroupBox {
  NORVIK_CLASSE(TGroupBox, TCustomGroupBox);
  using TCustomGroupBox::TCustomGroupBox;
};
