#pragma once
// Marking a file name as a duplicate.

#include "plateforme/Types.h"

// 1-based position of the last "." of ANom, 0 when it has none.
Integer PositionDernierPoint(const String& ANom);
// Inserts "_dupl" before the last "." of ANom, or appends it: liste.xml gives liste_dupl.xml.
void AjouterSuffixeDupl(String& ANom);
