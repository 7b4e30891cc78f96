/*
 * Gives a file or folder to a group with a fixed shared mode, and reports a failed step as its
 * errno code. The second function builds on the first and falls back to owner-only rights on a
 * non-zero answer.
 */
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

// EIO replaces a zero errno, so a failure can't be read as the success value 0.
Integer Erreur() { return errno != 0 ? errno : EIO; }

}  // namespace

Integer AccorderControleGroupeApplication(const String& AChemin, bool AForce, const String& AGroupe) {
  std::vector<char> Tampon(16384);
  group Groupe{};
  group* Trouve = nullptr;
  const int ErreurGroupe =
      getgrnam_r(QFile::encodeName(AGroupe).constData(), &Groupe, Tampon.data(), Tampon.size(), &Trouve);
  if (ErreurGroupe != 0) return ErreurGroupe;
  if (Trouve == nullptr) return ENOENT;
  const QByteArray Chemin = QFile::encodeName(AChemin);
  struct stat Etat {};
  errno = 0;
  if (lstat(Chemin.constData(), &Etat) != 0) return Erreur();
  if (S_ISLNK(Etat.st_mode)) return ELOOP;
  const mode_t Mode = S_ISDIR(Etat.st_mode) ? ModeDossierPartage : ModeFichierPartage;
  if (!AForce && Etat.st_gid == Groupe.gr_gid && (Etat.st_mode & 07777) == Mode) return 0;
  // The group changes before the mode because chown can clear the set-group-ID bit. The -1 leaves
  // the owner as it is.
  if (Etat.st_gid != Groupe.gr_gid && lchown(Chemin.constData(), static_cast<uid_t>(-1), Groupe.gr_gid) != 0)
    return Erreur();
  if (chmod(Chemin.constData(), Mode) != 0) return Erreur();
  return 0;
}

void ProtegerFichierSecret(const String& ANomFichier) {
  // Every failure code leads here, not only that of an unknown group.
  if (AccorderControleGroupeApplication(ANomFichier, false) != 0)
    ::chmod(QFile::encodeName(ANomFichier).constData(), S_IRUSR | S_IWUSR);
}
