/*
 * Creates folders and empties or removes them, working on each entry by its own lstat data so that
 * links are not followed. SupprimerContenuRepertoire and SupprimerRepertoire call each other: the
 * first hands each sub-folder to the second, which empties it through the first and then removes
 * it. Most failures only turn the answer to false and the work goes on with the next entry; an
 * entry that lstat cannot examine raises instead.
 */
#include "noyau/fichiers/GestionRepertoires.h"

#include "noyau/fichiers/ZvPath.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/DescripteurPossede.h"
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

inline constexpr TChaineRessource RS_NiFichierNiDossier{u"Le chemin n'est ni un fichier ni un dossier : ",
                                                        u"RS_NiFichierNiDossier"};

using TEnumeration = std::unique_ptr<DIR, TLiberePar<closedir>>;

// Opens the folder itself, never the target of a link standing in its place.
TEnumeration OuvrirEnumeration(const String& ARepertoire) {
  TDescripteurPossede Descripteur(
      open(QFile::encodeName(ARepertoire).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  // Null also covers a path that is a link or not a folder, since O_NOFOLLOW and O_DIRECTORY make
  // open fail.
  if (!Descripteur) return nullptr;
  TEnumeration Dossier(fdopendir(Descripteur.Get()));
  // The folder's stream closes the descriptor from now on.
  if (Dossier) static_cast<void>(Descripteur.Detacher());
  return Dossier;
}

bool CorrespondAuMasque(const QByteArray& ANom, const String& AMasque) {
  // "*.*" needs its own case: fnmatch would ask for a real dot and miss a name such as "LISEZMOI".
  if (AMasque == u"*.*"_s || AMasque == u"*"_s) return true;
  return fnmatch(QFile::encodeName(AMasque).constData(), ANom.constData(), 0) == 0;
}

bool Existe(const String& AChemin) {
  struct stat Etat {};
  // lstat also finds a link whose target is gone, which stat would report as missing.
  return lstat(QFile::encodeName(AChemin).constData(), &Etat) == 0;
}

}  // namespace

bool ForcerRepertoireExistant(const String& ARepertoire) {
  if (ARepertoire.isEmpty()) return false;
  QDir().mkpath(ARepertoire);
  // The state on disk decides, not mkpath's answer.
  return QFileInfo(ARepertoire).isDir();
}

bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque) {
  bool Resultat = true;
  const TEnumeration Enumeration = OuvrirEnumeration(ARepertoire);
  if (!Enumeration) return Resultat;
  while (const dirent* Entree = readdir(Enumeration.get())) {
    const QByteArray Nom(Entree->d_name);
    if (Nom == "." || Nom == ".." || !CorrespondAuMasque(Nom, AMasque)) continue;
    const String Chemin = CheminAbsolu(ARepertoire, QFile::decodeName(Nom), true);
    const QByteArray CheminLocal = QFile::encodeName(Chemin);
    struct stat Etat {};
    if (lstat(CheminLocal.constData(), &Etat) != 0) throw Exception(RS_NiFichierNiDossier.Chaine() + Chemin);
    if (S_ISDIR(Etat.st_mode)) {
      // The owner needs every right on a folder to list and empty it.
      chmod(CheminLocal.constData(), (Etat.st_mode & 07777) | S_IRWXU);
      SupprimerRepertoire(Chemin, true);
      // The folder's presence afterwards is what counts; the answer of the recursive call is not
      // used.
      if (Existe(Chemin)) Resultat = false;
    } else {
      // Unlinking needs no right on the file itself, and a link is removed as it stands.
      if (unlink(CheminLocal.constData()) != 0) Resultat = false;
    }
  }
  return Resultat;
}

bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu) {
  bool Resultat = AAvecContenu ? SupprimerContenuRepertoire(ARepertoire, u"*.*"_s) : true;
  // rmdir takes only an empty folder, so an entry left behind, or content not asked to be removed,
  // gives false here.
  if (rmdir(QFile::encodeName(ARepertoire).constData()) != 0) Resultat = false;
  return Resultat;
}
