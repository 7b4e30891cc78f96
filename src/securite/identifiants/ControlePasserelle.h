#pragma once
// The control value that accompanies the requests to the authorisation gateway of the mail settings: the
// gateway computes it again from the request and its own copy of the suffix, and refuses a request whose
// value differs.

#include "plateforme/Types.h"

// The setting that replaces the built-in suffix (ControlePasserelleSuffixeOffusqueParDefaut): in the
// machine hive, a binary value holding the suffix in the obfuscated form of OffusquerChaine, so that the
// clear suffix is never stored.
inline const String CleParametresPasserelle = u"SOFTWARE\\Norvik\\PasserelleAutorisations"_s;
inline const String ValeurSuffixeControlePasserelle = u"SuffixeControle"_s;

// The upper-case hexadecimal SHA-256 of the UTF-8 text APremier, "|", ASecond and the suffix. Raises
// Exception(OffuscationMemoire_RS_ErreurDesoffuscation) when the set suffix is damaged.
String ControlePasserelle(const String& APremier, const String& ASecond);
