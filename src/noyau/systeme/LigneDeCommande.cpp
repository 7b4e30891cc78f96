/*
 * Answers questions about switches and their values from one parameter list. ParametresSysteme
 * picks the source: the replacement list if one is set, else Qt's arguments, else the kernel's
 * record of the process. ParamCount finds where the visible part ends, ParamStr checks its index
 * against that count, and the switch searches read through ParamStr, so they stop at "--" too.
 */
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

// Arguments are split at their NUL terminators, and an empty argument is kept: "a", NUL, NUL, "b",
// NUL gives "a", "" and "b". An unreadable file gives an empty list.
QStringList LireProcSelfCmdline() {
  QFile Fichier(u"/proc/self/cmdline"_s);
  QStringList Parametres;
  if (!Fichier.open(QIODevice::ReadOnly)) return Parametres;
  const QByteArray Contenu = Fichier.readAll();
  qsizetype Debut = 0;
  while (Debut < Contenu.size()) {
    qsizetype Fin = Contenu.indexOf('\0', Debut);
    if (Fin < 0) Fin = Contenu.size();
    Parametres.append(QFile::decodeName(Contenu.mid(Debut, Fin - Debut)));
    Debut = Fin + 1;
  }
  return Parametres;
}

QStringList ParametresSysteme() {
  {
    const std::lock_guard Verrou(VerrouRemplacement);
    if (ParametresRemplaces) return *ParametresRemplaces;
  }
  if (QCoreApplication::instance()) return QCoreApplication::arguments();
  // Read once and kept; it serves only while no QCoreApplication exists.
  static const QStringList LigneDuProcessus = LireProcSelfCmdline();
  return LigneDuProcessus;
}

}  // namespace

Integer TLigneDeCommande::ParamCount() {
  const Integer EnCache = NombreParametresVisibles.load(std::memory_order_relaxed);
  if (EnCache > 0) return EnCache;
  const QStringList Parametres = ParametresSysteme();
  Integer Nombre = 0;
  // With "prog -a -- -b", the count goes to 1 at "-a" and stops at "--". An empty list gives 0.
  while (Nombre + 1 < Parametres.size() && Parametres[Nombre + 1] != u"--"_s)
    ++Nombre;
  NombreParametresVisibles.store(Nombre, std::memory_order_relaxed);
  return Nombre;
}

String TLigneDeCommande::ParamStr(Integer AIndice) {
  if (AIndice < 0 || AIndice > ParamCount()) return {};
  // value() answers "" for index 0 of an empty list, where operator[] would be out of bounds.
  return ParametresSysteme().value(AIndice);
}

bool TLigneDeCommande::IemeParametreEst(Integer AIndice, const String& ACommutateur) {
  const String Parametre = ParamStr(AIndice);
  return Parametre == u'-' + ACommutateur || Parametre == u'/' + ACommutateur;
}

bool TLigneDeCommande::ParametrePresent(const String& ACommutateur) {
  const Integer Nombre = ParamCount();
  for (Integer I = 0; I <= Nombre; ++I)
    if (IemeParametreEst(I, ACommutateur)) return true;
  return false;
}

bool TLigneDeCommande::ValeurParam(const String& ACommutateur, String& AValeur) {
  const Integer Nombre = ParamCount();
  for (Integer I = 0; I <= Nombre; ++I)
    if (IemeParametreEst(I, ACommutateur)) {
      AValeur = ParamStr(I + 1);
      // A negative number such as "-5" counts as an option: the result is false although AValeur
      // holds it.
      return !ParametreEstUneOption(AValeur);
    }
  return false;
}

bool TLigneDeCommande::ParametreEstUneOption(const String& AParam) {
  return !AParam.isEmpty() && (AParam[0] == u'/' || AParam[0] == u'-');
}

void TLigneDeCommande::DefinirParametresSysteme(std::optional<QStringList> AParametres) {
  const std::lock_guard Verrou(VerrouRemplacement);
  ParametresRemplaces = std::move(AParametres);
  // Zero forces a recount; otherwise ParamCount could keep the previous list's count.
  NombreParametresVisibles.store(0, std::memory_order_relaxed);
}
