#pragma once
// The drawn controls as lists hold them in their cells: thin subclasses of the drawn controls, hidden, as
// every drawn control, until the grid places them in a cell at a paint. Cell buttons open the popup menu attached to them
// under themselves; a cell image over a title row takes the title's font and colour; the HTML-source button
// of the debug mode is a class of its own so that the grid finds and removes those buttons. Main thread
// only.

#include "controles/controlesdessines/ZvDrawButton.h"
#include "controles/controlesdessines/ZvDrawCheckbox.h"
#include "controles/controlesdessines/ZvDrawCombobox.h"
#include "controles/controlesdessines/ZvDrawGroupButtons.h"

// A control that takes the title look when it lies over the title rows.
struct IAccepterLookTitre : IInterface {
  static constexpr TGUID IID = TGUID::De("{5E0C7A41-9D26-4B8F-A3E1-70C4D2B95F18}");

protected:
  ~IAccepterLookTitre() = default;
};

class TCellButton : public TDrawButton {
  NORVIK_CLASSE(TCellButton, TDrawButton);

public:
  using TDrawButton::TDrawButton;
  // Any object the caller attaches; a skinned popup menu opens under the button after its click.
  TObject* GetObjetAttache() const { return FObjetAttache; }
  void SetObjetAttache(TObject* AObjet) { FObjetAttache = AObjet; }
  void Cliquer() override;

protected:
  ~TCellButton() override = default;

private:
  TObject* FObjetAttache = nullptr;
};

class THtmlDebugButton final : public TCellButton {
  NORVIK_CLASSE(THtmlDebugButton, TCellButton);

public:
  using TCellButton::TCellButton;

protected:
  ~THtmlDebugButton() override = default;
};

class TCellImage final : public TImplemente<TDrawImage, IAccepterLookTitre> {
  NORVIK_CLASSE(TCellImage, TDrawImage);

public:
  using TImplemente::TImplemente;

protected:
  ~TCellImage() override = default;
};

class TCellCheckbox final : public TDrawCheckbox {
  NORVIK_CLASSE(TCellCheckbox, TDrawCheckbox);

public:
  using TDrawCheckbox::TDrawCheckbox;

protected:
  ~TCellCheckbox() override = default;
};

class TCellRadioButton final : public TDrawRadioButton {
  NORVIK_CLASSE(TCellRadioButton, TDrawRadioButton);

public:
  using TDrawRadioButton::TDrawRadioButton;

protected:
  ~TCellRadioButton() override = default;
};

class TCellToggleSwitch final : public TDrawToggleSwitch {
  NORVIK_CLASSE(TCellToggleSwitch, TDrawToggleSwitch);

public:
  using TDrawToggleSwitch::TDrawToggleSwitch;

protected:
  ~TCellToggleSwitch() override = default;
};

class TCellComboBox final : public TDrawCombobox {
  NORVIK_CLASSE(TCellComboBox, TDrawCombobox);

public:
  using TDrawCombobox::TDrawCombobox;

protected:
  ~TCellComboBox() override = default;
};

class TCellGroupedButton final : public TDrawGroupButtons {
  NORVIK_CLASSE(TCellGroupedButton, TDrawGroupButtons);

public:
  using TDrawGroupButtons::TDrawGroupButtons;

protected:
  ~TCellGroupedButton() override = default;
};

class TCellZoneClick final : public TTransparentZoneClick {
  NORVIK_CLASSE(TCellZoneClick, TTransparentZoneClick);

public:
  using TTransparentZoneClick::TTransparentZoneClick;

protected:
  ~TCellZoneClick() override = default;
};
