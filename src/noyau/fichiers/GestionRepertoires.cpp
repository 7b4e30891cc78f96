#include "noyau/fichiers/GestionRepertoires.h"

#include "noyau/fichiers/ZvPath.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Possession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

inline constexpr TChaineRessource RS_NiFichierNiDossier{u"Le chemin n'est ni un fichier ni un dossier : "};

using TEnumeration = std::unique_ptr<DIR, TLiberePar<closedir>>;

// Opens the folder itself, never the target of a link standing in its place.
TEnumeration OuvrirEnumeration(const String& ARepertoire) {
  const int fd = open(QFile::encodeName(ARepertoire).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dossier = fdopendir(fd);
  if (dossier == nullptr) close(fd);
  return TEnumeration(dossier);
}

bool CorrespondAuMasque(const QByteArray& ANom, const String& AMasque) {
  if (AMasque == u"*.*"_s || AMasque == u"*"_s) return true;
  return fnmatch(QFile::encodeName(AMasque).constData(), ANom.constData(), 0) == 0;
}

bool Existe(const String& AChemin) {
  struct stat etat {};
  return lstat(QFile::encodeName(AChemin).constData(), &etat) == 0;
}

}  // namespace

bool ForcerRepertoireExistant(const String& ARepertoire) {
  if (ARepertoire.isEmpty()) return false;
  QDir().mkpath(ARepertoire);
  return QFileInfo(ARepertoire).isDir();
}

bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque) {
  bool resultat = true;
  const TEnumeration enumeration = OuvrirEnumeration(ARepertoire);
  if (!enumeration) return resultat;
  while (const dirent* entree = readdir(enumeration.get())) {
    const QByteArray nom(entree->d_name);
    if (nom == "." || nom == ".." || !CorrespondAuMasque(nom, AMasque)) continue;
    const String chemin = CheminAbsolu(ARepertoire, QFile::decodeName(nom), true);
    const QByteArray cheminLocal = QFile::encodeName(chemin);
    struct stat etat {};
    if (lstat(cheminLocal.constData(), &etat) != 0) throw Exception(RS_NiFichierNiDossier.Chaine() + chemin);
    if (S_ISDIR(etat.st_mode)) {
      // The owner needs every right on a folder to list and empty it.
      chmod(cheminLocal.constData(), (etat.st_mode & 07777) | S_IRWXU);
      SupprimerRepertoire(chemin, true);
      if (Existe(chemin)) resultat = false;
    } else {
      // Unlinking needs no right on the file itself, and a link is removed as it stands.
      if (unlink(cheminLocal.constData()) != 0) resultat = false;
    }
  }
  return resultat;
}

bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu) {
  bool resultat = AAvecContenu ? SupprimerContenuRepertoire(ARepertoire, u"*.*"_s) : true;
  if (rmdir(QFile::encodeName(ARepertoire).constData()) != 0) resultat = false;
  return resultat;
}
