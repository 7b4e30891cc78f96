#pragma once
// Finds, on a developer's machine, the source of a unit of the program from its name, and the sources of the
// units it includes. The build writes beside each executable the list of its units (<executable>.unites, one
// absolute source path a line); the list is looked for beside the executable, then in each folder above it.
// A unit's first include clause is the #include block of its header, its second that of its source.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <QStringList>

inline constexpr TChaineRessource ResolveUnitPathDebug_RS_UniteNonReferencee{
    u"L'unité %s n'est pas référencée dans la liste des unités de cet exécutable (%s)",
    u"ResolveUnitPathDebug_RS_UniteNonReferencee"};
inline constexpr TChaineRessource ResolveUnitPathDebug_RS_ListeAbsente{
    u"La liste des unités %s n'est ni à côté de l'exécutable ni dans un dossier au-dessus (%s)",
    u"ResolveUnitPathDebug_RS_ListeAbsente"};

struct TSearchPathUses {
  // Empty when the unit is not found, or listed without an absolute path.
  String FilePath;
  // The sources of the units included by the header, then by the source, in file order; a comment line of
  // a clause is kept, lower-cased, as a heading.
  QStringList UsesInterfaces;
  QStringList UsesImplementation;
  // Empty on success, else why the unit was not found.
  String ErrorNotFound;
};

// True when the unit is in the list of the running executable (of AExecutable for the second form). Failing
// to find is no exception; failing to read a listed source is (EFOpenError).
bool ResoudreCheminUnite(const String& ANomUnite, TSearchPathUses& AResultat, bool AAvecImports);
bool ResoudreCheminUniteDe(const String& AExecutable, const String& ANomUnite, TSearchPathUses& AResultat,
                           bool AAvecImports);

// ANomFichier: the unit's source name in capitals ("OUTILS.CPP"). A line holds it when "/" or "'" comes just
// before it; the path is the line from its first "/" to the end of its first ".cpp", empty when it lacks
// either.
bool ChercherUniteDansListe(const QStringList& ALignes, const String& ANomFichier, String& AChemin);

// One line of an include clause: a comment is kept as a heading; an include of a listed unit adds its
// source to AImports. True when the line ends the clause (anything but an include, a comment or a blank).
bool AnalyserLigneImports(const String& ALigne, const QStringList& AListe, QStringList& AImports);
