#pragma once
// Preferred user-interface languages, as 16-bit language identifiers (Windows LANGID: the primary language in
// the low 10 bits, the sub-language above). The process's list is declared once at start-up; a thread may
// have its own list (a remote call adopts its caller's for its duration); the user's locale preferences,
// which come from the environment (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), follow both. The environment
// carries the system's default as well: the session's login sets LANG from it when the user chose none.

#include "plateforme/Types.h"

#include <vector>

using TypeLangues = std::vector<Word>;

inline constexpr Word CLangueFrancais = 12;

// The identifier with its sub-language bits cleared.
constexpr Word LangueNeutre(Word ALangue) { return ALangue & 0x3FF; }

// Any thread. Each language is followed by its neutral language, once.
void DefinirLanguesPrefereesProcessus(const TypeLangues& ALangues);
// The calling thread's own list; empty gives the process's back.
void DefinirLanguesPrefereesThread(const TypeLangues& ALangues);
TypeLangues GetLanguesThread();
// The calling thread's list, then the process's, then the environment's, each language once; identifiers
// whose neutral part is 0 are dropped.
TypeLangues GetLanguesPreferees();
// The languages of the locales installed on the machine (those the C library can load, LOCPATH included),
// in the order of the known languages; those with a country only.
TypeLangues GetLanguesInstallees();

// "fr-FR", "en", "de_CH.UTF-8" ... to an identifier; 0 for an unknown language.
Word LangueDepuisNomLocale(const String& ANom);
// The language's native name, with its country when AAvecPays, first letter in upper case; empty when unknown.
String NomNatifLangue(Word ALangue, bool AAvecPays);
