/*
 * Turns an entry's name into a path to write, checking first the text of the name, then the disk.
 * Refuser never returns, so the code after each test can rely on it.
 */
#include "noyau/zip/CheminExtraction.h"

#include "noyau/zip/ZipEnTete.h"

#include <QDir>
#include <QFileInfo>

namespace {

[[noreturn]] void Refuser(const String& ANom, const String& ADossier) {
  throw EZipException(SZipNomDangereux, {ANom, ADossier});
}

// The added "/" keeps "/dest2/a" from passing as a path under "/dest".
bool EstSous(const String& AChemin, const String& ADossier) {
  return AChemin == ADossier || AChemin.startsWith(ADossier.endsWith(u'/') ? ADossier : ADossier + u'/');
}

}  // namespace

String PreparerCheminExtraction(const String& ADossier, const String& ANomRelatif) {
  String Nom = ANomRelatif;
  Nom.replace(u'\\', u'/');
  const bool Lecteur = Nom.size() >= 2 && Nom[1] == u':';
  // Backslashes are already replaced, so "\a" is caught here as absolute. QChar() is the null
  // character.
  if (Nom.isEmpty() || Nom.startsWith(u'/') || Lecteur || Nom.contains(QChar())) Refuser(ANomRelatif, ADossier);
  const QStringList Parties = Nom.split(u'/', Qt::SkipEmptyParts);
  // Whole parts are compared: "a..b" remains a valid name.
  if (Parties.isEmpty() || Parties.contains(u".."_s)) Refuser(ANomRelatif, ADossier);

  const QDir Racine(ADossier);
  const String Chemin = QDir::cleanPath(Racine.absoluteFilePath(Parties.join(u'/')));
  // Created before it is resolved, because canonicalFilePath gives an empty string for a missing
  // path.
  QDir().mkpath(Racine.absolutePath());
  const String RacineReelle = QFileInfo(Racine.absolutePath()).canonicalFilePath();
  if (RacineReelle.isEmpty()) Refuser(ANomRelatif, ADossier);
  // A link already in the destination (a folder, or the file itself) would redirect the write: the deepest
  // existing folder is checked before anything is created below it.
  const QFileInfo Info(Chemin);
  String Existant = Info.absolutePath();
  // Ends at the destination folder at the latest, since it now exists.
  while (!QFileInfo::exists(Existant))
    Existant = QFileInfo(Existant).absolutePath();
  if (!EstSous(QFileInfo(Existant).canonicalFilePath(), RacineReelle) || !QDir().mkpath(Info.absolutePath()) ||
      Info.isSymLink())
    Refuser(ANomRelatif, ADossier);
  return Chemin;
}
