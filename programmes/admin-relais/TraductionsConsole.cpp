#include "TraductionsConsole.h"

#include "application/ChangementDeLangue.h"
#include "application/InfosVersionExecutable.h"

#include <QFile>

void ChargerTraductionsConsole(const String& ACheminExe) {
  QFile Table(u":/traductions/cles-ressources.drc"_s);
  // Without the map, the dictionary has nothing to load: the start-up reports the installation as incorrect.
  const QByteArray Cles = Table.open(QIODevice::ReadOnly) ? Table.readAll() : QByteArray();
  ChargerTraductionsProcessus(ACheminExe, GetVersionExecutable(), nullptr, Cles);
}
