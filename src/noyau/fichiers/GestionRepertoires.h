#pragma once
// Folder creation and removal that answer yes or no instead of letting a file-system error escape.
// Symbolic links are never followed: a link met while emptying a folder is removed as a link.

#include "plateforme/Types.h"

// True when, on return, ARepertoire exists as a folder (created with its missing parents when needed).
// A file of that name is not a folder: false.
bool ForcerRepertoireExistant(const String& ARepertoire);

// Deletes every entry of ARepertoire whose name matches AMasque ("*" and "?" wildcards; "*.*" matches every
// name, as on Windows), sub-folders with their whole content; true when every entry could be removed.
// Raises Exception when an entry vanishes or cannot be examined while it is being reset.
bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque);

// Removes the folder, first emptying it when AAvecContenu; true when the folder (and, when asked, its
// content) was removed.
bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu);
