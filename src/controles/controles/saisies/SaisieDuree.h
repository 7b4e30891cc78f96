#pragma once
// A duration or a time of day typed in place over a control that shows it (a panel edit): the entry of
// SaisieSurPlace.h, validated by Return or Tab, the text read by TSaisieHoraire::ValiderSaisie within the
// bounds. A refused text shows its message and the entry goes on with the starting text selected again.
// Values are fractions of a day; an undefined one is NaN. Main thread only.

#include "controles/controles/saisies/SaisieSurPlace.h"

#include "noyau/dates/SaisieHoraire.h"

class TChampsSaisieDuree : public TChampsSaisie<TZvEdit> {
  NORVIK_CLASSE(TChampsSaisieDuree, TZvEdit);

  using TErreur = TSaisieHoraire::TypeErreurSaisieHoraire;

  // Not a tab stop; SD_AutoriserValeurVide or SD_AutoriserValeurIndefinie allow an empty text.
  TChampsSaisieDuree(TComponent* AOwner, TypeDuree ADureeMin, TypeDuree ADureeMax, TypeDuree ADureeSequence,
                     TypeOptionsSaisieDuree AOptions);

  // An allowed empty text is valid and leaves AValeur alone.
  TErreur Valider(TypeDuree& AValeur) const;
  // The error's message in an error box without title.
  void AfficherErreurSaisie(TErreur AErreur) const;
  // In hundredths of sequences, only digits, signs, decimal separators and the editing keys pass.
  void KeyPress(QChar& AKey) override;

protected:
  ~TChampsSaisieDuree() override = default;

private:
  // A bound as the messages show it.
  String TexteBorne(TypeDuree ABorne) const;

  bool FTraitementHeure;
  bool FAutoriserVide;
  TypeDuree FDureeMax;
  TypeDuree FDureeMin;
  TypeDuree FDureeSequence;
  TypeOptionsSaisieDuree FOptions;
};

// Bounds kept within ±20000 days. Not validated (Escape, a refused text when the entry is ended from
// outside), AValeur becomes undefined with SD_AutoriserValeurIndefinie, else 0; so does a validated empty
// text. Answers false at once, AValeur untouched, when another entry was running (it is ended as validated).
bool SaisirDureeSurPlace(TWinControl* APanel, const TRect& ARect, TypeDuree ADureeMin, TypeDuree ADureeMax,
                         TypeDuree ADureeSequence, TypeToucheDeValidation& AToucheValidation, TypeDuree& AValeur,
                         TypeOptionsSaisieDuree AOptions);
// A time of day, from 0 included to one day excluded, and its text "08h30".
bool SaisirHeureDansRect(TWinControl* APanel, const TRect& ARect, TypeToucheDeValidation& AToucheValidation,
                         TypeDuree& AHeure, String& AHeureTexte);
// The same over the panel's text (IControleFacadeEdition).
bool SaisirHeure(TWinControl* APanel, TypeToucheDeValidation& AToucheValidation, TypeDuree& AHeure,
                 String& AHeureTexte);
