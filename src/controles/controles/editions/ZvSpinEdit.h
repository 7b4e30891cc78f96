#pragma once
// The spin control: a numeric edit on the left and two arrow buttons stacked on the right that step its
// value by the edit's increment when clicked, held or double-clicked. It passes the edit's value, bounds
// and format through, and tells the edit's events under its own names. Always at the standard height.
// Main thread only.

#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/editions/ZvNumericEdit.h"

// Marks the arrow buttons of a spin edit.
class TFlatHelper : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TFlatHelper, TZvFlatBoutonImage);

  using TZvFlatBoutonImage::TZvFlatBoutonImage;

protected:
  ~TFlatHelper() override = default;
};

// The numeric edit of a spin edit: Escape, Enter and Tab reach the spin edit first.
class TZvSpinNumericEdit : public TZvNumericEdit {
  NORVIK_CLASSE(TZvSpinNumericEdit, TZvNumericEdit);

  using TZvNumericEdit::TZvNumericEdit;

  void KeyDown(Word& AKey, TShiftState AShift) override;

  TNotifyEvent OnEnter;

protected:
  ~TZvSpinNumericEdit() override = default;

  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
};

class TZvSpinEdit : public TCustomControl {
  NORVIK_CLASSE(TZvSpinEdit, TCustomControl);

  explicit TZvSpinEdit(TComponent* AOwner);

  TZvSpinNumericEdit* GetEdit() const { return FEdit; }
  TFlatHelper* GetBoutonHaut() const { return FBoutonHaut; }
  TFlatHelper* GetBoutonBas() const { return FBoutonBas; }

  double GetMinValue() const { return FEdit->GetMinValue(); }
  void SetMinValue(double AValue) { FEdit->SetMinValue(AValue); }
  double GetMaxValue() const { return FEdit->GetMaxValue(); }
  void SetMaxValue(double AValue) { FEdit->SetMaxValue(AValue); }
  double GetValue() const { return FEdit->GetValue(); }
  void SetValue(double AValue) { FEdit->SetValue(AValue); }
  TypeValueType GetValueType() const { return FEdit->GetValueType(); }
  void SetValueType(TypeValueType AValue) { FEdit->SetValueType(AValue); }
  TypePrecision GetDecimal() const { return FEdit->GetDecimal(); }
  void SetDecimal(TypePrecision AValue) { FEdit->SetDecimal(AValue); }
  double GetIncrement() const { return FEdit->GetIncrement(); }
  void SetIncrement(double AValue) { FEdit->SetIncrement(AValue); }
  Integer GetMaxLength() const { return FEdit->GetMaxLength(); }
  void SetMaxLength(Integer AValue) { FEdit->SetMaxLength(AValue); }
  bool GetReadOnly() const { return FEdit->GetReadOnly(); }
  void SetReadOnly(bool AValue) { FEdit->SetReadOnly(AValue); }

  // Escape, Enter or Tab pressed in the edit, before the edit handles it; nothing here.
  virtual void TraiterToucheValidation(Word AKey);

  void ChangeScale(Integer AM, Integer AD) override;

  // After a step that reached its target: the arrow clicked, or the spin edit for the edit's own keys.
  TNotifyEvent OnUpButtonClick;
  TNotifyEvent OnDownButtonClick;
  // The edit's events, with the edit as sender.
  TNotifyEvent OnChange;
  TKeyEvent OnEditKeyDown;
  TKeyEvent OnEditKeyUp;
  TKeyPressEvent OnEditKeyPress;
  TNotifyEvent OnEditEnter;
  TNotifyEvent OnEditExit;
  TValidateEvent OnEditValidate;

protected:
  ~TZvSpinEdit() override = default;

  void Paint() override;
  void Resize() override;
  void EnabledChanged() override;
  void focusInEvent(QFocusEvent* AEvenement) override;

private:
  TFlatHelper* CreerFleche(TypeCodeChar ACode);
  // The arrows' click and double click.
  void Pas(TObject* ASender);
  void AppliquerHauteur();
  void Disposer();

  TFlatHelper* FBoutonHaut = nullptr;
  TFlatHelper* FBoutonBas = nullptr;
  TZvSpinNumericEdit* FEdit = nullptr;
};
