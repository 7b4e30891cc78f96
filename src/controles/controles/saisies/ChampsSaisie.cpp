/*
 * Decides which keys end an in-place entry and records how it ended. A field's KeyDown works out
 * where the caret is and calls its test function, which checks the key against a list and then
 * against the rule for its modifiers. The outcome is written as a state in
 * TSingletonGestionSaisies, shared with the code that runs the entry. The text field adds a filter
 * that passes characters through a caller's override.
 */
#include "controles/controles/saisies/ChampsSaisie.h"

#include "graphisme/fondation/PolicesGui.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr Word ToucheRetour[] = {VK_RETURN};
constexpr Word ToucheRetourTabulation[] = {VK_RETURN, VK_TAB};

bool AvecCtrl(TShiftState AShift) { return AShift.Contient(TShiftStateItem::ssCtrl); }
bool AvecShift(TShiftState AShift) { return AShift.Contient(TShiftStateItem::ssShift); }

// The kind of a key of the list, when its rule lets it end the entry.
bool ToucheSelonRegle(Word AKey, TShiftState AShift, bool ADebut, bool AFin, TypeToucheDeValidation& ATouche) {
  using enum TypeToucheDeValidation;
  switch (AKey) {
  case VK_TAB: ATouche = AvecShift(AShift) ? tvTabulationArriere : tvTabulationAvant; return true;
  case VK_RETURN: ATouche = tvRetour; return !AvecShift(AShift);
  case VK_PRIOR: ATouche = tvPageHaut; return true;
  case VK_NEXT: ATouche = tvPageBas; return true;
  case VK_END: ATouche = tvFin; return AvecCtrl(AShift);
  case VK_HOME: ATouche = tvDebut; return AvecCtrl(AShift);
  // Inside the text, a plain Left only moves the caret; it ends the entry where there is nowhere
  // left to go.
  case VK_LEFT: ATouche = tvFlecheGauche; return ADebut || AvecCtrl(AShift);
  case VK_UP: ATouche = tvFlecheHaut; return !AvecShift(AShift);
  case VK_RIGHT: ATouche = tvFlecheDroite; return AFin || AvecCtrl(AShift);
  case VK_DOWN: ATouche = tvFlecheBas; return !AvecShift(AShift);
  default: return false;
  }
}

}  // namespace

bool TesterToucheDeValidation(std::span<const Word> ATouches, Word AKey, TShiftState AShift, bool ACurseurAuDebut,
                              bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation) {
  if (std::find(ATouches.begin(), ATouches.end(), AKey) == ATouches.end()) return false;
  // The rule writes the kind even when it answers false, as for Shift+Return, so it works on a
  // copy and the caller's value changes only on success.
  TypeToucheDeValidation Touche = AToucheValidation;
  if (!ToucheSelonRegle(AKey, AShift, ACurseurAuDebut, ACurseurALaFin, Touche)) return false;
  AToucheValidation = Touche;
  return true;
}

bool ToucheValidationRetour(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                            TypeToucheDeValidation& AToucheValidation) {
  return TesterToucheDeValidation(ToucheRetour, AKey, AShift, ACurseurAuDebut, ACurseurALaFin, AToucheValidation);
}

bool ToucheValidationRetourTabulation(Word AKey, TShiftState AShift, bool ACurseurAuDebut, bool ACurseurALaFin,
                                      TypeToucheDeValidation& AToucheValidation) {
  return TesterToucheDeValidation(ToucheRetourTabulation, AKey, AShift, ACurseurAuDebut, ACurseurALaFin,
                                  AToucheValidation);
}

template <class TBase>
TChampsSaisie<TBase>::TChampsSaisie(TComponent* AOwner)
    : TComposantImplemente<TBase, IControleDynamiqueSaisie>(AOwner) {
  this->Hide();
  if constexpr (std::is_base_of_v<TZvCustomEdit, TBase>) {
    this->Accessoires().SetAvecBordure(false);
    this->OnModalResult = [](TObject*, TModalResult& AResultat) { AResultat = mrNone; };
  }
  TFont Police;
  InitialiserPoliceStandard(&Police);
  this->SetFont(Police);
  this->OnExit = [](TObject*) {
    // Escape or a validation key has already set another state by the time the field is left;
    // without this test, leaving would overwrite it.
    if (TSingletonGestionSaisies::GetEtatSaisie() == TEtatSaisie::esInit)
      TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClickAilleurs);
  };
}

template <class TBase>
void TChampsSaisie<TBase>::KeyDown(Word& AKey, TShiftState AShift) {
  if (AKey == VK_ESCAPE) {
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    AKey = 0;
    return;
  }
  const Integer Longueur = Integer(this->GetText().size());
  // With a selection both flags are false, so a plain arrow acts on the selection instead of
  // ending the entry. In an empty text both are true.
  const bool RienDeSelectionne = this->GetSelLength() == 0;
  const bool AuDebut = RienDeSelectionne && this->GetSelStart() == 0;
  const bool ALaFin = RienDeSelectionne && this->GetSelStart() == Longueur;
  // When an empty text is refused, the key goes on to the base edit as an ordinary one.
  // FToucheValidation has been written by then, as the test runs first.
  if (FTestToucheValidation(AKey, AShift, AuDebut, ALaFin, FToucheValidation) && !(FRefuserVide && EstVide())) {
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClavier);
    AKey = 0;
    return;
  }
  TBase::KeyDown(AKey, AShift);
}

template <class TBase>
void TChampsSaisie<TBase>::FontChanged() {
  TFont Police = this->Font();
  Police.SetName(String::fromUtf16(NomPoliceGui));
  Police.SetStyle({});
  Police.SetSize(
      TSingletonGestionSaisies::GetValeurSaisieCustom(dynamic_cast<TControl*>(this->Owner()), this->Font().GetSize()));
  // SetFont below leads back here with the corrected font; the two are then equal and the base is
  // called, which ends the recursion.
  if (Police.Egal(this->Font()))
    TBase::FontChanged();
  else
    this->SetFont(Police);
}

template <class TBase>
bool TChampsSaisie<TBase>::WantSpecialKey(Word AKey, TShiftState AShift) {
  // Claims the keys a form would otherwise use for moving between controls or for its default
  // buttons, so that they reach KeyDown.
  return AKey == VK_TAB || AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_LEFT || AKey == VK_RIGHT ||
         TBase::WantSpecialKey(AKey, AShift);
}

// The template's bodies are in this file, so a field on another base needs its own instantiation
// here.
template class TChampsSaisie<TZvEdit>;
template class TChampsSaisie<TZvEditEntier>;

void TChampsSaisieSimple::KeyPress(QChar& AKey) {
  // Character 22 is the one Ctrl+V produces: it stands for a paste, not for typed text, so the
  // override does not see it.
  if (FKeyOverride) {
    if (AKey.unicode() == 22)
      FiltrerTexte();
    else
      FKeyOverride(AKey);
  }
  TChampsSaisie::KeyPress(AKey);
}

void TChampsSaisieSimple::Change() {
  // When the filter rewrote the text, the nested Change has already told the base; telling it
  // again would repeat the event.
  if (!FiltrerTexte()) TChampsSaisie::Change();
}

bool TChampsSaisieSimple::FiltrerTexte() {
  if (!FKeyOverride) return false;
  const String Texte = GetText();
  String Filtre = Texte;
  // Goes backwards so that a removal shifts only characters already handled. With an override that
  // clears letters, "a1b2" loses the b, then the a, and gives "12".
  for (qsizetype I = Filtre.size() - 1; I >= 0; --I) {
    QChar Caractere = Filtre.at(I);
    FKeyOverride(Caractere);
    if (Caractere.isNull())
      Filtre.remove(I, 1);
    else
      Filtre[I] = Caractere;
  }
  // This ends the recursion through Change, so the override must leave its own output unchanged:
  // upper-casing settles on the second pass.
  if (Filtre == Texte) return false;
  const Integer Position = GetSelStart();
  SetText(Filtre);
  SetSelStart(std::min(Position, Integer(Filtre.size())));
  return true;
}
