/*
 * Turns an archive entry's relative name into the absolute path it is to be written to, kept
 * inside the destination folder. The name is first checked as text, then the destination is
 * created and resolved to its real location, and last the deepest folder already on disk is
 * compared with that location. Each refusal raises EZipException with the name as it was given. On
 * success the parent folders exist, but the file itself is not created here.
 */
#include "noyau/fichiers/CheminExtraction.h"

#include "noyau/zip/ZipEnTete.h"

#include <QDir>
#include <QFileInfo>

namespace {

[[noreturn]] void Refuser(const String& ANom, const String& ADossier) {
  throw EZipException(SZipNomDangereux, {ANom, ADossier});
}

bool EstSous(const String& AChemin, const String& ADossier) {
  // The added "/" keeps "/a/bc" from passing as a folder below "/a/b".
  return AChemin == ADossier || AChemin.startsWith(ADossier.endsWith(u'/') ? ADossier : ADossier + u'/');
}

}  // namespace

String PreparerCheminExtraction(const String& ADossier, const String& ANomRelatif) {
  String LNom = ANomRelatif;
  LNom.replace(u'\\', u'/');
  const bool LLecteur = LNom.size() >= 2 && LNom[1] == u':';
  if (LNom.isEmpty() || LNom.startsWith(u'/') || LLecteur || LNom.contains(QChar())) Refuser(ANomRelatif, ADossier);
  const QStringList LParties = LNom.split(u'/', Qt::SkipEmptyParts);
  if (LParties.isEmpty() || LParties.contains(u".."_s)) Refuser(ANomRelatif, ADossier);

  const QDir LRacine(ADossier);
  const String LChemin = QDir::cleanPath(LRacine.absoluteFilePath(LParties.join(u'/')));
  QDir().mkpath(LRacine.absolutePath());
  const String LRacineReelle = QFileInfo(LRacine.absolutePath()).canonicalFilePath();
  if (LRacineReelle.isEmpty()) Refuser(ANomRelatif, ADossier);
  // A link already in the destination (a folder, or the file itself) would redirect the write: the deepest
  // existing folder is checked before anything is created below it.
  const QFileInfo LInfo(LChemin);
  String LExistant = LInfo.absolutePath();
  // Climbs to the nearest existing folder, since canonicalFilePath is empty for a path that does
  // not exist.
  while (!QFileInfo::exists(LExistant))
    LExistant = QFileInfo(LExistant).absolutePath();
  if (!EstSous(QFileInfo(LExistant).canonicalFilePath(), LRacineReelle) || !QDir().mkpath(LInfo.absolutePath()) ||
      LInfo.isSymLink())
    Refuser(ANomRelatif, ADossier);
  return LChemin;
}
