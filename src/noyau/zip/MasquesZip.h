#pragma once
// Selection of archive entries by masks such as "*.txt;docs\rapport??.pdf": "?" is one character, "*" a run
// of characters that, at the end of the name, must not be empty. Case is ignored (user's locale).

#include "plateforme/Types.h"

// ANom is the entry's name ("/" or "\" separated); AEstRepertoire drops its trailing separator. AMasques is
// split at ";" unless AMasqueUnique. A mask with a folder part also compares the folders, after dropping a
// drive ("C:\") or a network share ("\\serveur\partage\") from it.
bool CorrespondAuxMasques(const String& ANom, bool AEstRepertoire, const String& AMasques, bool AMasqueUnique);
