/*
 * Builds the process identity from the executable's path and keeps it in one string behind a
 * mutex. Start-up computes it only if none was set earlier; later reads return copies.
 */
#include "noyau/systeme/IdentiteApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"

#include <QMutex>

namespace {

constexpr qsizetype LongueurMaxIdentite = 127;

QMutex& VerrouIdentite() {
  static QMutex Verrou;
  return Verrou;
}

String& IdentiteProcessus() {
  static String Identite;
  return Identite;
}

}  // namespace

std::span<const TDossierConnu> DossiersProgrammesConnus() {
  static const TDossierConnu Dossiers[] = {
      {TGUID::De("{6D809377-6AF0-444B-8957-A3773F02200E}"), u"/opt"_s},
      {TGUID::De("{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}"), u"/usr/local"_s},
  };
  return Dossiers;
}

String GetCheminModuleParDossiersConnus(const String& AExecutable, std::span<const TDossierConnu> ADossiers) {
  const String Chemin = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  for (const TDossierConnu& Dossier : ADossiers) {
    if (Dossier.Chemin.isEmpty()) continue;
    // The closing slash keeps /opt from matching /optional/app.
    const String Prefixe = Dossier.Chemin.endsWith(u'/') ? Dossier.Chemin : Dossier.Chemin + u'/';
    // Keeps the slash: for /opt/outil/app the prefix /opt/ has 5 characters, so the rest starts at
    // index 4, /outil/app. Case is ignored in the comparison.
    if (Chemin.startsWith(Prefixe, Qt::CaseInsensitive))
      return GUIDToString(Dossier.Identifiant) + Chemin.mid(Prefixe.size() - 1);
  }
  return Chemin;
}

String GetAppUserModelIdProcessus() {
  QMutexLocker Verrou(&VerrouIdentite());
  return IdentiteProcessus();
}

void SetAppUserModelIdProcessus(const String& AIdentite) {
  QMutexLocker Verrou(&VerrouIdentite());
  // At 128 characters one is dropped from the middle, leaving 63 + 64 = 127.
  IdentiteProcessus() = AIdentite.size() > LongueurMaxIdentite ? AIdentite.left(63) + AIdentite.right(64) : AIdentite;
}

void InitialiserAppUserModelIdProcessus() {
  if (GetAppUserModelIdProcessus().isEmpty()) SetAppUserModelIdProcessus(GetCheminModuleParDossiersConnus());
}
