#pragma once
// An edit that accepts only an integer, optionally within bounds, and shows a text of its own while no value
// is entered. A refused character is dropped with a beep; a text that does not read as an allowed integer
// (a paste) gives way to the last valid value. Main thread only.

#include "vcl/controles/StdCtrls.h"

class TZvEditEntier : public TCustomEdit {
  NORVIK_CLASSE(TZvEditEntier, TCustomEdit);

  // Right-aligned, value 0, no bounds, empty text "XXX".
  explicit TZvEditEntier(TComponent* AOwner);

  Integer GetValeur() const { return FValeur; }
  // Shows the value as decimal text.
  void SetValeur(Integer AValeur);
  Integer GetMin() const { return FMin; }
  Integer GetMax() const { return FMax; }
  bool GetNegatifAutorise() const { return FNegatifAutorise; }
  // Negative values are allowed only when asked and the minimum does not exclude them (a minimum of 0 or more
  // with a maximum apart from it). Equal bounds mean no bounds.
  void SetBornes(bool AAutoriserNegatif, Integer AMin, Integer AMax);
  bool AvecBornes() const { return FMin != FMax; }
  bool EstDansBornes() const;
  const String& GetTexteVide() const { return FTexteVide; }
  // Stores ATexte as the empty text when given, sets the value to 0 and shows the empty text.
  void AfficherTexteVide(const String* ATexte = nullptr);
  bool EstVide() const { return GetText().isEmpty(); }
  bool GetRemiseAZeroSiVide() const { return FRemiseAZeroSiVide; }
  // Emptying the text then sets the value to 0.
  void SetRemiseAZeroSiVide(bool AValeur) { FRemiseAZeroSiVide = AValeur; }

  // Characters below the space are editing keys (return, escape, control shortcuts), not typed ones.
  void KeyPress(QChar& AKey) override;

protected:
  ~TZvEditEntier() override = default;

  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void Change() override;
  void DoExit() override;

private:
  void SetTexteInterne(const String& ATexte);
  // Digits, and "-" once at the start when negative values are allowed.
  bool CaracteresAutorises(const String& ATexte) const;
  bool RespecteLongueur(const String& ATexte) const;

  Integer FValeur = 0;
  Integer FMin = 0;
  Integer FMax = 0;
  bool FNegatifAutorise = false;
  String FTexteVide = u"XXX"_s;
  bool FRemiseAZeroSiVide = false;
  bool FEnInterne = false;
};
