#pragma once
// The label of every form: the library's font and colours by label style, link styles underlined while the
// mouse is over them, and the caption as hint only when it does not fit. Main thread only.

#include "vcl/controles/StdCtrls.h"

enum class TypeLblStyle : Byte { lDefault, lHyperText, lBaseConnaissance, LMainInformation, lDark, lWarning };
// Where a caption wider than its label is cut, "..." in its place: nowhere (clipped), in the middle of a path (its
// last element kept), or at the end.
enum class TEllipsisPosition : Byte { epNone, epPathEllipsis, epEndEllipsis };
using TOnHintLabel = std::function<void(THintInfo& AMsg)>;

class TZvCustomLabel : public TCustomLabel {
  NORVIK_CLASSE(TZvCustomLabel, TCustomLabel);

  // Transparent, 20 wide, no accelerator character, style lDefault, the hint following the caption.
  explicit TZvCustomLabel(TComponent* AOwner);

  TypeLblStyle GetLblStyle() const { return FLblStyle; }
  void SetLblStyle(TypeLblStyle AValeur);
  // From then on the hint no longer follows the caption.
  void SetHint(const String& AHint);
  bool GetHintAutomatique() const { return FHintAutomatique; }
  TEllipsisPosition GetEllipsisPosition() const { return FEllipsisPosition; }
  void SetEllipsisPosition(TEllipsisPosition AValeur);
  // The label's client rectangle at its natural size for ALargeur (0: its own width), ARect receiving it;
  // AutoSize and, with AGarderAlign, the alignment are put back.
  void CalculerRect(TRect& ARect, Integer ALargeur, bool AGarderAlign);
  void ChangeScale(Integer AM, Integer AD) override;

  // May change the hint before it shows.
  TOnHintLabel OnHint;

protected:
  ~TZvCustomLabel() override = default;

  // The font, colours and cursor of the style; ASurvol while the mouse is over the label.
  void AppliquerStyle(bool ASurvol);
  void MouseEnter() override;
  void MouseLeave() override;
  void FontChanged() override;
  void TextChanged() override;
  bool HintShow(THintInfo& AHintInfo) override;
  void Paint() override;

private:
  bool EstLien() const;

  TypeLblStyle FLblStyle = TypeLblStyle::lDefault;
  bool FEnApplicationStyle = false;
  bool FHintAutomatique = true;
  TEllipsisPosition FEllipsisPosition = TEllipsisPosition::epNone;
};

class TZvLabel final : public TZvCustomLabel {
  NORVIK_CLASSE(TZvLabel, TZvCustomLabel);
  using TZvCustomLabel::TZvCustomLabel;

protected:
  ~TZvLabel() override = default;
};
