#pragma once
// Edits for telephone numbers: the digits of a number laid out by a template (by default six pairs,
// 06 12 34 56 78 90) whatever is typed, deleted or pasted, and the international dialling code (three
// digits after a drawn "+"). A refused character or a digit past the limit is reported in the tip. Main
// thread only.

#include "controles/controles/editions/ZvCustomEdit.h"

class TZvNumTelephoneEdit : public TZvCustomEdit {
  NORVIK_CLASSE(TZvNumTelephoneEdit, TZvCustomEdit);

  explicit TZvNumTelephoneEdit(TComponent* AOwner);

  // The template is the first part of AMasque (parts split by ";") without its "!": a digit is a digit's
  // place, anything else a literal. At most as many digits as it has places; 12 for an empty mask.
  void SetMasque(const String& AMasque);
  const String& GetMasque() const { return FMasque; }
  const String& GetGabarit() const { return FGabarit; }
  Integer GetNbChiffresMax() const { return FNbChiffresMax; }

  // The text's digits laid out in the template from its right end; digits past the limit follow as typed.
  String Disposer(const String& ATexte) const;
  static Integer NombreChiffres(const String& ATexte, Integer ANombre);
  // The characters before the (AN+1)-th digit: the caret just after the AN-th digit and its literals.
  static Integer PositionApresChiffres(const String& ATexte, Integer AN);

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;

protected:
  ~TZvNumTelephoneEdit() override = default;

  virtual String TexteCaractereInterdit() const;
  virtual String TexteNombreMaxChiffres() const;
  void SignalerErreursSaisie(TInputErrors AErreurs) override;
  void Change() override;

private:
  void SetTexteDispose(const String& ATexte, Integer AChiffresAvantCaret);
  void Effacer(bool AArriere, bool ACtrl);
  void Coller();

  bool FEnChangement = false;
  String FGabarit;
  String FMasque;
  Integer FNbChiffresMax = 12;
};

class TZvIndiceTelephoniqueEdit : public TZvNumTelephoneEdit {
  NORVIK_CLASSE(TZvIndiceTelephoniqueEdit, TZvNumTelephoneEdit);

  explicit TZvIndiceTelephoniqueEdit(TComponent* AOwner);

  // Twice the width of "+" in the edit's font.
  Integer GetLargeurPrefixe() const;

protected:
  ~TZvIndiceTelephoniqueEdit() override = default;

  String TexteCaractereInterdit() const override;
  String TexteNombreMaxChiffres() const override;
  void FontChanged() override;
  void paintEvent(QPaintEvent* AEvenement) override;
};
