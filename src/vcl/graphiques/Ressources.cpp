/*
 * Builds the Qt path of a resource from its type and name in capitals, which makes lookups ignore
 * case; the test and the read share it, and an empty name counts as absent.
 */
#include "vcl/graphiques/Ressources.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

#include <QFile>

String CheminRessource(const String& AType, const String& ANom) {
  return u":/"_s + AType.toUpper() + u'/' + ANom.toUpper();
}

bool RessourceExiste(const String& AType, const String& ANom) {
  return !ANom.isEmpty() && QFile::exists(CheminRessource(AType, ANom));
}

QByteArray LireRessource(const String& AType, const String& ANom) {
  QFile Ressource(CheminRessource(AType, ANom));
  if (ANom.isEmpty() || !Ressource.open(QIODevice::ReadOnly)) throw EResNotFound(SResNotFound, {AType + u'/' + ANom});
  return Ressource.readAll();
}
