#pragma once
// The group box whose title is a check box: the settings inside the frame belong to an option that the box
// switches on or off. The frame's own caption is made of blanks as wide as the check box, so that the frame
// line stops under it. Whether the controls inside follow the box is the owner's business: the group box
// only forwards the click. Main thread only.

#include "controles/controles/ZvRadioCheck.h"
#include "fenetres/fenetres/ZvGroupBox.h"

class TZvCustomCheckBoxGroupBox : public TZvCustomGroupBox {
  NORVIK_CLASSE(TZvCustomCheckBoxGroupBox, TZvCustomGroupBox);

  // The check box at (0, 0), sized to its caption, captioned with the group box's name.
  explicit TZvCustomCheckBoxGroupBox(TComponent* AOwner);

  TZvCheckBox* GetCheckBox() const { return FCheckBox; }
  String GetCaption() const { return FCheckBox->GetCaption(); }
  // The frame's caption becomes as many blanks as fit in the check box's width, measured now: a later
  // change of that width keeps the old gap until the caption is given again.
  void SetCaption(const String& AValeur);
  bool GetCBChecked() const { return FCheckBox->GetChecked(); }
  // OnCBClick runs, as for a user click.
  void SetCBChecked(bool AValeur) { FCheckBox->SetChecked(AValeur); }
  void SetCBCheckedSansClic(bool AChecked);
  TCheckBoxState GetCBState() const { return FCheckBox->GetState(); }
  void SetCBState(TCheckBoxState AValeur) { FCheckBox->SetState(AValeur); }
  bool GetCBAllowGrayed() const { return FCheckBox->GetAllowGrayed(); }
  void SetCBAllowGrayed(bool AValeur) { FCheckBox->SetAllowGrayed(AValeur); }
  TNotifyEvent GetOnCBClick() const { return FCheckBox->OnClick; }
  void SetOnCBClick(TNotifyEvent AEvenement) { FCheckBox->OnClick = std::move(AEvenement); }
  // The check box gets it too, so that a shared click handler can tell the boxes apart.
  void SetTag(Int64 ATag);

protected:
  ~TZvCustomCheckBoxGroupBox() override = default;

private:
  // Owned by the group box as its component.
  TZvCheckBox* FCheckBox;
};

class TZvCheckBoxGroupBox : public TZvCustomCheckBoxGroupBox {
  NORVIK_CLASSE(TZvCheckBoxGroupBox, TZvCustomCheckBoxGroupBox);
  using TZvCustomCheckBoxGroupBox::TZvCustomCheckBoxGroupBox;

protected:
  ~TZvCheckBoxGroupBox() override = default;
};
