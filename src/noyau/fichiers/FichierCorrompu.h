#pragma once
// Setting a damaged file aside: "dossier/nom.ext" is moved to "dossier/nom.corrompu.ext" and the reason
// written beside it in "dossier/nom.corrompu.ext.txt", UTF-8 with a byte-order mark. A copy already set
// aside is never replaced: the next one takes the date, "nom.corrompu_2026_12_13_09_45.ext", then a counter,
// "nom.corrompu_2026_12_13_09_45_2.ext", each with its own reason file. Nothing is kept in the file's
// place, so the next save starts afresh without losing any copy.

#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

// The extension is looked for in the file's name only: "/d.x/config" has none.
String NomCopieCorrompue(const String& ANomFichier);
String NomRaisonCorruption(const String& ANomFichier);
// The first of the names above whose copy does not exist yet, AMaintenant giving the date.
String NomCopieCorrompueLibre(const String& ANomFichier, TDateTime AMaintenant);
// Returns the copy's name. Failures to move the file or to write the reason are ignored: the caller goes on
// with empty content.
String MettreFichierDeCote(const String& ANomFichier, const String& ARaison);
