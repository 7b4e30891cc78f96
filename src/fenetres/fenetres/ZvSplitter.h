#pragma once
// The splitter of the library, 8 pixels thick with a line in the frame colour (darker under the mouse), and
// the separator line, a bevel 2 pixels thick across or down.

#include "vcl/controles/Separations.h"

class TZvSplitter : public TSplitter {
  NORVIK_CLASSE(TZvSplitter, TSplitter);

  // Resizes as it is dragged.
  explicit TZvSplitter(TComponent* AOwner);

protected:
  void Paint() override;
  void Resize() override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  bool FSurvole = false;
};

class TZvLineSep : public TBevel {
  NORVIK_CLASSE(TZvLineSep, TBevel);

  // Across.
  explicit TZvLineSep(TComponent* AOwner);

  bool GetVertical() const { return FVertical; }
  void SetVertical(bool AValeur);

protected:
  void Resize() override;

private:
  bool FVertical = false;
};
