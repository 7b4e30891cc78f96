/*
 * Writes random GUIDs as text and borrows one as the name of a probe file.
 */
#include "noyau/modele/ZvFactoryGUID.h"

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Guid.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

String TZvFactoryGUID::CreateGUID() { return GUIDToString(::CreateGUID()); }

bool EstRepertoireAccessibleEnEcriture(const String& ARepertoire) {
  const QByteArray Chemin = QFile::encodeName(QDir(ARepertoire).filePath(TZvFactoryGUID::CreateGUID()));
  // O_EXCL refuses an existing name, so unlink removes the file made here.
  if (!TDescripteurPossede(open(Chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600))) return false;
  return unlink(Chemin.constData()) == 0;
}
