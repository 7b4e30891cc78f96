#include "noyau/fichiers/DroitsDossierPartage.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr mode_t ModeDossierPartage = 02770;
constexpr mode_t ModeFichierPartage = 0660;

Integer Erreur() { return errno != 0 ? errno : EIO; }

}  // namespace

Integer AccorderControleGroupeApplication(const String& AChemin, bool AForce, const String& AGroupe) {
  std::vector<char> tampon(16384);
  group groupe{};
  group* trouve = nullptr;
  const int erreurGroupe = getgrnam_r(QFile::encodeName(AGroupe).constData(), &groupe, tampon.data(), tampon.size(), &trouve);
  if (erreurGroupe != 0) return erreurGroupe;
  if (trouve == nullptr) return ENOENT;
  const QByteArray chemin = QFile::encodeName(AChemin);
  struct stat etat {};
  errno = 0;
  if (lstat(chemin.constData(), &etat) != 0) return Erreur();
  if (S_ISLNK(etat.st_mode)) return ELOOP;
  const mode_t mode = S_ISDIR(etat.st_mode) ? ModeDossierPartage : ModeFichierPartage;
  if (!AForce && etat.st_gid == groupe.gr_gid && (etat.st_mode & 07777) == mode) return 0;
  if (etat.st_gid != groupe.gr_gid && lchown(chemin.constData(), static_cast<uid_t>(-1), groupe.gr_gid) != 0) return Erreur();
  if (chmod(chemin.constData(), mode) != 0) return Erreur();
  return 0;
}
