/*
 * Matches an entry name against masks in two halves, folder and file. Both sides are first
 * upper-cased and given "\" separators, so the matching itself compares plain characters. One
 * matching mask is enough.
 */
#include "noyau/zip/MasquesZip.h"

#include "plateforme/Locale.h"

#include <QStringList>

namespace {

// "*" may match an empty run inside the name but not once the name is used up.
bool CorrespondJoker(QStringView ANom, QStringView AMasque) {
  // Without this case "*.*" would demand a dot and miss "README".
  if (AMasque == u"*" || AMasque == u"*.*") return !ANom.isEmpty();
  qsizetype N = 0;
  qsizetype M = 0;
  qsizetype LEtoile = -1;
  qsizetype Reprise = 0;
  while (N < ANom.size()) {
    if (M < AMasque.size() && AMasque[M] == u'*') {
      LEtoile = M++;
      Reprise = N;
    } else if (M < AMasque.size() && (AMasque[M] == u'?' || AMasque[M] == ANom[N])) {
      ++N;
      ++M;
    } else if (LEtoile >= 0) {
      // On a mismatch the last "*" takes one more character and matching resumes after it. With
      // "AAB" and "*AB", the first try fails at the second A; restarting from there succeeds.
      M = LEtoile + 1;
      N = ++Reprise;
    } else
      return false;
  }
  // "DOC*" fails on "DOC" here, its "*" being still unused.
  return M == AMasque.size();
}

// The folder part keeps its final "\"; the file part follows it.
QStringView PartieDossier(QStringView AChemin) { return AChemin.left(AChemin.lastIndexOf(u'\\') + 1); }

QStringView SansLecteur(QStringView ADossier) {
  const qsizetype DeuxPoints = ADossier.indexOf(u':');
  if (DeuxPoints >= 0) {
    ADossier = ADossier.mid(DeuxPoints + 1);
    // "C:\DOCS\" becomes "DOCS\", comparable with an entry's relative folder.
    return ADossier.startsWith(u'\\') ? ADossier.mid(1) : ADossier;
  }
  if (!ADossier.contains(u"\\\\")) return ADossier;
  // "\\serveur\partage\" and what precedes it.
  qsizetype P = -1;
  // Skips four backslashes: "\\SRV\PART\DOCS\" leaves "DOCS\".
  for (int I = 0; I < 4; ++I) {
    P = ADossier.indexOf(u'\\', P + 1);
    if (P < 0) return {};
  }
  return ADossier.mid(P + 1);
}

bool CorrespondAuMasque(const String& ANom, const String& AMasque) {
  if (ANom.isEmpty()) return AMasque.isEmpty();
  const QStringView DossierMasque = SansLecteur(PartieDossier(AMasque));
  const QStringView FichierMasque = QStringView(AMasque).mid(PartieDossier(AMasque).size());
  const QStringView DossierNom = PartieDossier(ANom);
  const QStringView FichierNom = QStringView(ANom).mid(DossierNom.size());
  // Without a folder part the mask accepts any folder: "*.TXT" matches "DOCS\A.TXT".
  if (!DossierMasque.isEmpty() && !CorrespondJoker(DossierNom, DossierMasque)) return false;
  return CorrespondJoker(FichierNom, FichierMasque);
}

String Normaliser(const String& AChemin) { return AnsiUpperCase(AChemin).replace(u'/', u'\\'); }

}  // namespace

bool CorrespondAuxMasques(const String& ANom, bool AEstRepertoire, const String& AMasques, bool AMasqueUnique) {
  String Nom = Normaliser(ANom);
  // Otherwise "DOCS\" would have an empty file part and the mask "DOCS" would miss it.
  if (AEstRepertoire && Nom.endsWith(u'\\')) Nom.chop(1);
  const QStringList Masques = AMasqueUnique ? QStringList{AMasques} : AMasques.split(u';');
  for (const String& Masque : Masques)
    if (CorrespondAuMasque(Nom, Normaliser(Masque.trimmed()))) return true;
  return false;
}
