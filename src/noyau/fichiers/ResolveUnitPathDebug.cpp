/*
 * Finds the source path of a unit, and on request what it includes, from a text list named after
 * the executable. The list is looked for in the executable's folder and then in each one above.
 * Its lines serve twice: to find the unit asked for, and to turn each included name into a path.
 * The header's includes fill UsesInterfaces and the source's fill UsesImplementation. A missing
 * list or unit gives false with a message in ErrorNotFound, while a file that exists but cannot be
 * opened raises EFOpenError.
 */
#include "noyau/fichiers/ResolveUnitPathDebug.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString ExtensionListe = u".unites"_s;
const QString ExtensionSource = u".cpp"_s;
const QString ExtensionEntete = u".h"_s;
const QString Inclusion = u"#include"_s;

QStringList LireLignes(const QString& AChemin) {
  QFile Fichier(AChemin);
  if (!Fichier.open(QIODevice::ReadOnly | QIODevice::Text))
    throw EFOpenError(SFOpenErrorEx, {AChemin, Fichier.errorString()});
  return QString::fromUtf8(Fichier.readAll()).split(u'\n');
}

// Reads the include clause of a file, when the file exists.
void LireClause(const QString& AChemin, const QStringList& AListe, QStringList& AImports) {
  if (!QFileInfo::exists(AChemin)) return;
  bool Ouverte = false;
  for (const QString& Ligne : LireLignes(AChemin)) {
    if (!Ouverte) Ouverte = Ligne.trimmed().startsWith(Inclusion);
    if (Ouverte && AnalyserLigneImports(Ligne, AListe, AImports)) return;
  }
}

// The folder and each one above it, the deepest first, whether they exist or not.
QStringList DossiersDe(const QString& AExecutable) {
  QStringList Dossiers;
  QString Dossier = QDir::cleanPath(QFileInfo(AExecutable).absolutePath());
  Dossiers << Dossier;
  // The path is absolute, so the climb ends at "/", which is itself in the result.
  while (Dossier != u"/"_s) {
    Dossier = QFileInfo(Dossier).path();
    Dossiers << Dossier;
  }
  return Dossiers;
}

}  // namespace

bool ResoudreCheminUnite(const String& ANomUnite, TSearchPathUses& AResultat, bool AAvecImports) {
  return ResoudreCheminUniteDe(QCoreApplication::applicationFilePath(), ANomUnite, AResultat, AAvecImports);
}

bool ResoudreCheminUniteDe(const String& AExecutable, const String& ANomUnite, TSearchPathUses& AResultat,
                           bool AAvecImports) {
  AResultat = TSearchPathUses();
  // The executable keeps its extension here: "admin.bin" looks for "admin.bin.unites".
  const QString NomListe = QFileInfo(AExecutable).fileName() + ExtensionListe;
  for (const QString& Dossier : DossiersDe(AExecutable)) {
    const QString CheminListe = QDir(Dossier).filePath(NomListe);
    if (!QFileInfo::exists(CheminListe)) continue;
    const QStringList Liste = LireLignes(CheminListe);
    AResultat.ErrorNotFound = Format(ResolveUnitPathDebug_RS_UniteNonReferencee, {ANomUnite, CheminListe});
    // The nearest list decides alone: when it lacks the unit, the folders above are not tried.
    if (!ChercherUniteDansListe(Liste, (ANomUnite + ExtensionSource).toUpper(), AResultat.FilePath)) return false;
    AResultat.ErrorNotFound.clear();
    if (AAvecImports && !AResultat.FilePath.isEmpty()) {
      // Removing ".cpp" from "/src/a/Foo.cpp" leaves "/src/a/Foo", to which ".h" is added for the
      // header.
      const QString Base = AResultat.FilePath.chopped(ExtensionSource.size());
      LireClause(Base + ExtensionEntete, Liste, AResultat.UsesInterfaces);
      LireClause(AResultat.FilePath, Liste, AResultat.UsesImplementation);
      // A source includes its own header first: the unit is not its own dependency.
      AResultat.UsesImplementation.removeAll(AResultat.FilePath);
    }
    return true;
  }
  AResultat.ErrorNotFound = Format(ResolveUnitPathDebug_RS_ListeAbsente, {NomListe, AExecutable});
  return false;
}

// ANomFichier must already be in upper case, as only the lines are converted here. A true answer
// can come with an empty AChemin, when the line names the unit without a usable path, so callers
// test both.
bool ChercherUniteDansListe(const QStringList& ALignes, const String& ANomFichier, String& AChemin) {
  AChemin.clear();
  for (const QString& Ligne : ALignes) {
    const qsizetype Position = Ligne.toUpper().indexOf(ANomFichier);
    if (Position < 2) continue;
    const QChar Avant = Ligne.at(Position - 1);
    // The name must follow a quote or a "/", so a search for "FOO.CPP" does not accept
    // "/src/BarFoo.cpp".
    if (Avant != u'\'' && Avant != u'/') continue;
    const qsizetype Debut = Ligne.indexOf(u'/');
    const qsizetype Fin = Ligne.indexOf(ExtensionSource, 0, Qt::CaseInsensitive);
    // The path runs from the line's first "/" to the end of its first ".cpp": "Foo in
    // '/src/a/Foo.cpp'," gives "/src/a/Foo.cpp", in the case written in the list.
    if (Debut >= 0 && Fin > Debut) AChemin = Ligne.mid(Debut, Fin + ExtensionSource.size() - Debut);
    return true;
  }
  return false;
}

// Answers true when the line ends the include clause, which tells LireClause to stop; blank lines,
// comments and includes let it go on.
bool AnalyserLigneImports(const String& ALigne, const QStringList& AListe, QStringList& AImports) {
  const QString Ligne = ALigne.trimmed();
  if (Ligne.startsWith(u"//"_s)) {
    // Comment lines are kept among the imports in lower case, so not every entry is a path.
    AImports << Ligne.toLower();
    return false;
  }
  if (Ligne.isEmpty()) return false;
  if (!Ligne.startsWith(Inclusion)) return true;
  static const QRegularExpression Inclus(u"^#include\\s*[<\"]([^>\"]+)[>\"]"_s);
  const QRegularExpressionMatch Correspondance = Inclus.match(Ligne);
  if (!Correspondance.hasMatch()) return false;
  // Only the base name is searched for: "noyau/zip/ZipEnTete.h" becomes "ZipEnTete", then
  // "ZIPENTETE.CPP". A header with no such source in the list, as with system headers, adds
  // nothing.
  const QString Unite = QFileInfo(Correspondance.captured(1)).completeBaseName();
  String Chemin;
  if (ChercherUniteDansListe(AListe, (Unite + ExtensionSource).toUpper(), Chemin) && !Chemin.isEmpty())
    AImports << Chemin;
  return false;
}
