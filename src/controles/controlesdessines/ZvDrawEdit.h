#pragma once
// A drawn control that looks like an edit field: it shows a value (a text, a number, a time, a duration or
// a date) in a frame and takes no keyboard input; the host turns its click into an in-place entry. Main
// thread only.

#include "controles/controlesdessines/ZvDrawControls.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

// What a drawn edit shows.
enum class TypeValeurDrawEdit : Byte {
  // The text.
  vdeTexte,
  // The value with its decimals.
  vdeNombre,
  // The value truncated to an integer.
  vdeEntier,
  // The value with its decimals, a space and the text as its unit.
  vdeNombreUnite,
  // A time of day, "hh:nn".
  vdeHeure,
  // A duration in total hours and minutes.
  vdeDuree,
  // A date in the locale's order, nothing when the value is not above 0.
  vdeDate
};

class TDrawEdit : public TDrawControl {
  NORVIK_CLASSE(TDrawEdit, TDrawControl);
  using TDrawControl::TDrawControl;

  // The setters store only: the host's next paint shows the change.
  const String& GetTexte() const { return FTexte; }
  void SetTexte(const String& ATexte) { FTexte = ATexte; }
  TAlignment GetAlignement() const { return FAlignement; }
  void SetAlignement(TAlignment AValeur) { FAlignement = AValeur; }
  // Margin inside the frame, at 96 DPI.
  Byte GetBordure() const { return FBordure; }
  void SetBordure(Byte AValeur) { FBordure = AValeur; }
  Integer GetLargeurCaracteres() const { return FLargeurCaracteres; }
  void SetLargeurCaracteres(Integer AValeur) { FLargeurCaracteres = AValeur; }
  TypeValeurDrawEdit GetGenre() const { return FGenre; }
  void SetGenre(TypeValeurDrawEdit AValeur) { FGenre = AValeur; }
  double GetValeur() const { return FValeur; }
  void SetValeur(double AValeur) { FValeur = AValeur; }
  // Drawn at the right end when initialised.
  const TypeInfoChar& GetGlyphe() const { return FGlyphe; }
  void SetGlyphe(const TypeInfoChar& AGlyphe) { FGlyphe = AGlyphe; }
  Integer GetDecimales() const { return FDecimales; }
  void SetDecimales(Integer AValeur) { FDecimales = AValeur; }

  // The value as the kind shows it.
  String GetTexteAffiche();
  String FormaterNombre(double AValeur) const;

  void Initialiser() override;
  // The text beam while enabled.
  TCursor GetCurseur() override;
  Integer GetLargeurNaturelle() override;
  Integer GetHauteur() override;
  void Dessiner() override;

protected:
  ~TDrawEdit() override = default;

private:
  Integer MargeHorizontale() const;
  Integer MargeVerticale() const;

  String FTexte;
  TAlignment FAlignement = TAlignment::taLeftJustify;
  Byte FBordure = 2;
  Integer FLargeurCaracteres = 0;
  TypeValeurDrawEdit FGenre = TypeValeurDrawEdit::vdeTexte;
  double FValeur = 0;
  TypeInfoChar FGlyphe;
  Integer FDecimales = 0;
};
