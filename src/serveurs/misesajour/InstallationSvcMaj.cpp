/*
 * Reads the update service's settings from the registry, with a default for each, and checks an
 * executable before it is launched. VerifierExecutableInstalle resolves links first, so the tree
 * test and the ownership test both apply to the real path that it returns.
 */
#include "serveurs/misesajour/InstallationSvcMaj.h"

#include "plateforme/Exceptions.h"
#include "plateforme/ObjRegistre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

String LireValeur(const String& ANom, const String& ADefaut) {
  TRegistre Registre;
  const String Valeur = Registre.LireClef(CleServiceMaj, ANom);
  return Valeur.isEmpty() ? ADefaut : Valeur;
}

// Root or this process's account owns it, and nobody else may write it.
bool EstSur(const String& AChemin) {
  struct stat Etat {};
  return ::stat(QFile::encodeName(AChemin).constData(), &Etat) == 0 && (Etat.st_uid == 0 || Etat.st_uid == geteuid()) &&
         (Etat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

String CompteServiceMaj() { return LireValeur(ValeurCompteServiceMaj, CompteServiceMajParDefaut); }

String DossierInstallation() { return LireValeur(ValeurInstallationServiceMaj, InstallationParDefaut); }

String NomServiceMaj() { return LireValeur(ValeurNomServiceMaj, NomServiceMajParDefaut); }

String VerifierExecutableInstalle(const String& AExecutable) {
  const String Racine = QFileInfo(DossierInstallation()).canonicalFilePath();
  const String Reel = AExecutable.isEmpty() ? String() : QFileInfo(AExecutable).canonicalFilePath();
  // The added slash keeps /opt/norvik2/maj from passing as a file under /opt/norvik. A path that
  // does not exist resolves to an empty string and is refused.
  if (Racine.isEmpty() || Reel.isEmpty() || !Reel.startsWith(Racine + u'/') || !QFileInfo(Reel).isFile())
    throw Exception(InstallationSvcMaj_RS_HorsInstallation_S, {AExecutable});
  // For /opt/norvik/bin/maj this checks the file, then /opt/norvik/bin, then /opt/norvik; /opt is
  // shorter than the root and ends the loop.
  for (String Chemin = Reel; Chemin.size() >= Racine.size(); Chemin = QFileInfo(Chemin).path())
    if (!EstSur(Chemin)) throw Exception(InstallationSvcMaj_RS_Modifiable_S, {Chemin});
  return Reel;
}
