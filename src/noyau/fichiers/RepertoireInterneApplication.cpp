/*
 * Builds the path of an application's internal folder from its data override, or the default, and
 * the executable's path; it creates nothing.
 */
#include "noyau/fichiers/RepertoireInterneApplication.h"

#include "noyau/fichiers/SurchargeRepertoires.h"

String GetRepertoireInterneApplication(const String& AExecutable) {
  const String Executable = AExecutable.isEmpty() ? CheminExecutableCourant() : AExecutable;
  String Donnees;
  String Documents;
  LireSurchargesRepertoires(Donnees, Documents, Executable);
  if (Donnees.isEmpty()) Donnees = DossierDonneesCommunes;
  String Nom = Executable;
  const qsizetype Point = Nom.lastIndexOf(u'.');
  // A dot in a folder's name is no extension: "/opt/v1.2/admin" stays whole.
  if (Point > Nom.lastIndexOf(u'/')) Nom.truncate(Point);
  // Done before the replacement, or the name would start with "#".
  while (Nom.startsWith(u'/'))
    Nom.remove(0, 1);
  Nom.replace(u'/', u'#');
  if (!Donnees.endsWith(u'/')) Donnees += u'/';
  return Donnees + u"Norvik/_Interne/Applications/"_s + Nom + u'/';
}
