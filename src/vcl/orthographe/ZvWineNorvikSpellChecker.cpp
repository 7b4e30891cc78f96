/*
 * Implements a spell checker that stays inactive, and the factory that falls back to it when
 * HunspellDisponible answers no, so callers work with the interface in either case.
 */
#include "vcl/orthographe/ZvWineNorvikSpellChecker.h"

#include "application/orthographe/ZvMSNorvikSpellChecker.h"
#include "application/I_MessageSimple.h"

TWineNorvikSpellChecker::TWineNorvikSpellChecker() : TImplemente(true), FDico(new TFileDicObj) {}

void TWineNorvikSpellChecker::SetActif(bool AActif) {
  if (AActif) AfficherInformation(ZvWineNorvikSpellChecker_RS_NonActivable);
}

bool TWineNorvikSpellChecker::GetDictionnaires(TListeDictionnaires*& ADictionnaires) {
  // Cleared so that the caller does not read a stale pointer after the false result.
  ADictionnaires = nullptr;
  return false;
}

bool TWineNorvikSpellChecker::Suggerer(const String&, QStringList& ASuggestions) {
  ASuggestions.clear();
  return false;
}

IRef<INorvikSpellChecker> CreerCorrecteurOrthographe() {
  if (HunspellDisponible()) return IRef<INorvikSpellChecker>(Creer<TMSNorvikSpellChecker>());
  return IRef<INorvikSpellChecker>(Creer<TWineNorvikSpellChecker>());
}
