#include "noyau/fichiers/RepertoireInterneApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"

String GetRepertoireInterneApplication(const String& AExecutable) {
  const String executable = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  String donnees;
  String documents;
  LireSurchargesRepertoires(donnees, documents, executable);
  if (donnees.isEmpty()) donnees = DossierDonneesCommunes;
  String nom = executable;
  const qsizetype point = nom.lastIndexOf(u'.');
  if (point > nom.lastIndexOf(u'/')) nom.truncate(point);
  while (nom.startsWith(u'/')) nom.remove(0, 1);
  nom.replace(u'/', u'#');
  if (!donnees.endsWith(u'/')) donnees += u'/';
  return donnees + u"Norvik/_Interne/Applications/"_s + nom + u'/';
}
