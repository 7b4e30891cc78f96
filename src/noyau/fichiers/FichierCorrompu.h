#pragma once
// Setting a damaged file aside: "dossier/nom.ext" is moved to "dossier/nom.corrompu.ext" (an older copy of
// that name is replaced) and the reason written beside it in "dossier/nom.corrompu.ext.txt", UTF-8 with a
// byte-order mark. Nothing is kept in its place, so the next save starts afresh without losing the copy.

#include "plateforme/Types.h"

// The extension is looked for in the file's name only: "/d.x/config" has none.
String NomCopieCorrompue(const String& ANomFichier);
String NomRaisonCorruption(const String& ANomFichier);
// Failures to move the file or to write the reason are ignored: the caller goes on with empty content.
void MettreFichierDeCote(const String& ANomFichier, const String& ARaison);
