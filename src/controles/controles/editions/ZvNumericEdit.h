#pragma once
// The skinned edit through which forms enter a number: an integer, a real with a fixed number of decimals,
// hours with minutes (1:30) or a time of day (08:30). It keeps a value beside its text, rewrites the text as
// the user types so that it keeps the shape of its kind, limits the value to its bounds, steps it with the
// arrow and page keys and the wheel, shows a unit inside the edit and reports refused typing in its tip.
// Hours and times are held as hours + minutes / 100 (1 h 30 is 1.30). Main thread only.
//
// Bounds: both 0, no bounds; a MinValue above a non-zero MaxValue bounds nothing either; a MaxValue of 0 sets
// no upper bound, so that a MinValue alone is a lower bound; otherwise the value is kept within
// MinValue..MaxValue. Reading Value and leaving the edit apply the same rule, so that they always agree. Any
// value stays within -9999999999..9999999999.

#include "controles/controles/editions/ZvCustomEdit.h"

enum class TypeValueType : Byte { vtInteger, vtFloat, vtHours, vtTime };
// The number of decimals, 0 to 15.
using TypePrecision = Byte;

class TZvNumericEdit : public TZvCustomEdit {
  NORVIK_CLASSE(TZvNumericEdit, TZvCustomEdit);

  using TInputErrorsProc = std::function<void(TZvNumericEdit* ASender, TInputErrors AErrors, String& AErrorsText)>;

  explicit TZvNumericEdit(TComponent* AOwner);

  // Empty: 0 for hours and times, MinValue for the other kinds; otherwise the value within the bounds.
  double GetValue() const;
  void SetValue(double AValue) { AffecterValeur(AValue, true); }
  // SetValue without OnChange, which is attached again even when SetValue raises.
  void SetValueSansOnChange(double AValue);
  // The value as typed, NaN when the edit is empty.
  double GetValeurSaisie() const { return FValue; }
  double GetMinValue() const { return FMinValue; }
  void SetMinValue(double AValue);
  double GetMaxValue() const { return FMaxValue; }
  void SetMaxValue(double AValue);
  TypeValueType GetValueType() const { return FValueType; }
  void SetValueType(TypeValueType AValue);
  TypePrecision GetDecimal() const { return FDecimal; }
  void SetDecimal(TypePrecision AValue);
  bool GetShowDigits() const { return FShowDigits; }
  void SetShowDigits(bool AValue);
  // Null: the locale's separator.
  QChar GetCustomSeparator() const { return FCustomSeparator; }
  void SetCustomSeparator(QChar AValue);
  const String& GetUnitText() const { return FUnitText; }
  void SetUnitText(const String& AValue);
  bool GetAutosize() const { return FAutosize; }
  void SetAutosize(bool AValue);
  // For hours and times, else 0.
  Integer GetHours() const;
  Integer GetMinutes() const;
  void SetHours(Integer AValue);
  void SetMinutes(Integer AValue);
  double GetIncrement() const { return FIncrement; }
  void SetIncrement(double AValue) { FIncrement = AValue; }
  double GetLargeIncrement() const { return FLargeIncrement; }
  void SetLargeIncrement(double AValue) { FLargeIncrement = AValue; }
  bool GetSupportUpDownKeys() const { return FSupportUpDownKeys; }
  void SetSupportUpDownKeys(bool AValue) { FSupportUpDownKeys = AValue; }
  bool GetSupportUpDownWheel() const { return FSupportUpDownWheel; }
  void SetSupportUpDownWheel(bool AValue) { FSupportUpDownWheel = AValue; }

  // The separator of the text: the custom one, else the locale's decimal separator for reals and its time
  // separator for hours and times; null for integers.
  QChar GetSeparateur() const;
  bool EstSansBornes() const { return FMinValue == 0 && FMaxValue == 0; }
  // No bounds apply: both 0, or MinValue above a non-zero MaxValue.
  bool BornesInactives() const { return EstSansBornes() || (FMaxValue != 0 && FMinValue > FMaxValue); }
  bool AccepteNegatifs() const { return BornesInactives() || FMinValue < 0; }
  String FormaterValeur(double AValue) const;
  Integer GetNbChiffresEntiers() const { return FNbChiffresEntiers; }

  TInputErrorsProc OnInputErrors;
  TNotifyEvent OnValueUp;
  TNotifyEvent OnValueDown;

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

protected:
  ~TZvNumericEdit() override = default;

  void SignalerErreursSaisie(TInputErrors AErreurs) override;
  void Change() override;
  void DoExit() override;
  void FontChanged() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  // The one place where a value is set; with AAfficher false nothing is stored and a value that the
  // bounds change is reported.
  void AffecterValeur(double AValue, bool AAfficher);
  // AValue within the bounds, minutes left as they are.
  double ValeurBornee(double AValue) const;
  bool EssayerTexteVersValeur(const String& ATexte, double& AValue) const;
  bool EstSeparateurAccepte(QChar AChar) const;
  void CalculerNbChiffresEntiers();
  void AjusterTaille();
  void AppliquerReglage();
  void SetTexteInterne(const String& ATexte);
  // Steps by APas (negative: down) from the text's value.
  void Pas(double APas);
  double PasCourant() const;
  String TexteAutorises() const;

  bool FEnChangement = false;
  bool FDansChange = false;
  double FMinValue = 0;
  double FMaxValue = 0;
  double FValue = 0;
  double FIncrement = 1.0;
  double FLargeIncrement = 10.0;
  TypeValueType FValueType = TypeValueType::vtInteger;
  bool FShowDigits = false;
  TypePrecision FDecimal = 2;
  bool FSupportUpDownKeys = true;
  bool FSupportUpDownWheel = true;
  Integer FNbChiffresEntiers = 0;
  String FUnitText;
  QChar FCustomSeparator;
  bool FAutosize = false;
};
