#include "communication/pointsattache/NomsTubes.h"

#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/Format.h"

#include <QCryptographicHash>

#include <unistd.h>

String DossierTubes() {
  const String Runtime = geteuid() == 0 && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") ? u"/run"_s
                                                                                          : DossierRuntime();
  return Runtime + u"/norvik-tubes"_s;
}

String CheminSocketTube(const String& ANomTube) {
  const String Prefixe = String::fromLatin1(PrefixeTube);
  if (!ANomTube.startsWith(Prefixe, Qt::CaseInsensitive) || ANomTube.size() == Prefixe.size()) return String();
  const QByteArray Empreinte = QCryptographicHash::hash(ANomTube.toLower().toUtf8(), QCryptographicHash::Sha256);
  return DossierTubes() + u'/' + String::fromLatin1(Empreinte.left(16).toHex());
}

bool DecrireCanalTube(int ADescripteur, const String& ARole, const String& ANomTube, Int64 ACanal,
                      String& ADescription) {
  uid_t Compte = 0;
  if (!LireComptePair(ADescripteur, Compte) || !EstComptePairAutorise(Compte)) return false;
  String Nom = ANomTube;
  ADescription = Format(u"{\"type\":\"namedpipe\",\"role\":\"%0:s\",\"name\":\"%1:s\",\"id\":\"CN_%2:d\"}"_s,
                        {ARole, Nom.replace(u'\\', u"\\\\"_s), ACanal});
  return true;
}
