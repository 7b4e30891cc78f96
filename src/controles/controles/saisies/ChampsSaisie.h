#pragma once
// The fields of the in-place entries: a borderless edit laid over a control while one entry runs, in the
// standard font at the size the control asks. Escape cancels the entry; a key that the entry's validation
// test accepts validates it, unless the text is empty and empty texts are refused; leaving the field
// validates it too. The state of the entry is the one of TSingletonGestionSaisies. Main thread only.

#include "controles/controles/ZvEditEntier.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "graphisme/fondation/I_Saisies.h"

#include <functional>
#include <span>

// Answers true when the key ends the entry, with the kind of key in AToucheValidation. The caret flags:
// nothing selected and the caret at the start, or after the last character.
using TypeTestToucheValidation = bool (*)(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                                          TypeToucheDeValidation& AToucheValidation);
// May replace the character, or clear it to drop it.
using TypeProcKeyOverride = std::function<void(QChar& AKey)>;

// The rules of each key among ATouches: Tab (Shift: backwards), Return without Shift, Page Up and Down, Home
// and End with Ctrl, Left at the start or with Ctrl, Right at the end or with Ctrl, Up and Down without
// Shift. A key outside ATouches, or outside these rules, answers false.
bool TesterToucheDeValidation(std::span<const Word> ATouches, Word AKey, TShiftState AShift, bool ACurseurAuDebut,
                              bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation);
// Return only: the test of an entry given none.
bool ToucheValidationRetour(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                            TypeToucheDeValidation& AToucheValidation);
bool ToucheValidationRetourTabulation(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                                      TypeToucheDeValidation& AToucheValidation);

// What every field adds to its edit: hidden until placed, the standard font, the key rule above, the state
// esValidationParClickAilleurs when the field is left while the entry runs. Enter never closes the form
// below the field. Made by the entry routines (SaisieSurPlace.h), owned by the control they cover.
template <class TBase>
class TChampsSaisie : public TComposantImplemente<TBase, IControleDynamiqueSaisie> {
public:
  explicit TChampsSaisie(TComponent* AOwner);

  bool GetRefuserVide() const { return FRefuserVide; }
  void SetRefuserVide(bool AValeur) { FRefuserVide = AValeur; }
  // nullptr: Return only.
  void SetTestToucheValidation(TypeTestToucheValidation ATest) {
    FTestToucheValidation = ATest ? ATest : &ToucheValidationRetour;
  }
  TypeToucheDeValidation GetToucheValidation() const { return FToucheValidation; }

  bool EstVisible() override { return this->isVisible(); }
  QWidget* GetHandle() override { return this; }
  bool EstVide() override { return this->GetText().isEmpty(); }

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TChampsSaisie() override = default;

  // "Arial", regular, its colour kept, at the size of the control's ISaisieCustomEdition, else its own.
  void FontChanged() override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;

private:
  bool FRefuserVide = false;
  TypeTestToucheValidation FTestToucheValidation = &ToucheValidationRetour;
  TypeToucheDeValidation FToucheValidation = TypeToucheDeValidation::tvAucune;
};

extern template class TChampsSaisie<TZvEdit>;
extern template class TChampsSaisie<TZvEditEntier>;

// The field of a text. With a key override, each typed character goes through it, and so does the whole
// text after each change (a paste): a character cleared by the override is removed.
class TChampsSaisieSimple : public TChampsSaisie<TZvEdit> {
  NORVIK_CLASSE(TChampsSaisieSimple, TZvEdit);

  using TChampsSaisie::TChampsSaisie;

  void SetKeyOverride(TypeProcKeyOverride AKeyOverride) { FKeyOverride = std::move(AKeyOverride); }
  void KeyPress(QChar& AKey) override;

protected:
  ~TChampsSaisieSimple() override = default;

  void Change() override;

private:
  // Rewrites the text through the override; true when that changed it (the rewrite ran Change).
  bool FiltrerTexte();

  TypeProcKeyOverride FKeyOverride;
};

// The field of an integer.
class TChampsSaisieEntier : public TChampsSaisie<TZvEditEntier> {
  NORVIK_CLASSE(TChampsSaisieEntier, TZvEditEntier);

  using TChampsSaisie::TChampsSaisie;

protected:
  ~TChampsSaisieEntier() override = default;
};
