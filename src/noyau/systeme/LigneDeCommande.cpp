#include "noyau/systeme/LigneDeCommande.h"

#include <QCoreApplication>
#include <QFile>

#include <atomic>
#include <mutex>

namespace {

// Cached number of visible parameters: recounted while not > 0, so that a line without visible parameter
// is read again each time, as it always was.
std::atomic<Integer> NombreParametresVisibles{0};

std::mutex VerrouRemplacement;
std::optional<QStringList> ParametresRemplaces;

QStringList LireProcSelfCmdline() {
  QFile fichier(u"/proc/self/cmdline"_s);
  QStringList parametres;
  if (!fichier.open(QIODevice::ReadOnly))
    return parametres;
  const QByteArray contenu = fichier.readAll();
  qsizetype debut = 0;
  while (debut < contenu.size()) {
    qsizetype fin = contenu.indexOf('\0', debut);
    if (fin < 0)
      fin = contenu.size();
    parametres.append(QFile::decodeName(contenu.mid(debut, fin - debut)));
    debut = fin + 1;
  }
  return parametres;
}

QStringList ParametresSysteme() {
  {
    const std::lock_guard verrou(VerrouRemplacement);
    if (ParametresRemplaces)
      return *ParametresRemplaces;
  }
  if (QCoreApplication::instance())
    return QCoreApplication::arguments();
  static const QStringList ligneDuProcessus = LireProcSelfCmdline();
  return ligneDuProcessus;
}

} // namespace

Integer TLigneDeCommande::ParamCount() {
  const Integer enCache = NombreParametresVisibles.load(std::memory_order_relaxed);
  if (enCache > 0)
    return enCache;
  const QStringList parametres = ParametresSysteme();
  Integer nombre = 0;
  while (nombre + 1 < parametres.size() && parametres[nombre + 1] != u"--"_s)
    ++nombre;
  NombreParametresVisibles.store(nombre, std::memory_order_relaxed);
  return nombre;
}

String TLigneDeCommande::ParamStr(Integer AIndice) {
  if (AIndice < 0 || AIndice > ParamCount())
    return {};
  return ParametresSysteme().value(AIndice);
}

bool TLigneDeCommande::IemeParametreEst(Integer AIndice, const String& aCommutateur) {
  const String parametre = ParamStr(AIndice);
  return parametre == u'-' + aCommutateur || parametre == u'/' + aCommutateur;
}

bool TLigneDeCommande::ParametrePresent(const String& aCommutateur) {
  const Integer nombre = ParamCount();
  for (Integer i = 0; i <= nombre; ++i)
    if (IemeParametreEst(i, aCommutateur))
      return true;
  return false;
}

bool TLigneDeCommande::ValeurParam(const String& aCommutateur, String& aValeur) {
  const Integer nombre = ParamCount();
  for (Integer i = 0; i <= nombre; ++i)
    if (IemeParametreEst(i, aCommutateur)) {
      aValeur = ParamStr(i + 1);
      return !ParametreEstUneOption(aValeur);
    }
  return false;
}

bool TLigneDeCommande::ParametreEstUneOption(const String& AParam) {
  return !AParam.isEmpty() && (AParam[0] == u'/' || AParam[0] == u'-');
}

void TLigneDeCommande::DefinirParametresSysteme(std::optional<QStringList> AParametres) {
  const std::lock_guard verrou(VerrouRemplacement);
  ParametresRemplaces = std::move(AParametres);
  NombreParametresVisibles.store(0, std::memory_order_relaxed);
}
