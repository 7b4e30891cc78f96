#include "noyau/zip/MasquesZip.h"

#include "plateforme/Locale.h"

#include <QStringList>

namespace {

// "*" may match an empty run inside the name but not once the name is used up.
bool CorrespondJoker(QStringView ANom, QStringView AMasque) {
  if (AMasque == u"*" || AMasque == u"*.*") return !ANom.isEmpty();
  qsizetype N = 0;
  qsizetype M = 0;
  qsizetype LEtoile = -1;
  qsizetype LReprise = 0;
  while (N < ANom.size()) {
    if (M < AMasque.size() && AMasque[M] == u'*') {
      LEtoile = M++;
      LReprise = N;
    } else if (M < AMasque.size() && (AMasque[M] == u'?' || AMasque[M] == ANom[N])) {
      ++N;
      ++M;
    } else if (LEtoile >= 0) {
      M = LEtoile + 1;
      N = ++LReprise;
    } else
      return false;
  }
  return M == AMasque.size();
}

// The folder part keeps its final "\"; the file part follows it.
QStringView PartieDossier(QStringView AChemin) { return AChemin.left(AChemin.lastIndexOf(u'\\') + 1); }

QStringView SansLecteur(QStringView ADossier) {
  const qsizetype LDeuxPoints = ADossier.indexOf(u':');
  if (LDeuxPoints >= 0) {
    ADossier = ADossier.mid(LDeuxPoints + 1);
    return ADossier.startsWith(u'\\') ? ADossier.mid(1) : ADossier;
  }
  if (!ADossier.contains(u"\\\\")) return ADossier;
  // "\\serveur\partage\" and what precedes it.
  qsizetype P = -1;
  for (int I = 0; I < 4; ++I) {
    P = ADossier.indexOf(u'\\', P + 1);
    if (P < 0) return {};
  }
  return ADossier.mid(P + 1);
}

bool CorrespondAuMasque(const String& ANom, const String& AMasque) {
  if (ANom.isEmpty()) return AMasque.isEmpty();
  const QStringView LDossierMasque = SansLecteur(PartieDossier(AMasque));
  const QStringView LFichierMasque = QStringView(AMasque).mid(PartieDossier(AMasque).size());
  const QStringView LDossierNom = PartieDossier(ANom);
  const QStringView LFichierNom = QStringView(ANom).mid(LDossierNom.size());
  if (!LDossierMasque.isEmpty() && !CorrespondJoker(LDossierNom, LDossierMasque)) return false;
  return CorrespondJoker(LFichierNom, LFichierMasque);
}

String Normaliser(const String& AChemin) { return AnsiUpperCase(AChemin).replace(u'/', u'\\'); }

}  // namespace

bool CorrespondAuxMasques(const String& ANom, bool AEstRepertoire, const String& AMasques, bool AMasqueUnique) {
  String LNom = Normaliser(ANom);
  if (AEstRepertoire && LNom.endsWith(u'\\')) LNom.chop(1);
  const QStringList LMasques = AMasqueUnique ? QStringList{AMasques} : AMasques.split(u';');
  for (const String& LMasque : LMasques)
    if (CorrespondAuMasque(LNom, Normaliser(LMasque.trimmed()))) return true;
  return false;
}
