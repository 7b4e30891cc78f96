#include "noyau/systeme/IdentiteApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"

#include <QMutex>

namespace {

constexpr qsizetype LongueurMaxIdentite = 127;

QMutex& VerrouIdentite() {
  static QMutex LVerrou;
  return LVerrou;
}

String& IdentiteProcessus() {
  static String LIdentite;
  return LIdentite;
}

}  // namespace

std::span<const TDossierConnu> DossiersProgrammesConnus() {
  static const TDossierConnu LDossiers[] = {
      {TGUID::De("{6D809377-6AF0-444B-8957-A3773F02200E}"), u"/opt"_s},
      {TGUID::De("{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}"), u"/usr/local"_s},
  };
  return LDossiers;
}

String GetCheminModuleParDossiersConnus(const String& AExecutable, std::span<const TDossierConnu> ADossiers) {
  const String LChemin = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  for (const TDossierConnu& LDossier : ADossiers) {
    if (LDossier.Chemin.isEmpty()) continue;
    const String LPrefixe = LDossier.Chemin.endsWith(u'/') ? LDossier.Chemin : LDossier.Chemin + u'/';
    if (LChemin.startsWith(LPrefixe, Qt::CaseInsensitive))
      return GUIDToString(LDossier.Identifiant) + LChemin.mid(LPrefixe.size() - 1);
  }
  return LChemin;
}

String GetAppUserModelIdProcessus() {
  QMutexLocker LVerrou(&VerrouIdentite());
  return IdentiteProcessus();
}

void SetAppUserModelIdProcessus(const String& AIdentite) {
  QMutexLocker LVerrou(&VerrouIdentite());
  IdentiteProcessus() = AIdentite.size() > LongueurMaxIdentite ? AIdentite.left(63) + AIdentite.right(64) : AIdentite;
}

void InitialiserAppUserModelIdProcessus() {
  if (GetAppUserModelIdProcessus().isEmpty()) SetAppUserModelIdProcessus(GetCheminModuleParDossiersConnus());
}
